#pragma once
// The log: every diagnostic of the engine and the game goes through here.
//   Info / Warning / Error    write one line
//   Lines()                   the newest lines, kept in memory for the on-screen console
//   SetFile(path)             also append every line to a file
//   Subscribe / Unsubscribe   be told of each new line (main thread only)
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel Level;
    std::string Text;
};

class Log {
public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    // Oldest first; at most RingSize lines.
    static std::vector<LogLine> Lines();
    static void Clear();
    static constexpr std::size_t RingSize = 512;

    // An empty path closes the file sink. Returns false when the file cannot be opened.
    static bool SetFile(const std::string& path);
    // Off by default in tests; the game turns it on so a player sees problems in a terminal.
    static void SetEcho(bool toStderr);

    using Listener = std::function<void(const LogLine&)>;
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
};

const char* ToString(LogLevel level);

} // namespace engine
