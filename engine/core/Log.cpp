/*
 * Keeps the latest log lines in memory and passes each new one on to an optional file, to stderr
 * when echo is on, and then to the subscribers. The level methods all funnel into Write, and
 * everything they share sits in the one object that State returns.
 */
#include "engine/Log.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::deque<LogLine> ring;
    std::ofstream file;
    bool echo = false;
    int nextListener = 1;
    std::map<int, Log::Listener> listeners;
};

// Built on the first call, so logging already works while other static objects are being
// initialised.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    s.ring.push_back({level, text});
    if (s.ring.size() > RingSize) s.ring.pop_front();
    // std::endl flushes every line, so what was logged before a crash is already handed to the
    // system.
    if (s.file.is_open()) s.file << ToString(level) << ": " << text << std::endl;
    if (s.echo) std::cerr << ToString(level) << ": " << text << '\n';
    // A listener may unsubscribe itself while being told.
    auto listeners = s.listeners;
    // Listeners run in ascending id order, which is the order they subscribed in; one added during
    // the walk first hears the next line.
    for (auto& [id, listener] : listeners) listener(s.ring.back());
}

std::vector<LogLine> Log::Lines() {
    return {State().ring.begin(), State().ring.end()};
}

void Log::Clear() { State().ring.clear(); }

// An empty path only closes the current file; any other path is opened for appending, so earlier
// content stays.
bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::SetEcho(bool toStderr) { State().echo = toStderr; }

int Log::Subscribe(Listener listener) {
    // Ids count up and are not handed out again, so a stale id cannot remove a later listener.
    int id = State().nextListener++;
    State().listeners[id] = std::move(listener);
    return id;
}

void Log::Unsubscribe(int id) { State().listeners.erase(id); }

} // namespace engine
