/*
 * Runs a text script against a World, line by line, until a line fails or the game quits. RunFile
 * reads the file and passes it to Run, which gathers log lines in _log while RunLines works
 * through the text. RunLine tries the runner's own commands, registered by the constructor, before
 * the world's. A command reports failure as text, which RunLines stores in _error with the source
 * name and line number.
 */
#include "engine/Script.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <system_error>

#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/script/Arguments.h"

namespace engine {
namespace {

using script::Expect;
using script::ParseInt;

// Prints the object and then its children, each level two spaces further in, as in "  Hud
// (inactive) [A, B]".
void PrintObject(std::ostream& out, const GameObject& object, int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.Name();
    if (!object.ActiveSelf()) out << " (inactive)";
    if (object.ComponentCount() > 0) {
        out << " [";
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            const char* mangled = typeid(object.ComponentAt(i)).name();
            // __cxa_demangle allocates its result with malloc, hence free as the deleter. It gives
            // null when it fails, and then the raw type name is printed.
            std::unique_ptr<char, decltype(&std::free)> readable(
                abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), &std::free);
            std::string type = readable ? readable.get() : mangled;
            out << (i ? ", " : "") << type;
        }
        out << "]";
    }
    out << '\n';
    for (std::size_t i = 0; i < object.ChildCount(); ++i) PrintObject(out, object.Child(i), depth + 1);
}

// The type is written beside the value so that a reader of the dump can tell an int from a float
// of the same value.
nlohmann::json StoreValue(const Prefs::Entry& entry) {
    switch (entry.Type) {
    case Prefs::ValueType::Int: return {{"type", "int"}, {"value", entry.IntValue}};
    case Prefs::ValueType::Float: return {{"type", "float"}, {"value", entry.FloatValue}};
    case Prefs::ValueType::String: return {{"type", "string"}, {"value", entry.StringValue}};
    }
    return nullptr;
}

} // namespace

// The commands capture this, so the runner must stay at its address for as long as they may run.
ScriptRunner::ScriptRunner(World& world, std::ostream& out) : _world(world), _out(out) {
    AddCommand("frames", [this](const auto& args) {
        int count = 0;
        if (args.size() != 1 || !ParseInt(args[0], count) || count < 0) return std::string("usage: frames N");
        RunFrames(count);
        return std::string();
    });
    AddCommand("wait", [this](const auto& args) {
        float seconds = 0;
        if (args.size() != 1) return std::string("usage: wait SECONDS");
        if (auto error = script::ParseSeconds(args[0], seconds, "wait SECONDS"); !error.empty()) return error;
        return RunSeconds(seconds);
    });
    AddCommand("tree", [this](const auto& args) {
        if (auto usage = Expect(0, args, "tree"); !usage.empty()) return usage;
        PrintTree();
        return std::string();
    });
    // Writes the JSON as a single line and flushes it, so a program reading the output can take a
    // dump as one line.
    AddCommand("dump", [this](const auto& args) {
        if (auto usage = Expect(0, args, "dump"); !usage.empty()) return usage;
        // A stored string need not be UTF-8 (the store keeps what it was given): shown with U+FFFD.
        _out << Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        return std::string();
    });
    AddCommand("screenshot", [this](const auto& args) {
        if (auto usage = Expect(1, args, "screenshot FILE.png"); !usage.empty()) return usage;
        Display* display = _world.FindModule<Display>();
        if (!display) return std::string("this run draws nothing");
        std::error_code ignored;  // a folder that cannot be made shows as the save failing
        if (auto folder = std::filesystem::path(args[0]).parent_path(); !folder.empty())
            std::filesystem::create_directories(folder, ignored);
        return display->SaveScreenshot(args[0]) ? std::string() : "cannot write the screenshot " + args[0];
    });
    AddInputCommands();
    AddImageCommands();
    AddCheckCommands();
}

void ScriptRunner::AddCommand(const std::string& name, Command command, bool joinRest) {
    _lines.Add(name, std::move(command), joinRest);
}

