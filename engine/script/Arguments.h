#pragma once
// Reading a script line's arguments.
#include <cmath>
#include <exception>
#include <string>
#include <vector>

namespace engine::script {

inline bool ParseInt(const std::string& text, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

inline bool ParseFloat(const std::string& text, float& value) {
    try {
        std::size_t used = 0;
        value = std::stof(text, &used);
        return used == text.size() && std::isfinite(value);
    } catch (const std::exception&) {
        return false;
    }
}

// Longer than any play needs: a longer wait is a typo, and its frames might not fit an int.
constexpr float MaxSeconds = 24 * 60 * 60;

// A duration of a script line: "" and the seconds, the usage when it is no duration, or a message when it
// is too long.
inline std::string ParseSeconds(const std::string& text, float& seconds, const char* usage) {
    if (!ParseFloat(text, seconds) || seconds < 0) return std::string("usage: ") + usage;
    if (seconds > MaxSeconds) return text + " seconds is longer than a script line may take (at most 86400)";
    return "";
}

// "" when there are count arguments, else the usage.
inline std::string Expect(std::size_t count, const std::vector<std::string>& args, const char* usage) {
    return args.size() == count ? "" : std::string("usage: ") + usage;
}

// The first word of a joined rest of line and what follows its one separating space.
inline std::pair<std::string, std::string> FirstWordAndRest(const std::vector<std::string>& args) {
    if (args.empty()) return {};
    const std::string& line = args[0];
    std::size_t space = line.find(' ');
    if (space == std::string::npos) return {line, ""};
    return {line.substr(0, space), line.substr(space + 1)};
}

} // namespace engine::script
