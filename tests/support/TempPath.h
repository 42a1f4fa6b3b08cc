#pragma once
// A path in the temporary folder that belongs to this test process alone: ctest runs tests in
// parallel processes, and two of them must never write or remove the same files. The process id
// goes before the extension, which tells file readers what a file is. What the path names is removed
// when the process ends, so test runs leave nothing behind in the temporary folder.
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

inline std::filesystem::path TempPath(const std::string& name) {
    struct Removal {
        pid_t owner = ::getpid();
        std::vector<std::filesystem::path> paths;
        ~Removal() {
            // A forked child that exits normally must not take its parent's files with it.
            if (::getpid() != owner) return;
            std::error_code ignored;
            for (const auto& path : paths) std::filesystem::remove_all(path, ignored);
        }
    };
    static Removal removal;
    std::filesystem::path plain(name);
    std::string unique = plain.stem().string() + "-" + std::to_string(::getpid()) + plain.extension().string();
    removal.paths.push_back(std::filesystem::temp_directory_path() / unique);
    return removal.paths.back();
}
