/*
 * Shows the levels of one room at a time on a fixed set of buttons, made once in Awake and reused
 * for each page. Active works out the furthest page the player may open and goes there; the paging
 * buttons change CurrentPage and call GotoPage, which replaces a running reveal with a new GoPage
 * routine. That routine hides the old page, puts up the room's character, then fills the buttons
 * and reveals them one by one.
 */
#include "menus/UI_LevelMenu.h"

#include <algorithm>
#include <string>

#include "core/LevelsDatabase.h"
#include "engine/Log.h"
#include "engine/Portrait.h"
#include "engine/World.h"
#include "menus/MenuScene.h"
#include "menus/MessageBox.h"
#include "menus/MusicPlayer.h"
#include "menus/UI_LevelsButton.h"
#include "story/ConversationAvatar.h"
#include "story/StoryMode.h"
#include "ui/Widgets.h"

namespace {

// Stored in display form, as the message box shows them.
constexpr const char* MustFinishPageLines[] = {"ﺪﻌﺑ ﻪﺤﻔﺻ ﻪﺑ ﻦﺘﻓﺭ ﯼﺍﺮﺑ", "ﯼﺎﻫ ﻪﻠﺣﺮﻣ ﻪﻤﻫ ﻞﻔﻗ ﺪﯾﺎﺑ", ".ﺪﯿﻨﮐ ﺩﺍﺯﺁ ﺍﺭ ﻪﺤﻔﺻ ﻦﯾﺍ"};
constexpr const char* NewLevelsSoon = "...ﯼﺩﻭﺰﺑ ﺪﯾﺪﺟ ﻞﺣﺍﺮﻣ";

int RoomStoryCount() {
    const Conversation::StoryMode* story = Conversation::StoryMode::Instance();
    return story ? static_cast<int>(story->RoomStories.size()) : 0;
}

int CurrentLevel() {
    const LevelsDatabase* database = LevelsDatabase::Instance();
    return database ? database->CurrentLevel() : 0;
}

void PlayClick() {
    if (MusicPlayer* music = MusicPlayer::Instance()) music->PlayClickSound();
}

void Say(const std::string& body) {
    if (MessageBox* box = MessageBox::Instance()) box->ShowMessage(body, [] {});
}

} // namespace

// Integer division finds the room: level 23 is on page 0, level 24 on page 1. With 3 pages, -2
// gives page 2, and level 100, which would be page 4, is also cut back to 2. The inner max is
// needed because clamp requires an upper bound that is not below the lower one.
int UI_LevelMenu::PageOfCurrentLevel(int current, int pageCount) {
    const int page = current == -2 ? pageCount - 1 : current / LevelsInPage;
    // With no rooms, or a level beyond the story, the page still has to be one that exists.
    return std::clamp(page, 0, std::max(pageCount - 1, 0));
}

void UI_LevelMenu::Awake() {
    // Without a template or a parent no buttons are made, and GoPage then has only the character
    // to show.
    if (!ButtonTemplate || !ParentOfButtons) return;
    for (int k = 0; k < LevelsInPage; ++k) {
        UI_LevelsButton& button = ButtonTemplate(ParentOfButtons->Owner());
        button.Init(ParentOfButtons->Owner());
        // Named by their place on the page, for scripts and tests.
        button.Owner().SetName("Button" + std::to_string(k + 1));
        button.Deactive();
        Buttons.emplace_back(button);
    }
}

void UI_LevelMenu::Start() { CountPages(); }

void UI_LevelMenu::CountPages() {
    PageCount = RoomStoryCount();
    maxPage = PageOfCurrentLevel(CurrentLevel(), PageCount);
}

void UI_LevelMenu::Active() {
    // Counted again at each opening, since progress made after Start can move maxPage.
    CountPages();
    CurrentPage = maxPage;
    CheckPageButtons();
    Owner().SetActive(true);
    GotoPage(CurrentPage);
}

void UI_LevelMenu::Deactive() { Owner().SetActive(false); }

void UI_LevelMenu::GotoPage(int n) {
    // Stopping the earlier reveal keeps two routines from working on the same buttons when pages
    // are turned quickly.
    if (_goPage) StopRoutine(_goPage);
    _goPage = StartRoutine(GoPage(n));
    CheckPageButtons();
}

