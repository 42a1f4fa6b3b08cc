// otagh-author: the content authors' command line.
#include "authoring/Shape.h"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

struct Command {
    const char* Name;
    const char* Summary;
    // argv starts at the command's name.
    int (*Run)(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
};

constexpr Command Commands[] = {
    {"shape", "reading-order Persian lines on stdin, display form on stdout (--hex: code units)", RunShapeCommand},
};

void PrintUsage() {
    std::fputs("usage: otagh-author COMMAND [ARGS]\ncommands:\n", stderr);
    for (const Command& command : Commands) {
        std::fprintf(stderr, "  %-8s %s\n", command.Name, command.Summary);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    for (const Command& command : Commands) {
        if (std::strcmp(argv[1], command.Name) == 0) {
            return command.Run(argc - 1, argv + 1, std::cin, std::cout, std::cerr);
        }
    }
    std::fprintf(stderr, "otagh-author: unknown command \"%s\"\n", argv[1]);
    PrintUsage();
    return 2;
}
