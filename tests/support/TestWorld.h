#pragma once
// The one headless world the game's tests run in: a small display, the input device and silent
// audio, frames run as a scripted play runs them, and the UI reached by object paths as scripts
// reach it ("Core/Canvas/Pause/Resume", in any loaded scene or the persistent one).
#include <sstream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Notifications.h"
#include "engine/Script.h"
#include "engine/World.h"

// Game-wide state that outlives worlds (the level database, the current scene, the input cameras
// and groups): every test world starts from the first scene's state and leaves it behind.
struct FreshGameState {
    FreshGameState();
    ~FreshGameState();
    FreshGameState(const FreshGameState&) = delete;
    FreshGameState& operator=(const FreshGameState&) = delete;
};

// A base, so the state is reset before the world is made and after it is gone.
class TestWorld : private FreshGameState {
public:
    // The store lives in memory unless a profile file is named.
    explicit TestWorld(const std::string& contentRoot = OTAGH_DEFAULT_CONTENT_DIR, const std::string& profile = ":memory:");
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Both stop early once the world asks to quit; Seconds rounds as a script's `wait` does.
    void Frames(int count) { _runner.RunFrames(count); }
    void Seconds(float seconds) { _runner.RunSeconds(seconds); }

    // A root object with a canvas, for a page built as a scene builds it.
    engine::GameObject& AddCanvas(const std::string& name = "Canvas");

    // A clip of a sine at hz, of that amplitude (0 for silence), with a name of its own.
    const engine::AudioClip* Tone(float seconds, float amplitude = 0.5f, double hz = 440);
    // A voice in syllables: the sine at each amplitude in turn, each for secondsEach.
    const engine::AudioClip* Syllables(const std::vector<float>& amplitudes, float secondsEach, double hz = 440);

    // Clicks the UI button at that path through the pointer, and runs the press and the release.
    void Press(const std::string& path);
    // Null when there is no such object.
    engine::GameObject* Find(const std::string& path);
    bool Shown(const std::string& path);
    // The text of the Text component at path, or a line saying there is none.
    std::string TextAt(const std::string& path);
    // The name of the scene loaded last (the top-level one, or a room or level over it); empty for none.
    std::string LastLoadedScene();

    engine::World world;
    engine::Display& display;
    engine::Input& input;
    engine::Audio& audio;
    engine::Notifications& notifications;  // recording

private:
    int _tones = 0;
    std::ostringstream _scriptOutput;
    engine::ScriptRunner _runner;
};
