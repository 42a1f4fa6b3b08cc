// otagh-author: the content authors' command line.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintUsage() {
    std::fputs("usage: otagh-author COMMAND [ARGS]\n", stderr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    std::fprintf(stderr, "otagh-author: unknown command \"%s\"\n", argv[1]);
    PrintUsage();
    return 2;
}
