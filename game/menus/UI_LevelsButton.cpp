/*
 * Presents one level of the level database as a button. The menu calls Init once, then for each
 * page SetDetail to choose the level and Show to reveal it, with Deactive hiding it in between; a
 * press starts the level kept in currentIndex.
 */
#include "menus/UI_LevelsButton.h"

#include <string>

#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "menus/MusicPlayer.h"

void UI_LevelsButton::Awake() {
    engine::Ref<UI_LevelsButton> self(this);
    AddMessageHandler("EndAnimation", [self] { if (self) self->EndAnimation(); });
}

void UI_LevelsButton::Init(engine::GameObject& ParentOfButtons) {
    Owner().SetParent(&ParentOfButtons);
    Owner().LocalScale = {1, 1, 1};
}

void UI_LevelsButton::SetDetail(int index) {
    currentIndex = index;
    const LevelsDatabase* database = LevelsDatabase::Instance();
    // A missing database counts as locked. The next line relies on that: it tests locked first, so
    // the null pointer is not followed.
    const bool locked = !database || database->ThisLevelIsLock(index);
    const bool done = !locked && index < static_cast<int>(database->Levels.size()) && database->Levels[index].IsDone();
    if (LockObj) LockObj->SetActive(locked);
    if (TickObj) TickObj->SetActive(done);
    // Indexes start at 0 and the numbers shown at 1, so index 0 reads "1".
    if (LevelNumber) LevelNumber->SetText(locked ? "" : std::to_string(index + 1));
}

void UI_LevelsButton::Show() {
    Owner().SetActive(true);
    if (MyAnimator) MyAnimator->SetBool("Show", true);
}

void UI_LevelsButton::Deactive() { Owner().SetActive(false); }

void UI_LevelsButton::OnClick() {
    // The database decides, not whether the lock sign happens to be showing.
    const LevelsDatabase* database = LevelsDatabase::Instance();
    if (!database || database->ThisLevelIsLock(currentIndex)) return;
    if (MusicPlayer* music = MusicPlayer::Instance()) music->PlayClickSound();
    if (MainManager* main = MainManager::Instance()) main->PlayLevel(currentIndex);
}
