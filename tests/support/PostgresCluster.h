#pragma once
// A private PostgreSQL cluster for one test process: initdb in a temporary folder, the server on a
// Unix socket there (no TCP port), stopped and removed with the object. PostgreSQL refuses to run as
// root, so as root the cluster belongs to the user nobody.
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>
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

    // options: more server settings, say "-c synchronous_commit=off".
    explicit PostgresCluster(const std::string& options = "") : _programs(ServerPrograms()) {
        if (_programs.empty()) return;
        char pattern[] = "/tmp/otagh-pg-XXXXXX";
        if (!mkdtemp(pattern)) return;
        _folder = pattern;
        _data = _folder + "/data";
        std::vector<std::string> as;
        if (geteuid() == 0) {
            passwd* nobody = getpwnam("nobody");
            if (!nobody || chown(_folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return;
            as = {"runuser", "-u", "nobody", "--"};
        }
        std::string log = _folder + "/setup.log";
        auto command = [&](std::vector<std::string> words) {
            words.insert(words.begin(), as.begin(), as.end());
            return ChildProcess::Run(words, log) == 0;
        };
        if (!command({(_programs / "initdb").string(), "-D", _data, "-U", "otagh", "-A", "trust", "-E", "UTF8", "--no-sync"}))
            return;
        std::string serverOptions = "-k " + _folder + " -c listen_addresses='' " + options;
        _running = command({(_programs / "pg_ctl").string(), "-D", _data, "-o", serverOptions, "-l", _folder + "/server.log", "-w", "start"});
        _as = as;
    }

    ~PostgresCluster() {
        if (_running) {
            std::vector<std::string> stop = _as;
            for (const std::string& word : {(_programs / "pg_ctl").string(), std::string("-D"), _data, std::string("-m"),
                                            std::string("fast"), std::string("-w"), std::string("stop")})
                stop.push_back(word);
            ChildProcess::Run(stop, _folder + "/setup.log");
        }
        std::error_code ignored;
        if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool Running() const { return _running; }
    // A libpq address of a database of this cluster ("postgres" is made by initdb).
    std::string Address(const std::string& database = "postgres") const {
        return "postgresql://otagh@/" + database + "?host=" + _folder;
    }

private:
    std::filesystem::path _programs;
    std::string _folder, _data;
    std::vector<std::string> _as;
    bool _running = false;
};
