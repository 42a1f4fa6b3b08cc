#pragma once
// Scripted runs: drive a world line by line, headless or in a window, for tests and screenshots.
//
//   wait SECONDS | frames N                 run frames
//   tap X Y | hold X Y SECONDS | drag X1 Y1 X2 Y2 SECONDS   pointer input, in pixels of a 1080 x 1920
//                                           screenshot (origin top-left), whatever the screen's size
//   press PATH                              click the UI button at that object path
//   key NAME | text STRING                  a physical key by name; typed text
//   expect-scene NAME | expect KEY VALUE    fail unless the scene is loaded / the store holds the value
//   expect-missing KEY                      fail if the store holds the key
//   set KEY INTEGER                         store an integer under the key
//   expect-active PATH true|false           fail unless the object is (or is not) active in the hierarchy
//   expect-text PATH TEXT                   fail unless the object's Text holds TEXT (the rest of the line,
//                                           as stored: Persian in display order)
//   expect-log TEXT                         fail unless a log line since the script began contains TEXT
//   wait-for-log TEXT SECONDS               run frames until a log line contains TEXT (only lines after
//                                           the one the last wait-for-log found count); fail after
//                                           SECONDS of real time
//   clock YYYY-MM-DDTHH:MM:SS | clock +N{d,h,m,s}   pin or move the device clock, which then runs on
//                                           with game time; it and the game's lines on World::Commands()
//                                           (engine/Commands.h) run in the debug console too
//   screenshot FILE.png                     what the window shows
//   expect-image FILE.png REFERENCE.png TOLERANCE   fail unless the two images differ by at most TOLERANCE
//                                           (mean per channel, 0-255); REFERENCE is beside the script
//   tree | dump                             print the scene graph / one JSON line of the state
//   # ...                                   a comment
// A failing line stops the run; the error names the line.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Commands.h"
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

    // A line of scripts only; one the debug console runs too goes on World::Commands().
    using Command = CommandTable::Command;
    void AddCommand(const std::string& name, Command command, bool joinRest = false);

    // Extra state for `dump`, under the key "game".
    void SetDumpExtension(std::function<nlohmann::json()> extension) { _dumpExtension = std::move(extension); }

    // Runs frames with the world's fixed step; stops early when the world asks to quit.
    void RunFrames(int count);
    // "" once the frames ran, or why they could not (more than an int holds at this step).
    std::string RunSeconds(float seconds);
    // The whole frame count of a float one, false when it does not fit an int.
    static bool FramesFor(float count, int& frames);

    // A longer script file is refused (and /dev/zero is not read until memory runs out).
    static constexpr std::size_t MaxScriptBytes = 1 << 20;

    nlohmann::json Dump() const;
    void PrintTree() const;

private:
    bool RunLines(const std::string& text, const std::string& sourceName);
    std::string RunLine(const std::string& line);
    void AddInputCommands();
    void AddImageCommands();
    void AddCheckCommands();
    Vec2 ReferenceToScreen(Vec2 point) const;

    World& _world;
    std::ostream& _out;
    CommandTable _lines;
    std::function<nlohmann::json()> _dumpExtension;
    std::filesystem::path _scriptFolder;  // of the file being run
    std::vector<std::string> _log;      // the log's lines since the script began
    std::size_t _logSearchStart = 0;    // where wait-for-log looks from

    std::string _error;
};

} // namespace engine
