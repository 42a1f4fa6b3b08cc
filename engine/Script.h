#pragma once
// Scripted runs: drive a world line by line, headless or in a window, for tests and screenshots.
//
//   wait SECONDS | frames N                 run frames
//   tap X Y | hold X Y SECONDS | drag X1 Y1 X2 Y2 SECONDS   pointer input, in pixels of a 1080 x 1920
//                                           screenshot (origin top-left), whatever the screen's size
//   press PATH                              click the UI button at that object path
//   key NAME | text STRING                  a physical key by name; typed text
//   expect-scene NAME | expect KEY VALUE    fail unless the scene is loaded / the store holds the value
//   screenshot FILE.png                     what the window shows
//   expect-image FILE.png REFERENCE.png TOLERANCE   fail unless the two images differ by at most TOLERANCE
//                                           (mean per channel, 0-255); REFERENCE is beside the script
//   tree | dump                             print the scene graph / one JSON line of the state
//   # ...                                   a comment
// A failing line stops the run; the error names the line.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

class World;

class ScriptRunner {
public:
    explicit ScriptRunner(World& world, std::ostream& out);

    // Returns false on the first failing line; Error() then says which line and why.
    bool RunFile(const std::string& path);
    bool Run(const std::string& text, const std::string& sourceName);
    const std::string& Error() const { return _error; }

    // A command gets its arguments split on spaces (the rest of the line for the last one when
    // joinRest is set) and returns an error message, empty on success.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    void AddCommand(const std::string& name, Command command, bool joinRest = false);

    // Extra state for `dump`, under the key "game".
    void SetDumpExtension(std::function<nlohmann::json()> extension) { _dumpExtension = std::move(extension); }

    // Runs frames with the world's fixed step; stops early when the world asks to quit.
    void RunFrames(int count);
    void RunSeconds(float seconds);

    nlohmann::json Dump() const;
    void PrintTree() const;

private:
    struct Entry {
        Command Run;
        bool JoinRest;
    };
    std::string RunLine(const std::string& line);
    void AddInputCommands();
    void AddImageCommands();
    Vec2 ReferenceToScreen(Vec2 point) const;

    World& _world;
    std::ostream& _out;
    std::map<std::string, Entry> _commands;
    std::function<nlohmann::json()> _dumpExtension;
    std::filesystem::path _scriptFolder;  // of the file being run

    std::string _error;
};

} // namespace engine
