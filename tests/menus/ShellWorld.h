#pragma once
// A headless world with the game-wide services as the core scene builds them (music, settings, wallet
// with its board and coin page, message box) on a core object, for the tests of the app-shell pages,
// the wallet and the hints. The main manager carries the shipped prices and rewards.
#include <string>

#include <gtest/gtest.h>

#include "core/MainManager.h"
#include "economy/CoinSystem.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "menus/MenuPages.h"
#include "menus/MessageBox.h"
#include "menus/MusicPlayer.h"
#include "menus/SettingsManager.h"

class ShellWorld {
public:
    ShellWorld()
        // A small screen keeps the software drawing of every frame cheap; the canvas scales to it.
        : display(world.AddModule<engine::Display>(world, engine::DisplaySettings{true, 270, 480})),
          input(world.AddModule<engine::Input>(world)),
          audio(world.AddModule<engine::Audio>(world, engine::AudioSettings{true})) {
        {
            // The components wake when the scope closes, as after a scene build.
            engine::World::ConstructionScope scope(world);
            core = &world.CreateObject("Core");
            main = &core->AddComponent<MainManager>();
            main->WinCoinValue = 25;
            main->EydLevelsWinCoin = 40;
            main->Hint2Coin = 60;
            main->VideoAdCoin = 20;
            engine::GameObject& canvas = core->CreateChild("Canvas");
            canvas.AddComponent<engine::Canvas>().SortOrder = 100;
            BuildGameWideServices(*core, canvas);
        }
        wallet = CoinSystem::Instance();
        music = MusicPlayer::Instance();
        settings = SettingsManager::Instance();
        message = MessageBox::Instance();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.TickFixed();
    }
    // Whole frames of the fixed step, rounded to the nearest.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / world.Settings().FixedStep + 0.5f)); }
    // Clicks the UI button at that path (from the core object, or from a scene root when it starts
    // with "/") through the pointer, and runs the press and the release.
    void Press(const std::string& path) {
        const std::string full = path.starts_with('/') ? path.substr(1) : "Core/" + path;
        EXPECT_EQ(engine::PressButtonAt(world, full), "") << full;
        Frames(2);
    }
    bool Shown(const std::string& path) const {
        const engine::GameObject* object = Find(path);
        return object && object->ActiveInHierarchy();
    }
    engine::GameObject* Find(const std::string& path) const { return core->Find(path); }
    std::string TextAt(const std::string& path) const {
        const engine::GameObject* object = Find(path);
        const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }
    int Coins() { return world.Prefs().GetInt("Coin", 200); }

    engine::World world;
    engine::Display& display;
    engine::Input& input;
    engine::Audio& audio;
    engine::GameObject* core = nullptr;
    MainManager* main = nullptr;
    CoinSystem* wallet = nullptr;
    MusicPlayer* music = nullptr;
    SettingsManager* settings = nullptr;
    MessageBox* message = nullptr;
};