bool ScriptRunner::RunFile(const std::string& path) {
    std::error_code ignored;
    // Asked before opening, since on some platforms a folder opens as a stream and fails only when
    // it is read.
    if (std::filesystem::is_directory(path, ignored)) {
        _error = path + ": is a folder, not a script";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        _error = path + ": cannot open the script";
        return false;
    }
    // Read one byte past the limit to tell a script of exactly the limit from a longer one (or /dev/zero).
    std::string text(MaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the buffer to the bytes actually read; the rest would be NUL characters.
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than the buffer sets the end and fail flags but not bad, so this picks out
    // real read errors.
    if (in.bad()) {
        _error = path + ": cannot read the script";
        return false;
    }
    if (text.size() > MaxScriptBytes) {
        _error = path + ": longer than a script may be (" + std::to_string(MaxScriptBytes) + " bytes)";
        return false;
    }
    // Must be set before Run, because expect-image resolves its reference against it.
    _scriptFolder = std::filesystem::path(path).parent_path();
    return Run(text, path);
}

bool ScriptRunner::Run(const std::string& text, const std::string& sourceName) {
    // Each run starts with an empty log and search position, so log checks do not see lines of an
    // earlier script.
    _log.clear();
    _logSearchStart = 0;
    const int listener = Log::Subscribe([this](const LogLine& line) { _log.push_back(line.Text); });
    const bool done = RunLines(text, sourceName);
    Log::Unsubscribe(listener);
    return done;
}

bool ScriptRunner::RunLines(const std::string& text, const std::string& sourceName) {
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and comments are counted too, which makes the number in an error match the
        // one an editor shows.
        ++number;
        // getline leaves the carriage return of a CRLF line, which would otherwise become part of
        // a command's name, as in "tree\r", or of a joined text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string error = RunLine(line);
        if (!error.empty()) {
            _error = sourceName + ":" + std::to_string(number) + ": " + error;
            return false;
        }
        // Checked after the line's own error, so that error wins. A quit with exit code 0 ends the
        // script as a success, with the remaining lines not run.
        if (_world.QuitRequested()) {
            if (_world.ExitCode() == 0) return true;
            _error = sourceName + ":" + std::to_string(number) + ": the game stopped with exit code " +
                     std::to_string(_world.ExitCode());
            return false;
        }
    }
    return true;
}

std::string ScriptRunner::RunLine(const std::string& line) {
    // The runner's command wins over one of the same name in the world's table.
    if (_lines.Has(CommandTable::NameOf(line))) return _lines.RunLine(line);
    return _world.Commands().RunLine(line);
}

void ScriptRunner::RunFrames(int count) {
    // A quit during a tick drops the frames that are left.
    for (int i = 0; i < count && !_world.QuitRequested(); ++i) _world.TickFixed();
}

std::string ScriptRunner::RunSeconds(float seconds) {
    int frames = 0;
    // The small slack keeps a rounding error in the division from costing an extra frame: 3.00001
    // becomes 3, while 3.2 still becomes 4. For 0 seconds the result is negative zero, which
    // FramesFor accepts as 0 frames.
    if (!FramesFor(std::ceil(seconds / _world.Settings().FixedStep - 1e-4f), frames))
        return "too many frames at this step";
    RunFrames(frames);
    return "";
}

// The test is written as "not within range" so that NaN is refused as well. When it returns false,
// frames is left as it was.
bool ScriptRunner::FramesFor(float count, int& frames) {
    // Checked first: a float beyond int's range makes the conversion undefined.
    if (!(count >= 0 && count <= static_cast<float>(std::numeric_limits<int>::max() / 2))) return false;
    frames = static_cast<int>(count);
    return true;
}

nlohmann::json ScriptRunner::Dump() const {
    // Made an array explicitly, as store is made an object: a default json value is null, and with
    // nothing loaded or stored the dump should show [] and {}.
    nlohmann::json scenes = nlohmann::json::array();
    for (Scene* s : _world.Scenes().LoadedScenes()) scenes.push_back(s->Name());
    nlohmann::json store = nlohmann::json::object();
    for (const Prefs::Entry& entry : _world.Prefs().All()) store[entry.Key] = StoreValue(entry);
    nlohmann::json dump = {{"frame", _world.Time().FrameCount},
                           {"time", _world.Time().TimeSinceStart},
                           {"scenes", scenes},
                           {"store", store}};
    // The "game" key appears only when an extension has been set.
    if (_dumpExtension) dump["game"] = _dumpExtension();
    return dump;
}

void ScriptRunner::PrintTree() const {
    auto printScene = [this](Scene& scene) {
        _out << "scene " << scene.Name() << '\n';
        for (std::size_t i = 0; i < scene.RootCount(); ++i) PrintObject(_out, scene.Root(i), 1);
    };
    for (Scene* s : _world.Scenes().LoadedScenes()) printScene(*s);
    // The persistent scene is printed separately, after the loaded ones.
    printScene(_world.Scenes().PersistentScene());
}

} // namespace engine
