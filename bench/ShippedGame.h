#pragma once
// The game on the shipped content in one headless world, for the benchmarks that play it.
#include <algorithm>
#include <chrono>
#include <cstdlib>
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
#include "menus/VideoPlayerSystem.h"
#include "scenes/GameScenes.h"
#include "story/ConversationSystem.h"
#include "story/TvSystem.h"

namespace bench {

class ShippedGame {
public:
    // Silent, as headless; or played on SDL's dummy driver, which mixes as a sound card would.
    enum class Sound { Silent, DummyDevice };

    // The headless target is width x (width * 16 / 9).
    explicit ShippedGame(int width, Sound sound = Sound::Silent) {
        _world = std::make_unique<engine::World>(engine::WorldSettings{});
        _world->AddModule<engine::Display>(
            *_world, engine::DisplaySettings{.Headless = true, .Width = width, .Height = width * 16 / 9});
        _world->AddModule<engine::Input>(*_world);
        if (sound == Sound::DummyDevice) setenv("SDL_AUDIODRIVER", "dummy", 1);
        _world->AddModule<engine::Audio>(*_world, engine::AudioSettings{.Headless = sound == Sound::Silent});
        RegisterGameScenes(*_world);
        _world->Scenes().LoadScene("Core");
    }
    ~ShippedGame() {
        _world.reset();
        LevelsDatabase::Unload();
        Scenes::Reset();
        InputManager::InputCamerasArr.clear();
    }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    engine::World& World() { return *_world; }

    // To the menu, and a second of it (its fade in; a level cannot be opened before).
    bool Boot() {
        if (!RunUntil([] { return Scenes::CurrentScene() == SceneEnum::Menu; })) return false;
        Seconds(1);
        return true;
    }

    // From the menu into level index, its room's film skipped; true once the level takes touches.
    bool OpenLevel(int index) {
        engine::Ref<GamePlayManager> before = GamePlayManager::Instance();
        MainManager::Instance()->PlayLevel(index);
        return RunUntil([before] {
            const GamePlayManager* manager = GamePlayManager::Instance();
            return manager && manager != before.Get() && manager->CanTouchInGame();
        });
    }

    // Level 1 at its busiest: the keyboard open, the television talking through any run.
    bool StartBusyMoment() {
        if (!Boot()) return false;
        if (!OpenLevel(0)) return false;
        Seconds(1);
        GamePlayManager& manager = *GamePlayManager::Instance();
        manager.ActiveUIKeyboard();
        const engine::AudioClip* clip = engine::Audio::Current()->LoadClip("Audio/Voices/Tv/Set1/Taunt1");
        if (!clip || !manager.MyTvSystem) return false;
        manager.MyTvSystem->PlayVoice(TvSystem::Character::Tornik, {}, false, {}, {},
                                      std::vector<const engine::AudioClip*>(2000, clip));
        Seconds(1);
        return manager.MyTvSystem->IsTalking;
    }

    template <class Condition>
    bool RunUntil(Condition done) {
        for (int i = 0, filmFrames = 0; i < 1200 && !done(); ++i) {
            // A room's film before its first level, skipped after half a second as a player may.
            VideoPlayerSystem* film = VideoPlayerSystem::Instance();
            if (film && film->IsActive && ++filmFrames == 30) film->OnClickSkipButton();
            // A level's conversation, tapped through a line a tenth of a second.
            auto* talk = Conversation::ConversationSystem::Instance();
            if (talk && talk->IsPlaying && i % 6 == 0) talk->OnClickOnScreen();
            Frame();
        }
        return done();
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
    }
    void Frame() {
        const auto start = std::chrono::steady_clock::now();
        _world->TickFixed();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        _longestFrame = std::max(_longestFrame, spent.count());
    }
    // Seconds, of the frames run through this class.
    double LongestFrame() const { return _longestFrame; }

private:
    std::unique_ptr<engine::World> _world;
    double _longestFrame = 0;
};

} // namespace bench
