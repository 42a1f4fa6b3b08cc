#pragma once
// The store as a kill -9 at each of its writes would leave it. While a KillPoints lives, SQLite's default
// file system is one over the real one that, before each write to the named store's main file or WAL,
// calls atWrite with the write's number (from 1). A killed process leaves exactly the bytes written before
// that moment, so a copy of the two files made there is the store a kill would leave; raising SIGKILL
// there in a forked child makes the kill real.
#include <filesystem>
#include <functional>
#include <string>

class KillPoints {
public:
    KillPoints(const std::filesystem::path& store, std::function<void(int write)> atWrite);
    ~KillPoints();
    KillPoints(const KillPoints&) = delete;
    KillPoints& operator=(const KillPoints&) = delete;

    // Copies the store's main file and WAL, as they are now, to `to` (and `to`-wal).
    void CopyStore(const std::filesystem::path& to) const;

    const std::string& Store() const { return _store; }
    void AtWrite() { _atWrite(++_writes); }

private:
    std::string _store;
    std::function<void(int)> _atWrite;
    int _writes = 0;
};
