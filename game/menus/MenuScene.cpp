/*
 * Switches the menu scene between main menu and level menu and answers the holiday buttons. Start
 * picks the first page from MainManager's target; after that the click handlers move between pages
 * or start a level. The other systems are looked up at each use and may be absent, in which case
 * the action is skipped.
 */
#include "menus/MenuScene.h"

#include "core/Core.h"
#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "events/EydLevels.h"
#include "events/Eidi.h"
#include "menus/MusicPlayer.h"
#include "menus/UI_LevelMenu.h"

namespace {

// An object that was not set is passed over, so the scene also runs without the optional panels.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void MenuScene::Start() {
    SceneController::Start();
    if (!Core::Instance()) return;  // booting first; the scene opens again after
    // Every holiday level won: no button to press, from the first frame on.
    if (const EydLevels* eyd = EydLevels::Instance(); eyd && eyd->IsAvailble() == -1) Show(EydLevelsButtonObj, false);
    const MainManager* main = MainManager::Instance();
    if (main && main->MainMenuTarget == "LevelMenu") {
        GoToLevels();
    } else {
        GoMainMenu();
    }
}

void MenuScene::Update() {
    Zembrot::Eidi* gifts = Zembrot::Eidi::Instance();
    Show(NewEydiObj, gifts && gifts->GiftIsAvailable());
}

void MenuScene::GoToLevels() {
    if (Menu) Menu->Active();
    Show(MainMenuObject, false);
}

void MenuScene::GoMainMenu() {
    if (Menu) Menu->Deactive();
    Show(MainMenuObject, true);
}

void MenuScene::OnClickGoToLevel() {
    if (MusicPlayer* music = MusicPlayer::Instance()) music->PlayClickSound();
    GoToLevels();
}

void MenuScene::OnClickToStartGame() {
    const LevelsDatabase* database = LevelsDatabase::Instance();
    MainManager* main = MainManager::Instance();
    if (!database || !main) return;
    // At -2 there is no level to start directly, so the tap opens the level menu instead.
    if (database->CurrentLevel() == -2) {
        GoToLevels();
    } else {
        main->PlayCurrentLevel();
    }
}

void MenuScene::OnEydiClick() {
    if (Zembrot::Eidi* gifts = Zembrot::Eidi::Instance()) gifts->Activate();
}

void MenuScene::OnEydLevelClick() {
    EydLevels* eyd = EydLevels::Instance();
    if (!eyd) return;
    // 0 shows the not-available panel, 1 goes on to play, and other values, such as -1, hide the
    // button. On 1, a LastNumberIndex of 0 brings the explanation first, whose play button then
    // starts the level.
    const int available = eyd->IsAvailble();
    if (available == 0) {
        Show(EydiLevelNotAvailbleObj, true);
    } else if (available != 1) {
        Show(EydLevelsButtonObj, false);
    } else if (eyd->LastNumberIndex() != 0) {
        eyd->PlayLevel();
    } else {
        Show(EydiLevelToturialObj, true);
    }
}

void MenuScene::OnEydLevelToturialClickPlay() {
    if (EydLevels* eyd = EydLevels::Instance()) eyd->PlayLevel();
}
