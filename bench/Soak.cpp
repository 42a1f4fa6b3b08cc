// A thousand levels played one after another in one headless run, each won: the figure is how much the
// peak memory grows from the 100th level to the 1,000th (the goal is none). The first hundred levels fill
// what is meant to stay (clips, sprites and fonts decoded once); growth after that is a leak.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "core/Scenes.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "gameplay/GamePlayManager.h"
#include "input/InputManager.h"
#include "menus/VideoPlayerSystem.h"
#include "scenes/GameScenes.h"

namespace {

constexpr int Levels = 1000;
constexpr int Settled = 100;

// The process's peak resident memory so far, in MiB (VmHWM of /proc/self/status).
double PeakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

class Game {
public:
    Game() {
        _world = std::make_unique<engine::World>(engine::WorldSettings{});
        _world->AddModule<engine::Display>(*_world, engine::DisplaySettings{.Headless = true, .Width = 270, .Height = 480});
        _world->AddModule<engine::Input>(*_world);
        _world->AddModule<engine::Audio>(*_world, engine::AudioSettings{.Headless = true});
        RegisterGameScenes(*_world);
        _world->Scenes().LoadScene("Core");
    }
    ~Game() {
        _world.reset();
        LevelsDatabase::Unload();
        Scenes::Reset();
        InputManager::InputCamerasArr.clear();
    }

    // The title screen, once its fade in is over (a level asked for during the fade is not started).
    bool Boot() {
        if (!RunUntil([] { return Scenes::CurrentScene() == SceneEnum::Menu; })) return false;
        for (int frame = 0; frame < 60; ++frame) _world->TickFixed();
        return true;
    }

    // Plays the level at index to its win page; false when it did not start or did not end.
    bool Win(int index) {
        engine::Ref<GamePlayManager> before = GamePlayManager::Instance();
        MainManager::Instance()->PlayLevel(index);
        auto ready = [before] {
            const GamePlayManager* manager = GamePlayManager::Instance();
            return manager && manager != before.Get() && manager->CanTouchInGame();
        };
        if (!RunUntil(ready)) return false;
        GamePlayManager::Instance()->FindCorrectWord();
        for (int frame = 0; frame < 240; ++frame) _world->TickFixed();
        return GamePlayManager::Instance()->IsEndGame;
    }

private:
    template <class Condition>
    bool RunUntil(Condition done) {
        for (int i = 0; i < 1200 && !done(); ++i) {
            // A room's film before its first level, skipped as a player may once it shows.
            VideoPlayerSystem* film = VideoPlayerSystem::Instance();
            if (film && film->IsActive && film->MyPlayer->Time() > 0.5f) film->OnClickSkipButton();
            _world->TickFixed();
        }
        return done();
    }

    std::unique_ptr<engine::World> _world;
};

void BM_ThousandLevels(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        if (!game.Boot()) return state.SkipWithError("the game did not boot");
        const int count = static_cast<int>(LevelsDatabase::Instance()->Levels.size());
        double settled = 0;
        for (int played = 1; played <= Levels; ++played) {
            if (!game.Win((played - 1) % count))
                return state.SkipWithError(("level " + std::to_string(played) + " was not won").c_str());
            if (played == Settled) settled = PeakMiB();
        }
        state.counters["peak_MiB_at_100"] = settled;
        state.counters["peak_MiB_at_1000"] = PeakMiB();
        state.counters["growth_MiB"] = PeakMiB() - settled;
    }
}
BENCHMARK(BM_ThousandLevels)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
