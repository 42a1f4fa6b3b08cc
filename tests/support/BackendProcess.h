#pragma once
// Our otagh-backend, started by a test on a loopback port the system picks (port 0 and a port file)
// and stopped by its process id.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

class BackendProcess {
public:
    // database: "sqlite:PATH" or "postgresql://..."; extra: more options.
    BackendProcess(const std::string& database, const std::filesystem::path& folder, std::vector<std::string> extra = {}) {
        static int started = 0;
        std::string tag = std::to_string(++started);
        std::filesystem::path portFile = folder / ("backend-" + tag + ".port");
        _log = (folder / ("backend-" + tag + ".log")).string();
        std::vector<std::string> command = {OTAGH_BACKEND_PATH, "--port", "0", "--port-file", portFile.string(), "--database", database};
        command.insert(command.end(), extra.begin(), extra.end());
        _pid = ChildProcess::Start(command, _log);
        for (int i = 0; i < 1000 && _pid > 0 && _port == 0; ++i) {
            std::ifstream(portFile) >> _port;
            if (_port == 0) {
                if (waitpid(_pid, nullptr, WNOHANG) == _pid) _pid = -1;
                else std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    ~BackendProcess() { Stop(); }
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    // 0 when it did not come up; Log() tells why.
    int Port() const { return _port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::string Log() const {
        std::ifstream file(_log);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // The exit status; a SIGTERM is a clean stop, so 0.
    int Stop() {
        if (_pid <= 0) return -1;
        int status = ChildProcess::Stop(_pid);
        _pid = -1;
        return status;
    }

private:
    pid_t _pid = -1;
    int _port = 0;
    std::string _log;
};
