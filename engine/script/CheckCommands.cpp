// The script lines that check what the game did: scenes, the store, objects, texts and the log.
#include <chrono>
#include <sstream>

#include "engine/Log.h"
#include "engine/Script.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "engine/script/Arguments.h"

namespace engine {
namespace {

using script::Expect;

// Gives an entry as the exact text that "expect" compares, so the script must spell a value as it
// is printed here. A float goes through a stream's default six significant digits: 1.0 prints as
// "1", so "expect KEY 1.0" would not match it, and 1234567 prints as "1.23457e+06".
std::string StoreValueText(const Prefs::Entry& entry) {
    switch (entry.Type) {
    case Prefs::ValueType::Int: return std::to_string(entry.IntValue);
    case Prefs::ValueType::Float: {
        std::ostringstream text;
        text << entry.FloatValue;
        return text.str();
    }
    case Prefs::ValueType::String: return entry.StringValue;
    }
    // Reached when Type holds none of the values handled above.
    return "";
}

// Reads the whole store into the caller's vector and points into it. The pointer holds as long as
// that vector lives and is not changed; it is null when no entry has the key.
const Prefs::Entry* FindEntry(World& world, const std::string& key, std::vector<Prefs::Entry>& all) {
    all = world.Prefs().All();
    for (const Prefs::Entry& entry : all)
        if (entry.Key == key) return &entry;
    return nullptr;
}

} // namespace

// Each command answers "" when its check holds. Other text is an error, which RunLines puts behind
// the source name and line number before it ends the script.
void ScriptRunner::AddCheckCommands() {
    AddCommand("expect-scene", [this](const auto& args) {
        if (auto usage = Expect(1, args, "expect-scene NAME"); !usage.empty()) return usage;
        if (_world.Scenes().GetScene(args[0])) return std::string();
        std::string loaded;
        for (Scene* s : _world.Scenes().LoadedScenes()) loaded += (loaded.empty() ? "" : ", ") + s->Name();
        return "expected scene " + args[0] + " to be loaded; loaded: " + (loaded.empty() ? "none" : loaded);
    });
    // Saved state a play starts from, say a day's ads already watched.
    AddCommand("set", [this](const auto& args) {
        if (auto usage = Expect(2, args, "set KEY INTEGER"); !usage.empty()) return usage;
        int value = 0;
        // The whole word must be a number that fits an int, so "12x" and "3000000000" both end
        // here, while "-5" is accepted.
        if (!script::ParseInt(args[1], value)) return "set " + args[0] + ": " + args[1] + " is not a whole number";
        _world.Prefs().SetInt(args[0], value);
        return std::string();
    });
    AddCommand("expect", [this](const auto& args) {
        if (auto usage = Expect(2, args, "expect KEY VALUE"); !usage.empty()) return usage;
        // Declared outside FindEntry because entry points into it and is still read for the
        // message below.
        std::vector<Prefs::Entry> all;
        const Prefs::Entry* entry = FindEntry(_world, args[0], all);
        if (!entry) return "expected " + args[0] + " = " + args[1] + ", but the store has no such key";
        std::string actual = StoreValueText(*entry);
        return actual == args[1] ? std::string() : "expected " + args[0] + " = " + args[1] + ", found " + actual;
    });
    // A stored entry whose type code is unknown is left out of All(), so it counts as missing
    // here.
    AddCommand("expect-missing", [this](const auto& args) {
        if (auto usage = Expect(1, args, "expect-missing KEY"); !usage.empty()) return usage;
        std::vector<Prefs::Entry> all;
        const Prefs::Entry* entry = FindEntry(_world, args[0], all);
        return entry ? "expected no " + args[0] + " in the store, found " + StoreValueText(*entry) : std::string();
    });
    AddCommand("expect-active", [this](const auto& args) {
        const char* usage = "usage: expect-active PATH true|false";
        if (args.size() != 2 || (args[1] != "true" && args[1] != "false")) return std::string(usage);
        GameObject* object = _world.Scenes().FindObject(args[0]);
        if (!object) return "no object at " + args[0];
        // The verdict takes the parents into account. ActiveSelf only picks the wording, telling
        // an object that is switched off itself from one hidden by a parent.
        const bool active = object->ActiveInHierarchy();
        if (active == (args[1] == "true")) return std::string();
        return "expected " + args[0] + (active ? " to be inactive, but it is active"
                                               : object->ActiveSelf() ? " to be active, but a parent is inactive"
                                                                       : " to be active, but it is inactive");
    });
    // The rest of the line after one space is the text, spaces and all, as the Text holds it.
    AddCommand("expect-text", [this](const auto& args) {
        // "expect-text Hud/Score 10 coins" gives the path "Hud/Score" and the text "10 coins", so
        // a path cannot contain a space. With nothing after the path the expected text is empty,
        // which an empty Text satisfies.
        auto [path, expected] = script::FirstWordAndRest(args);
        if (path.empty()) return std::string("usage: expect-text PATH TEXT");
        GameObject* object = _world.Scenes().FindObject(path);
        if (!object) return "no object at " + path;
        const Text* text = object->GetComponent<Text>();
        if (!text) return "no text at " + path;
        if (text->GetText() == expected) return std::string();
        return "expected the text at " + path + " to be \"" + expected + "\", found \"" + text->GetText() + "\"";
    }, /*joinRest=*/true);
    // Looks through the whole log of this run and leaves _logSearchStart alone, so a line already
    // used up by wait-for-log still counts.
    AddCommand("expect-log", [this](const auto& args) {
        if (args.size() != 1) return std::string("usage: expect-log TEXT");
        for (const std::string& line : _log)
            if (line.find(args[0]) != std::string::npos) return std::string();
        return "no log line since the start of the script contains \"" + args[0] + "\"";
    }, /*joinRest=*/true);
    // Frames run until the line shows; the time limit is real time, since a network answer takes what
    // it takes however many frames pass. A line found is used up: the next wait looks after it.
    AddCommand("wait-for-log", [this](const auto& args) {
        const char* usage = "wait-for-log TEXT SECONDS";
        if (args.size() != 1) return std::string("usage: ") + usage;
        // The last space parts the text from the seconds, so the text may hold spaces:
        // "wait-for-log level loaded 5" waits up to 5 seconds for "level loaded".
        const std::size_t split = args[0].rfind(' ');
        float seconds = 0;
        if (split == std::string::npos) return std::string("usage: ") + usage;
        if (auto error = script::ParseSeconds(args[0].substr(split + 1), seconds, usage); !error.empty())
            return error;
        const std::string wanted = args[0].substr(0, split);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        // The log is searched before the deadline is checked. A wait of 0 seconds therefore still
        // finds a line that is already there, and lines logged by the last frame are looked at
        // before giving up.
        for (;;) {
            // The position is a member and outlives this command. Lines passed over without a
            // match are behind it too, so a later wait does not go back to them.
            for (; _logSearchStart < _log.size(); ++_logSearchStart) {
                if (_log[_logSearchStart].find(wanted) == std::string::npos) continue;
                ++_logSearchStart;
                return std::string();
            }
            // Once the world has asked to quit, RunFrames ticks nothing, and without this test the
            // loop would spin idly until the deadline.
            if (std::chrono::steady_clock::now() >= deadline || _world.QuitRequested())
                return "no log line containing \"" + wanted + "\" came within " + args[0].substr(split + 1) +
                       " seconds";
            RunFrames(1);
        }
    }, /*joinRest=*/true);
}

} // namespace engine
