// otagh-backend: the game's backend server (login, title data, the game's server functions).
//   otagh-backend [--host ADDR] [--port N] [--port-file FILE] [--database sqlite:PATH|postgresql://...]
//                 [--title-id ID] [--ticket-key-file FILE] [--threads N]
//   otagh-backend title-data set KEY VALUE [--database ...]
// SIGTERM or SIGINT stops it.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/BackendServer.h"
#include "backend/Database.h"
#include "backend/Store.h"
#include "backend/Tickets.h"

namespace {

const char* Usage() {
    return "usage: otagh-backend [--host ADDR] [--port N] [--port-file FILE] [--database sqlite:PATH|postgresql://...]\n"
           "                     [--title-id ID] [--ticket-key-file FILE] [--threads N]\n"
           "       otagh-backend title-data set KEY VALUE [--database ...]\n";
}

// Filled by Parse and read-only afterwards. An empty PortFile means no port file, and an empty
// TicketKeyFile sends TicketKey on to its other sources. Words keeps the arguments that are not
// options, in order, and being empty it selects serving.
struct Options {
    std::string Host = "127.0.0.1";
    int Port = 8080;
    std::string PortFile;
    std::string Database = "sqlite:backend.db";
    std::string TicketKeyFile;
    backend::ServerSettings Server;
    std::vector<std::string> Words;
};

// The whole text must be the number: "80x" makes stoi stop after 2 of 3 characters and is refused.
// Text without digits or too large for an int makes stoi throw, which ends in the same false. The
// target is written only on success, so a refused value leaves the default in place.
bool ReadWhole(const std::string& text, int low, int high, int& into) {
    try {
        std::size_t used = 0;
        int value = std::stoi(text, &used);
        if (used != text.size() || value < low || value > high) return false;
        into = value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// False with an empty error means help was asked for; false with a message means a bad command
// line. main tells the two apart by that alone, so each new failure must set error.
bool Parse(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return false;
        // Only a leading "--" marks an option, so words and options may be mixed in any order.
        if (arg.rfind("--", 0) != 0) {
            options.Words.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        // The next argument is taken as the value whatever it looks like, and the loop then skips
        // it.
        std::string value = argv[++i];
        if (arg == "--host") options.Host = value;
        else if (arg == "--port-file") options.PortFile = value;
        else if (arg == "--database") options.Database = value;
        else if (arg == "--title-id") options.Server.TitleId = value;
        else if (arg == "--ticket-key-file") options.TicketKeyFile = value;
        else if (arg == "--port") {
            if (!ReadWhole(value, 0, 65535, options.Port)) error = "--port takes 0 to 65535 (0: any free port)";
        } else if (arg == "--threads") {
            if (!ReadWhole(value, 1, 1024, options.Server.Threads)) error = "--threads takes 1 to 1024";
        } else {
            error = "unknown option " + arg;
        }
        if (!error.empty()) return false;
    }
    return true;
}

// Several processes behind one proxy must share the key, so it comes from a file (or the
// environment); a lone server may make its own. The key itself is never printed.
std::string TicketKey(const Options& options) {
    std::string key;
    // The named file wins over the environment, and an empty variable counts as unset. Once a file
    // is named, an unreadable one is an error and never falls back to a key made for this process.
    if (!options.TicketKeyFile.empty()) {
        std::ifstream file(options.TicketKeyFile, std::ios::binary);
        if (!file) throw std::runtime_error("cannot read the ticket key file " + options.TicketKeyFile);
        std::ostringstream text;
        text << file.rdbuf();
        key = text.str();
        while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    } else if (const char* fromEnvironment = std::getenv("OTAGH_TICKET_KEY"); fromEnvironment && *fromEnvironment) {
        key = fromEnvironment;
    } else {
        std::fprintf(stderr, "otagh-backend: session tickets signed with a key made for this process alone "
                             "(--ticket-key-file shares one between processes)\n");
        return backend::Tickets::RandomKey();
    }
    // Checked after trailing line ends are cut, so a file's final newline does not count towards
    // the length.
    if (key.size() < backend::Tickets::MinKeyBytes) throw std::runtime_error("the ticket key needs at least 32 bytes");
    return key;
}

// Written whole or not at all, so a test polling for it never reads half a number.
void WritePortFile(const std::string& path, int port) {
    std::string partial = path + ".partial";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the rename puts it in place.
    std::ofstream(partial) << port << "\n";
    std::filesystem::rename(partial, path);
}

int Serve(const Options& options) {
    // Blocked before any thread starts, so only the waiting thread below ever takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // As many connections as server threads, so a request handler need not wait for another to
    // give one back. The declaration order matters too: the server keeps references to the store
    // and the tickets, so it must be destroyed before them.
    auto database = backend::OpenDatabase(options.Database, options.Server.Threads);
    backend::Store store(*database);
    backend::Tickets tickets(TicketKey(options));
    backend::BackendServer server(store, tickets, options.Server);
    // Binding comes before the port file because with --port 0 the real number is known only now.
    int port = server.Bind(options.Host, options.Port);
    if (port < 0) {
        std::fprintf(stderr, "otagh-backend: cannot listen on %s:%d\n", options.Host.c_str(), options.Port);
        return 1;
    }
    if (!options.PortFile.empty()) WritePortFile(options.PortFile, port);
    std::fprintf(stderr, "otagh-backend: listening on %s:%d\n", options.Host.c_str(), port);

    // Listen below blocks the main thread, so a second thread waits for the signal and calls Stop,
    // which makes Listen return. New threads inherit the signal mask, so the block set above holds
    // in this one and in the server's workers.
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    bool served = server.Listen();
    // Wakes the stopper when the server ended on its own.
    kill(getpid(), SIGTERM);
    // The lambda refers to locals of this function, so the thread must finish before they go. If a
    // signal had already woken it, the extra SIGTERM just stays pending, still blocked.
    stopper.join();
    return served ? 0 : 1;
}

// Words holds exactly "title-data", "set", the key and the value, so a value with spaces must be
// quoted in the shell.
int TitleData(const Options& options) {
    if (options.Words.size() != 4 || options.Words[1] != "set") {
        std::fputs(Usage(), stderr);
        return 2;
    }
    const std::string& key = options.Words[2];
    // size() counts bytes, not characters: a key of Persian letters, two bytes each in UTF-8, may
    // have at most 64.
    if (key.empty() || key.size() > 128) {
        std::fprintf(stderr, "otagh-backend: a title data key has 1 to 128 bytes\n");
        return 2;
    }
    auto database = backend::OpenDatabase(options.Database, 1);
    backend::Store(*database).SetTitleData(key, options.Words[3]);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Parse(argc, argv, options, error)) {
        // Requested help goes to stdout with exit code 0; the comma expression prints first and
        // then yields the 0.
        if (error.empty()) return std::fputs(Usage(), stdout), 0;
        std::fprintf(stderr, "otagh-backend: %s\n%s", error.c_str(), Usage());
        return 2;
    }
    try {
        if (options.Words.empty()) return Serve(options);
        if (options.Words[0] == "title-data") return TitleData(options);
        std::fputs(Usage(), stderr);
        return 2;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "otagh-backend: %s\n", failure.what());
        return 1;
    }
}
