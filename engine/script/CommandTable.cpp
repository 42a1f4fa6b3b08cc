/*
 * Keeps commands by name and runs a line by handing what follows its first word to the command of
 * that name. NameOf and RunLine both find the name through NameSpan, so they agree on where it
 * lies and on which lines are blank or comments. A command's answer is passed back unchanged, and
 * "" stands for success.
 */
#include "engine/Commands.h"

#include <charconv>
#include <sstream>

namespace engine {
namespace {

// Where the name starts and ends, or npos for a blank line or a comment.
std::pair<std::size_t, std::size_t> NameSpan(const std::string& line) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') return {std::string::npos, std::string::npos};
    return {start, line.find_first_of(" \t", start)};
}

} // namespace

void CommandTable::Add(const std::string& name, Command command, bool joinRest) {
    // Adding a name again replaces its earlier command.
    _commands[name] = {std::move(command), joinRest};
}

std::vector<std::string> CommandTable::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : _commands) names.push_back(name);
    return names;
}

std::string CommandTable::NameOf(const std::string& line) {
    auto [start, end] = NameSpan(line);
    return start == std::string::npos ? "" : line.substr(start, end - start);
}

bool CommandTable::ParseCount(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign and reports overflow, so "12" passes while
    // "+12", "12a" and "-1" fail.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && stop == end && value >= 0;
}

std::string CommandTable::RunLine(const std::string& line) const {
    auto [start, end] = NameSpan(line);
    if (start == std::string::npos) return "";
    std::string name = line.substr(start, end - start);
    auto command = _commands.find(name);
    if (command == _commands.end()) return "unknown command \"" + name + "\"";

    // Drops one separator only: "text  hi" with two spaces passes on " hi".
    std::string rest = end == std::string::npos ? "" : line.substr(end + 1);
    std::vector<std::string> args;
    if (command->second.JoinRest) {
        if (!rest.empty()) args.push_back(rest);
    } else {
        std::istringstream in(rest);
        for (std::string word; in >> word;) args.push_back(word);
    }
    return command->second.Run(args);
}

} // namespace engine
