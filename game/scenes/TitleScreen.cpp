/*
 * Starts the player's current level on a tap, and does nothing while the database or the main
 * manager is absent.
 */
#include "scenes/TitleScreen.h"

#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "engine/Log.h"
#include "engine/Ui.h"

void TitleScreen::Awake() {
    if (TapArea) TapArea->OnClick.Add([this] { OnTap(); });
}

void TitleScreen::OnTap() {
    const LevelsDatabase* database = LevelsDatabase::Instance();
    MainManager* main = MainManager::Instance();
    if (!database || !main) return;
    // -2 means that no level is left.
    if (database->CurrentLevel() == -2) {
        engine::Log::Info("Every level is done: the title screen stays");
        return;
    }
    main->PlayCurrentLevel();
}
