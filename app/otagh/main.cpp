// otagh: the game. In a window by default; --headless runs it without window or sound device.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <malloc.h>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "Options.h"
#include "console/GameCommands.h"
#include "core/GameStateForDump.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Script.h"
#include "engine/World.h"
#include "gameplay/KeyboardScript.h"
#include "scenes/GameScenes.h"
#include "services/BackendHelper.h"

namespace {

std::filesystem::path DefaultProfileFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "otagh";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/otagh";
    return std::filesystem::current_path();
}

void DeleteProfile(const std::string& profile) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", ".device-id"})
        std::filesystem::remove(profile + suffix, ignored);
}

// Real time, one frame per display refresh (or about 60 a second without vsync). While the screen does
// not change the loop sleeps until the window has an event, waking now and then for the game's clock
// (a timer, a routine's wait) to run on.
void RunWindowed(engine::World& world) {
    using Clock = std::chrono::steady_clock;
    constexpr auto frame = std::chrono::microseconds(16667);
    constexpr int idleWakeMilliseconds = 50;
    engine::Display* display = world.FindModule<engine::Display>();
    auto last = Clock::now();
    while (!world.QuitRequested()) {
        auto start = Clock::now();
        // A stall (a dragged window, a breakpoint) must not throw the game clock forward.
        float step = std::min(std::chrono::duration<float>(start - last).count(), 0.1f);
        last = start;
        world.Tick(step);
        auto spent = Clock::now() - start;
        if (display && !display->LastFrameChanged()) display->WaitForEvent(idleWakeMilliseconds);
        else if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
}

int Run(int argc, char** argv) {
    std::string error;
    std::optional<Options> parsed = ParseOptions(argc, argv, error);
    if (!parsed) {
        if (!error.empty()) std::fprintf(stderr, "otagh: %s\n", error.c_str());
        std::fputs(Usage(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    Options options = *parsed;

    std::filesystem::path profile = options.Profile;
    if (profile.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(DefaultProfileFolder(), ignored);
        profile = DefaultProfileFolder() / "profile.db";
    }
    if (options.FreshProfile) DeleteProfile(profile.string());

    engine::Log::SetEcho(true);
    engine::Log::SetFile(profile.string() + ".log");

    engine::WorldSettings settings;
    settings.Headless = options.Headless;
    settings.FixedStep = options.Step;
    // A headless run repeats exactly unless told otherwise; a player gets fresh randomness.
    settings.Seed = options.HasSeed ? options.Seed : (options.Headless ? 5489u : std::random_device{}());
    if (!options.Content.empty()) settings.ContentRoot = options.Content;
    settings.ProfilePath = profile.string();
    engine::World world(settings);
    if (options.Now) world.Device().SetNow(*options.Now);
    if (options.UrlOpener) world.Device().SetUrlOpener(*options.UrlOpener);
    // The display first: its event pump must run before the input step that applies what it pushed.
    world.AddModule<engine::Display>(world, engine::DisplaySettings{.Headless = options.Headless, .Width = options.Width, .Height = options.Height});
    engine::Input& input = world.AddModule<engine::Input>(world);
    if (options.Touchscreen) input.SetTouchSupported(true);
    world.AddModule<engine::Audio>(world, engine::AudioSettings{.Headless = options.Headless});
    world.AddModule<engine::Http>(world);
    if (options.Backend) BackendHelper::OverrideBaseAddress(*options.Backend);
    // Headless runs only record what they would show; a window uses the desktop's service when it has one.
    std::unique_ptr<engine::NotificationBackend> notifier;
    if (!options.Headless) notifier = engine::CreateDesktopNotifier("", "Otagh");
    if (!notifier) notifier = std::make_unique<engine::RecordingNotifier>();
    world.AddModule<engine::Notifications>(world, std::move(notifier));

    // The game boots in its Core scene, which opens the menu behind the fade.
    RegisterGameScenes(world);
    AddGameCommands(world);
    world.Scenes().LoadScene("Core");

    if (!options.Script.empty()) {
        engine::ScriptRunner runner(world, std::cout);
        runner.SetDumpExtension(GameStateForDump);
        runner.AddCommand("answer", [&world](const auto& args) {
            if (args.size() != 1) return std::string("usage: answer WORD");
            return PressAnswer(world, args[0]);
        }, /*joinRest=*/true);
        if (!runner.RunFile(options.Script)) {
            std::fprintf(stderr, "otagh: %s\n", runner.Error().c_str());
            return 1;
        }
        return world.ExitCode();
    }
    if (options.Headless) {
        for (int i = 0; i < options.Frames && !world.QuitRequested(); ++i) world.TickFixed();
        return world.ExitCode();
    }
    RunWindowed(world);
    return world.ExitCode();
}

} // namespace

int main(int argc, char** argv) {
    // Pixel buffers (a full-screen texture is 8 MB) straight from the system and back to it when freed:
    // glibc would otherwise raise its threshold at the first such free and keep later ones in a heap that
    // does not shrink.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // What the game reports it reports itself; an exception reaching here is a fault of ours, said plainly.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "otagh: internal error: %s\n", e.what());
        return 70;
    }
}
