// One frame of level 1 of the shipped content at its busiest: the television talking (a spectrum read
// and the puppet's mouth every frame), the answer keyboard open over the room, and the coin board
// rolling to a new balance. The argument is the headless target's width (9:16): 1080 draws at full
// size, 270 shows what the frame costs with little drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "core/Scenes.h"
#include "economy/CoinSystem.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "gameplay/GamePlayManager.h"
#include "input/InputManager.h"
#include "scenes/GameScenes.h"
#include "story/TvSystem.h"

namespace {

// Frames between two payments: shorter than the board's roll, so it never rests.
constexpr int FramesPerPayment = 30;

class Game {
public:
    explicit Game(int width) {
        engine::WorldSettings settings;
        _world = std::make_unique<engine::World>(settings);
        _world->AddModule<engine::Display>(
            *_world, engine::DisplaySettings{.Headless = true, .Width = width, .Height = width * 16 / 9});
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

    // Boots, plays level 1 and sets up the busy moment; false when the game did not get there.
    bool Prepare() {
        if (!RunUntil([] { return Scenes::CurrentScene() == SceneEnum::Menu; })) return false;
        Seconds(1);
        MainManager::Instance()->PlayLevel(0);
        if (!RunUntil([] { return GamePlayManager::Instance() && GamePlayManager::Instance()->CanTouchInGame(); }))
            return false;
        Seconds(1);
        GamePlayManager& manager = *GamePlayManager::Instance();
        manager.ActiveUIKeyboard();
        const engine::AudioClip* clip = engine::Audio::Current()->LoadClip("Audio/Voices/Tv/Set1/Taunt1");
        if (!clip || !manager.MyTvSystem) return false;
        // Enough clips one after another to talk through any run.
        manager.MyTvSystem->PlayVoice(TvSystem::Character::Tornik, {}, false, {}, {},
                                      std::vector<const engine::AudioClip*>(2000, clip));
        Seconds(1);
        return manager.MyTvSystem->IsTalking;
    }

    void Frame(std::int64_t count) {
        if (count % FramesPerPayment == 0) CoinSystem::Instance()->AddCoin(1, 0);
        _world->TickFixed();
    }

private:
    template <class Condition>
    bool RunUntil(Condition done) {
        for (int i = 0; i < 1200 && !done(); ++i) _world->TickFixed();
        return done();
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) _world->TickFixed();
    }

    std::unique_ptr<engine::World> _world;
};

void BM_GamePlayFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.Prepare()) {
        state.SkipWithError("the level did not reach the busy moment");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) game.Frame(frames++);
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_GamePlayFrame)->Arg(1080)->Arg(270)->Unit(benchmark::kMicrosecond);

} // namespace
