// The script lines that play the player's hands: pointer, keys and typed text.
#include <cmath>
#include <sstream>

#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Script.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "engine/script/Arguments.h"

namespace engine {
namespace {

// Each argument must be a finite number to its last character, so "12px" is refused. On false,
// values may hold the numbers read before the bad one.
bool ReadFloats(const std::vector<std::string>& args, std::vector<float>& values) {
    values.clear();
    for (const std::string& arg : args) {
        std::istringstream in(arg);
        float v = 0;
        if (!(in >> v) || !in.eof() || !std::isfinite(v)) return false;
        values.push_back(v);
    }
    return true;
}

} // namespace

// Script points are pixels of a 1080 x 1920 screenshot (origin top-left), whatever the screen's size.
Vec2 ScriptRunner::ReferenceToScreen(Vec2 point) const {
    // The width alone sets the scale for both axes: on a screen 540 wide it is 0.5, and the point
    // (1080, 1920) becomes (540, 960). Without a display, points pass unscaled.
    Display* display = _world.FindModule<Display>();
    float scale = display ? display->ScreenSize().X / 1080.0f : 1.0f;
    return point * scale;
}

// Each command checks its arguments and the input device, queues its events, then runs frames so
// that the game can take them up before the next script line.
void ScriptRunner::AddInputCommands() {
    // The device is looked up when a command runs, not when it is added.
    auto input = [this]() { return _world.FindModule<Input>(); };
    const std::string noInput = "this run has no input device";

    AddCommand("tap", [=, this](const auto& args) {
        std::vector<float> v;
        if (args.size() != 2 || !ReadFloats(args, v)) return std::string("usage: tap X Y");
        Input* in = input();
        if (!in) return noInput;
        Vec2 at = ReferenceToScreen({v[0], v[1]});
        in->PushMouseMove(at);
        in->PushMouseButton(0, true, at);
        in->PushMouseButton(0, false, at);
        RunFrames(2);  // the down frame and the up frame
        return std::string();
    });
    AddCommand("hold", [=, this](const auto& args) {
        const char* usage = "hold X Y SECONDS";
        std::vector<float> v;
        float seconds = 0;
        if (args.size() != 3 || !ReadFloats({args[0], args[1]}, v)) return std::string("usage: ") + usage;
        if (auto error = script::ParseSeconds(args[2], seconds, usage); !error.empty()) return error;
        Input* in = input();
        if (!in) return noInput;
        Vec2 at = ReferenceToScreen({v[0], v[1]});
        in->PushMouseMove(at);
        in->PushMouseButton(0, true, at);
        // The press gets a frame of its own before the timed part, so a hold of 0 seconds still
        // has the button down for one frame.
        RunFrames(1);
        std::string error = RunSeconds(seconds);
        in->PushMouseButton(0, false, at);  // let go even when the hold could not run
        RunFrames(1);
        return error;
    });
    AddCommand("drag", [=, this](const auto& args) {
        const char* usage = "drag X1 Y1 X2 Y2 SECONDS";
        std::vector<float> v;
        float seconds = 0;
        if (args.size() != 5 || !ReadFloats(std::vector<std::string>(args.begin(), args.begin() + 4), v)) return std::string("usage: ") + usage;
        if (auto error = script::ParseSeconds(args[4], seconds, usage); !error.empty()) return error;
        int steps = 0;
        // Rounded up to whole frames: 0.1 seconds at a step of 0.04 is 2.5 and gives 3. This is
        // settled before an event is pushed, so a refused drag leaves no button down.
        if (!FramesFor(std::ceil(seconds / _world.Settings().FixedStep), steps)) return std::string("too many frames at this step");
        // A drag of 0 seconds still needs one move, or the pointer would not travel to the end
        // point before the release.
        steps = std::max(1, steps);
        Input* in = input();
        if (!in) return noInput;
        Vec2 from = ReferenceToScreen({v[0], v[1]});
        Vec2 to = ReferenceToScreen({v[2], v[3]});
        in->PushMouseMove(from);
        in->PushMouseButton(0, true, from);
        RunFrames(1);
        // Starts at 1 because the press frame already stood at the start point. With 4 steps t
        // runs 0.25, 0.5, 0.75, 1, so the pointer arrives before the button is let go.
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            in->PushMouseMove(from + (to - from) * t);
            RunFrames(1);
        }
        in->PushMouseButton(0, false, to);
        RunFrames(1);
        return std::string();
    });
    AddCommand("press", [=, this](const auto& args) {
        if (args.size() != 1) return std::string("usage: press PATH");
        if (!input()) return noInput;
        // A non-empty answer says why the button could not be pressed; no frames run then.
        std::string error = PressButtonAt(_world, args[0]);
        if (!error.empty()) return error;
        RunFrames(2);  // the down frame and the up frame
        return std::string();
    });
    AddCommand("key", [=, this](const auto& args) {
        if (args.size() != 1) return std::string("usage: key NAME");
        Input* in = input();
        if (!in) return noInput;
        in->PushKey(args[0], true);
        in->PushKey(args[0], false);
        RunFrames(2);
        return std::string();
    });
    // The rest of the line arrives as one string, so "text hello world" types the space as well.
    AddCommand("text", [=, this](const auto& args) {
        if (args.size() != 1) return std::string("usage: text STRING");
        Input* in = input();
        if (!in) return noInput;
        in->PushText(args[0]);
        RunFrames(1);
        return std::string();
    }, /*joinRest=*/true);
}

} // namespace engine
