#pragma once
// The test world with the game-wide services as the core scene builds them (music, settings, wallet
// with its board and coin page, message box) on a core object, for the tests of the app-shell pages,
// the wallet and the hints. The main manager carries the shipped prices and rewards.
#include "core/MainManager.h"
#include "economy/CoinSystem.h"
#include "engine/Ui.h"
#include "menus/MessageBox.h"
#include "menus/MusicPlayer.h"
#include "menus/PausePageBuilder.h"
#include "menus/SettingsManager.h"
#include "menus/SettingsPageBuilder.h"
#include "scenes/GameWideServices.h"
#include "support/TestWorld.h"

class ShellWorld : public TestWorld {
public:
    ShellWorld() { Build(); }

    // The game closed and started again: the core object goes and a new one is built over the same store.
    void Restart() {
        world.Destroy(*core);
        Frames(1);
        Build();
        Frames(1);
    }

    int Coins() { return world.Prefs().GetInt("Coin", 200); }

    engine::GameObject* core = nullptr;
    MainManager* main = nullptr;
    CoinSystem* wallet = nullptr;
    MusicPlayer* music = nullptr;
    SettingsManager* settings = nullptr;
    MessageBox* message = nullptr;

private:
    void Build() {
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
};
