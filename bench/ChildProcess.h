#pragma once
// The game as its own process, for what only a whole run shows: its peak memory and the processor it
// uses while a window sits idle. A virtual X server (Xvfb) gives the windowed runs a screen.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class ChildProcess {
public:
    // Runs program with args in folder, with these "NAME=value" settings added to the environment; what
    // it prints is dropped.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                 const std::vector<std::string>& environment = {}) {
        _pid = fork();
        if (_pid != 0) return;
        if (chdir(folder.c_str()) != 0) _exit(127);
        if (int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    ~ChildProcess() {
        if (!_waited && _pid > 0) Stop();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return _pid > 0; }

    // Processor seconds used so far, user and system (clock ticks of /proc/PID/stat).
    double CpuSeconds() const {
        std::ifstream file("/proc/" + std::to_string(_pid) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(file)), {});
        std::size_t end = stat.rfind(')');
        if (end == std::string::npos) return 0;
        std::istringstream fields(stat.substr(end + 2));
        std::string field;
        long ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i == 14 || i == 15) ticks += std::stol(field);  // utime, stime
        return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    // Waits for the end; the exit code (or -1), and the peak resident memory in MiB.
    int Wait(double* peakMiB = nullptr) {
        int status = 0;
        rusage usage{};
        _waited = wait4(_pid, &status, 0, &usage) == _pid;
        if (peakMiB) *peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;  // KiB on Linux
        return _waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Asks it to end (SIGTERM), and kills it when it does not within five seconds.
    int Stop(double* peakMiB = nullptr) {
        kill(_pid, SIGTERM);
        for (int i = 0; i < 50; ++i) {
            if (waitpid(_pid, nullptr, WNOHANG | WNOWAIT) == _pid) return Wait(peakMiB);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(_pid, SIGKILL);
        return Wait(peakMiB);
    }

private:
    pid_t _pid = -1;
    bool _waited = false;
};

// An Xvfb server of our own on a free display number, stopped by its process id.
class VirtualScreen {
public:
    VirtualScreen() {
        for (int number = 90; number < 140 && !_server; ++number) {
            if (std::filesystem::exists(Socket(number))) continue;
            _display = ":" + std::to_string(number);
            _server = std::make_unique<ChildProcess>(
                "/usr/bin/Xvfb", std::vector<std::string>{_display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, "/");
            for (int i = 0; i < 100 && !std::filesystem::exists(Socket(number)); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!std::filesystem::exists(Socket(number))) _server.reset();
        }
    }
    bool Ready() const { return _server != nullptr; }
    // What a windowed game is run with: this screen, a silent sound driver and no session bus (no
    // desktop notification reaches the machine's own desktop).
    std::vector<std::string> Environment() const {
        return {"DISPLAY=" + _display, "SDL_AUDIODRIVER=dummy", "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent"};
    }

private:
    static std::string Socket(int number) { return "/tmp/.X11-unix/X" + std::to_string(number); }
    std::string _display;
    std::unique_ptr<ChildProcess> _server;
};

} // namespace bench