void UI_LevelMenu::CheckPageButtons() {
    if (BackPage) BackPage->Interactable = CurrentPage > 0;
    // Next stays pressable on the furthest open page too, because OnClickNextPage answers there
    // with a message.
    if (NextPage) NextPage->Interactable = true;
}

void UI_LevelMenu::OnClickBack() {
    PlayClick();
    if (MenuScene* scene = MenuScene::Instance()) scene->GoMainMenu();
}

void UI_LevelMenu::OnClickBackPage() {
    if (CurrentPage <= 0) return;
    PlayClick();
    // CurrentPage has to change before the call, as GotoPage also refreshes the paging buttons
    // from it.
    GotoPage(--CurrentPage);
}

void UI_LevelMenu::OnClickNextPage() {
    // With 5 rooms and maxPage 2, page 1 turns to page 2, and page 2 gets the message about
    // finishing the page. With maxPage 4, page 4 is the last room and gets the one about new
    // levels.
    if (CurrentPage < maxPage) {
        PlayClick();
        GotoPage(++CurrentPage);
    } else if (CurrentPage < RoomStoryCount() - 1) {
        Say(std::string(MustFinishPageLines[0]) + "\n" + MustFinishPageLines[1] + "\n" + MustFinishPageLines[2]);
    } else {
        Say(NewLevelsSoon);
    }
}

engine::Routine UI_LevelMenu::GoPage(int n) {
    if (CurrentAvatar) GetWorld().Destroy(*CurrentAvatar);
    CurrentAvatar = nullptr;
    for (const engine::Ref<UI_LevelsButton>& button : Buttons)
        if (button) button->Deactive();

    const int startIndex = n * LevelsInPage;
    int endIndex = startIndex + LevelsInPage;
    engine::Log::Info("Level menu page " + std::to_string(n) + ": levels " + std::to_string(startIndex) + " to " +
                      std::to_string(endIndex));
    const LevelsDatabase* database = LevelsDatabase::Instance();
    const int levelCount = database ? static_cast<int>(database->Levels.size()) : 0;
    // The end is exclusive: page 2 covers 48 up to 72, and with 60 levels in the database it stops
    // at 60, so 12 buttons are used.
    endIndex = std::min(endIndex, levelCount);

    const int current = CurrentLevel();
    // A room is passed once the current level lies beyond it: page 1 holds 24 to 47 and stays
    // hidden while current is below 48. The value -2 is below that as well, so it needs its own
    // test.
    const bool hidden = current != -2 && current < startIndex + LevelsInPage;
    engine::GameObject* character = MakeRoomCharacter(startIndex, hidden);
    CurrentAvatar = character;
    if (QuestionMarkObj) QuestionMarkObj->SetActive(character && hidden);

    int count = 0;
    // All details are set before the first button shows, so none appears with the number or lock
    // of the former page.
    for (; startIndex + count < endIndex && count < static_cast<int>(Buttons.size()); ++count)
        if (Buttons[count]) Buttons[count]->SetDetail(startIndex + count);
    for (int k = 0; k < count; ++k) {
        if (Buttons[k]) Buttons[k]->Show();
        // At 0.02 seconds a step, a full page of 24 takes about half a second.
        co_await engine::WaitSeconds{RevealStep};
    }
    _goPage = {};
}

engine::GameObject* UI_LevelMenu::MakeRoomCharacter(int levelIndex, bool hidden) {
    const Conversation::StoryMode* story = Conversation::StoryMode::Instance();
    const Conversation::AvatarTemplate* avatar = story ? story->GetAvatar(levelIndex) : nullptr;
    if (!avatar || !AvatarParent) return nullptr;
    // A copy of the room's character in its idle face, as a silhouette until the room is done.
    Conversation::ConversationAvatar& character = Conversation::ConversationAvatar::Create(AvatarParent->Owner(), *avatar);
    character.Owner().SetName("RoomCharacter");
    character.Active(*AvatarParent, "", hidden);
    character.MyRect->Stretch();
    character.Graphic->PreserveAspect = true;
    character.Owner().SetSiblingIndex(0);
    return &character.Owner();
}
