#pragma once
// A path in the temporary folder that belongs to this test process alone: ctest runs tests in
// parallel processes, and two of them must never write or remove the same files. The process id
// goes before the extension, which tells file readers what a file is.
#include <filesystem>
#include <string>

#include <unistd.h>

inline std::filesystem::path TempPath(const std::string& name) {
    std::filesystem::path plain(name);
    std::string unique = plain.stem().string() + "-" + std::to_string(::getpid()) + plain.extension().string();
    return std::filesystem::temp_directory_path() / unique;
}
