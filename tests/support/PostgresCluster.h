#pragma once
// A private PostgreSQL cluster for one test process: initdb in a temporary folder, the server on a
// Unix socket there (no TCP port), stopped and removed with the object. PostgreSQL refuses to run as
// root, so as root the cluster belongs to the user nobody.
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

class PostgresCluster {
public:
    // Where Debian puts the server programs; empty when they are not installed.
    static std::filesystem::path ServerPrograms() {
        std::error_code ignored;
        if (std::filesystem::exists("/usr/lib/postgresql", ignored))
            for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored))
                if (std::filesystem::exists(version.path() / "bin/pg_ctl", ignored)) return version.path() / "bin";
        return {};
    }

    // options: more server settings, say "-c synchronous_commit=off". A start that fails is tried
    // again in a new folder: a machine busy with many test processes can fail one now and then.
    explicit PostgresCluster(const std::string& options = "") : _programs(ServerPrograms()) {
        if (_programs.empty()) return;
        for (int attempt = 0; attempt < 3 && !_running; ++attempt) {
            if (attempt > 0) {
                RemoveFolder();
                std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
            }
            Start(options);
        }
    }

    ~PostgresCluster() { RemoveFolder(); }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool Running() const { return _running; }
    // What initdb and the server printed when the last start failed, for the test's failure message.
    const std::string& Problem() const { return _problem; }
    // A libpq address of a database of this cluster ("postgres" is made by initdb).
    std::string Address(const std::string& database = "postgres") const {
        return "postgresql://otagh@/" + database + "?host=" + _folder;
    }

private:
    void Start(const std::string& options) {
        char pattern[] = "/tmp/otagh-pg-XXXXXX";
        if (!mkdtemp(pattern)) {
            _problem = "no temporary folder";
            return;
        }
        _folder = pattern;
        _data = _folder + "/data";
        _as.clear();
        if (geteuid() == 0) {
            passwd* nobody = getpwnam("nobody");
            if (!nobody || chown(_folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
                _problem = "the user nobody cannot own " + _folder;
                return;
            }
            _as = {"runuser", "-u", "nobody", "--"};
        }
        std::string serverOptions = "-k " + _folder + " -c listen_addresses='' " + options;
        _running = Run({(_programs / "initdb").string(), "-D", _data, "-U", "otagh", "-A", "trust", "-E", "UTF8", "--no-sync"}) &&
                   Run({(_programs / "pg_ctl").string(), "-D", _data, "-o", serverOptions, "-l", _folder + "/server.log", "-w", "start"});
        if (!_running) _problem = Contents(_folder + "/setup.log") + Contents(_folder + "/server.log");
    }

    bool Run(std::vector<std::string> words) const {
        words.insert(words.begin(), _as.begin(), _as.end());
        return ChildProcess::Run(words, _folder + "/setup.log") == 0;
    }

    static std::string Contents(const std::string& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    void RemoveFolder() {
        // pg_ctl may have started the server even when it gave up waiting for it.
        if (!_folder.empty() && std::filesystem::exists(_data + "/postmaster.pid"))
            Run({(_programs / "pg_ctl").string(), "-D", _data, "-m", "fast", "-w", "stop"});
        std::error_code ignored;
        if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
        _folder.clear();
        _running = false;
    }

    std::filesystem::path _programs;
    std::string _folder, _data;
    std::vector<std::string> _as;
    std::string _problem;
    bool _running = false;
};
