// Stands in for the browser in the device's tests: writes the address it was given and every descriptor
// it was started with ("3 /path/to/file", one a line) to the file named by OTAGH_DESCRIPTOR_REPORT.
// The report appears whole (written beside it, then renamed), so a test can wait for it to exist.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const char* report = std::getenv("OTAGH_DESCRIPTOR_REPORT");
    if (!report || argc != 2) return 2;
    // Listed before this program opens anything of its own.
    std::vector<std::string> lines;
    DIR* folder = opendir("/proc/self/fd");
    if (!folder) return 1;
    for (dirent* entry; (entry = readdir(folder));) {
        const std::string fd = entry->d_name;
        if (fd == "." || fd == ".." || std::atoi(fd.c_str()) == dirfd(folder)) continue;
        char target[4096] = {};
        const ssize_t length = readlink(("/proc/self/fd/" + fd).c_str(), target, sizeof target - 1);
        lines.push_back(fd + " " + std::string(target, length > 0 ? static_cast<std::size_t>(length) : 0));
    }
    closedir(folder);
    const std::string partial = std::string(report) + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "w");
    if (!out) return 1;
    std::fprintf(out, "address %s\n", argv[1]);
    for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
    std::fclose(out);
    return std::rename(partial.c_str(), report) == 0 ? 0 : 1;
}
