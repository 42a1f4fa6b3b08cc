/*
 * Assembles a world with headless display and audio, input and recorded notifications, and gives
 * tests short ways to act on it and look at it. FreshGameState clears the game's static state
 * around a test. Press, Shown and TextAt work on object paths, the last two through Find, while
 * Tone and Syllables make sound clips in memory.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/LevelsDatabase.h"
#include "core/Scenes.h"
#include "engine/Ui.h"
#include "input/InputManager.h"

namespace {

engine::WorldSettings SettingsFor(const std::string& contentRoot, const std::string& profile) {
    engine::WorldSettings settings;
    settings.ContentRoot = contentRoot;
    settings.ProfilePath = profile;
    return settings;
}

// This state is static and outlives a world, so without the reset one test's levels, cameras,
// active groups or listeners would reach the next.
void ResetGameState() {
    LevelsDatabase::Unload();
    Scenes::Reset();
    InputManager::InputCamerasArr.clear();
    InputManager::SetActiveUIGroups({UiGroups::General});
    InputManager::OnMouseOrTouchEvent.Clear();
}

} // namespace

// Reset on both sides, so a test neither inherits state nor leaves it behind.
FreshGameState::FreshGameState() { ResetGameState(); }
FreshGameState::~FreshGameState() { ResetGameState(); }

TestWorld::TestWorld(const std::string& contentRoot, const std::string& profile)
    : world(SettingsFor(contentRoot, profile)),
      // A small screen keeps the software drawing of every frame cheap; canvases scale to it.
      display(world.AddModule<engine::Display>(world, engine::DisplaySettings{.Headless = true, .Width = 270, .Height = 480})),
      input(world.AddModule<engine::Input>(world)),
      audio(world.AddModule<engine::Audio>(world, engine::AudioSettings{.Headless = true})),
      notifications(world.AddModule<engine::Notifications>(world, std::make_unique<engine::RecordingNotifier>())),
      _runner(world, _scriptOutput) {}

engine::GameObject& TestWorld::AddCanvas(const std::string& name) {
    engine::GameObject& canvas = world.CreateObject(name);
    canvas.AddComponent<engine::Canvas>();
    return canvas;
}

// A single syllable, so the amplitude holds for the whole clip.
const engine::AudioClip* TestWorld::Tone(float seconds, float amplitude, double hz) { return Syllables({amplitude}, seconds, hz); }

const engine::AudioClip* TestWorld::Syllables(const std::vector<float>& amplitudes, float secondsEach, double hz) {
    constexpr int Rate = 44100;
    const auto each = static_cast<std::size_t>(secondsEach * Rate);
    std::vector<float> samples(each * amplitudes.size());
    // i / each picks the syllable: at half a second each is 22050, so sample 30000 takes
    // amplitudes[1]. The sine runs on over i without restarting between syllables. With no
    // amplitudes, or a length under one sample, the loop does not run and nothing is divided by
    // zero.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitudes[i / each] * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / Rate));
    // The counter gives each clip of this world a new name, even for equal sounds.
    return audio.CreateClip("tone" + std::to_string(++_tones), samples, 1, Rate);
}

void TestWorld::Press(const std::string& path) {
    // EXPECT records a failed press without ending the test, so the frames below still run.
    EXPECT_EQ(engine::PressButtonAt(world, path), "") << path;
    Frames(2);
}

// Loaded scenes are searched first, in their order, so an object there wins over one with the same
// path in the persistent scene.
engine::GameObject* TestWorld::Find(const std::string& path) {
    for (engine::Scene* scene : world.Scenes().LoadedScenes())
        if (engine::GameObject* found = scene->Find(path)) return found;
    return world.Scenes().PersistentScene().Find(path);
}

bool TestWorld::Shown(const std::string& path) {
    const engine::GameObject* object = Find(path);
    // A missing object counts as not shown, so a false here does not prove that the path exists.
    return object && object->ActiveInHierarchy();
}

std::string TestWorld::TextAt(const std::string& path) {
    const engine::GameObject* object = Find(path);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    // The marker puts the path into the failure message of a comparison, whether the object or
    // just its text is missing.
    return text ? text->GetText() : "<no text at " + path + ">";
}

std::string TestWorld::LastLoadedScene() {
    const auto scenes = world.Scenes().LoadedScenes();
    return scenes.empty() ? "" : scenes.back()->Name();
}
