#pragma once
// Commands typed by a tester: a name, then arguments split on spaces.
//   CommandTable             name -> command; RunLine runs one typed line
//   World::Commands()        the world's table: what a script and the debug console both run (clock;
//                            the game adds its own); script-only lines live in ScriptRunner
//
//   clock YYYY-MM-DDTHH:MM:SS | clock +N{d,h,m,s} | clock -N{d,h,m,s}
//                            pin the device clock to a local time, or move it; a pinned clock runs on
//                            with game time (engine/Device.h)
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class CommandTable {
public:
    // Gets the arguments split on spaces (the rest of the line as one argument, when joinRest is set
    // and there is any) and returns an error message, empty on success.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    void Add(const std::string& name, Command command, bool joinRest = false);
    bool Has(const std::string& name) const { return _commands.contains(name); }
    std::vector<std::string> Names() const;

    // "" when done or when the line is blank or a # comment; otherwise why not.
    std::string RunLine(const std::string& line) const;
    // The command's name on a line, "" for a blank line or a comment.
    static std::string NameOf(const std::string& line);
    // A whole number from 0, digits only: how counts are written on command lines.
    static bool ParseCount(const std::string& text, int& value);

private:
    struct Entry {
        Command Run;
        bool JoinRest;
    };
    std::map<std::string, Entry> _commands;
};

} // namespace engine
