// The menu scene booted for real: the main menu and the level menu over the player's progress (page,
// button states, the room character, paging and its messages, the reveal), and the holiday button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>

#include "CoreFixtures.h"
#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "core/SceneController.h"
#include "core/Scenes.h"
#include "engine/Log.h"
#include "engine/Portrait.h"
#include "engine/Prefs.h"
#include "engine/Ui.h"
#include "economy/CoinSystem.h"
#include "events/EydLevels.h"
#include "menus/MenuScene.h"
#include "menus/MessageBox.h"
#include "menus/UI_LevelMenu.h"
#include "menus/UI_LevelsButton.h"
#include "menus/UI_MainMenu.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"
#include "ui/Palette.h"

using namespace CoreFixtures;

namespace {

// The 50 coins here are the reward that the social button test looks for in the message and in the
// balance.
constexpr const char* MainMenuSettings =
    R"({"SocialMediaCoin": 50, "InstagramUrl": "https://example.com/gram", "TelegramUrl": "https://example.com/tele"})";

// Each test starts the game from its core scene over a temporary content folder and works it
// through button paths, as a player would. Progress is set in the database and shows once the menu
// opens again, because that is when the buttons are filled.
class MenuSceneTest : public ::testing::Test {
protected:
    ContentFolder content;
    std::optional<TestWorld> game;

    // A test that needs other content calls this again after SetUp and before Boot, since the
    // files are read when the game starts.
    void WriteContent(const LevelsDatabase& database, int rooms) {
        content.WriteDatabase(database);
        content.WriteStory(MakeStory(rooms));
        content.Write("Settings/Economy.json", EconomyJson);
        content.Write("Settings/MainMenu.json", MainMenuSettings);
        // The social buttons' pulse, as shipped.
        std::ifstream beat(std::string(OTAGH_DEFAULT_CONTENT_DIR) + "/Animations/SocialBeat.json");
        content.Write("Animations/SocialBeat.json", std::string(std::istreambuf_iterator<char>(beat), {}));
    }
    void SetUp() override { WriteContent(MakeDatabase(2), 2); }
    // Ends the world while the content folder still exists.
    void TearDown() override { game.reset(); }

    // Boots to the menu; prepare runs on the store before the menu opens.
    void Boot(const std::function<void()>& prepare = {}) {
        // The world must exist before prepare can reach its clock and store, and prepare must run
        // before the core scene is loaded, because the menu reads both when it opens.
        game.emplace(content.Root().string());
        RegisterGameScenes(game->world);
        // A bare gameplay scene: the tests need to see that it was entered, not to play in it.
        game->world.Scenes().Register("GamePlay", [](engine::Scene& scene) {
            scene.CreateObject("GamePlay").AddComponent<SceneController>().MyScene = SceneEnum::GamePlay;
        });
        if (prepare) prepare();
        game->world.Scenes().LoadScene("Core");
        game->Seconds(1);
    }
    std::string Loaded() { return game->LastLoadedScene(); }
    void Tap(const std::string& path, float thenSeconds = 1) {
        game->Press(path);
        game->Seconds(thenSeconds);
    }
    // upTo is included: MarkDone(24) solves 25 levels and makes index 25 the current one.
    void MarkDone(int upTo) {
        for (int i = 0; i <= upTo; ++i) LevelsDatabase::Instance()->Levels[i].SetIsDone(true);
    }
    // The target is set before the load because the opening menu reads it to choose its page. The
    // wait also covers the reveal of 24 buttons at 0.02 s each, about half a second.
    void ReopenMenu(const char* target) {
        MainManager::Instance()->MainMenuTarget = target;
        Scenes::Load(SceneEnum::Menu, true);
        game->Seconds(1.5f);
    }
    // Looked up on every call, because reopening the scene builds a new menu and a reference kept
    // from before would point to the old one.
    UI_LevelMenu& Menu() { return *MenuScene::Instance()->Menu; }
    UI_LevelsButton& Button(int k) { return *Menu().Buttons.at(k); }
    // An object that is missing, or whose parent is hidden, counts as not shown.
    bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
    int ShownButtons() {
        int shown = 0;
        for (const auto& button : Menu().Buttons) shown += button->Owner().ActiveSelf() ? 1 : 0;
        return shown;
    }
    std::string MessageText() { return MessageBox::Instance()->MessageText->GetText(); }
    // The lines are taken once, so that begin and end belong to the same list.
    static bool Logged(const std::string& text) {
        const auto lines = engine::Log::Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& line) { return line.Text == text; });
    }
    // Null when the room has no character, so tests check it before reading the colour.
    engine::SkeletonGraphic* Character() {
        return Menu().CurrentAvatar ? Menu().CurrentAvatar->GetComponent<engine::SkeletonGraphic>() : nullptr;
    }
};

enum class State { Locked, Done, Open };

// Reads the state from the signs a player sees. A lock and a tick exclude each other, neither of
// them means open, and the number must be empty exactly when the lock shows.
State StateOf(UI_LevelsButton& button) {
    const bool lock = button.LockObj->ActiveSelf(), tick = button.TickObj->ActiveSelf();
    EXPECT_FALSE(lock && tick);
    EXPECT_EQ(button.LevelNumber->GetText().empty(), lock) << "a locked level shows no number";
    return lock ? State::Locked : tick ? State::Done : State::Open;
}

} // namespace

TEST(LevelMenuPage, IsThePageOfTheCurrentLevelAndAlwaysOneThatExists) {
    struct Case {
        int Current, Pages, Page;
    };
    // With 24 levels to a page, 23 / 24 gives page 0, 24 / 24 page 1 and 95 / 24 page 3. -2 means
    // that all is solved and gives the last page, 200 / 24 = 8 is held to page 3, and with no
    // pages the answer is 0 rather than -1.
    for (const Case& c : {Case{0, 4, 0}, {23, 4, 0}, {24, 4, 1}, {95, 4, 3}, {-2, 4, 3},
                          // every level done with no rooms, and a level beyond the story
                          Case{-2, 0, 0}, {200, 4, 3}})
        EXPECT_EQ(UI_LevelMenu::PageOfCurrentLevel(c.Current, c.Pages), c.Page) << c.Current << " of " << c.Pages;
}

// With nothing solved, level 0 is the current one: its button is open and the others are locked.
TEST_F(MenuSceneTest, AFreshStartOpensTheMainMenuAndTheLevelsButtonTheFirstPage) {
    Boot();
    ASSERT_EQ(Loaded(), "Menu");
    EXPECT_TRUE(Shown(MenuScene::Instance()->MainMenuObject));
    EXPECT_FALSE(Menu().Owner().ActiveSelf());
    EXPECT_FALSE(game->Shown("Canvas/Settings"));
    Tap("Canvas/MainMenu/Settings");
    EXPECT_TRUE(game->Shown("Canvas/Settings")) << "the main menu's own settings page";
    Tap("Canvas/Settings/Card/Close");

    Tap("Canvas/MainMenu/Levels");
    EXPECT_FALSE(Shown(MenuScene::Instance()->MainMenuObject));
    ASSERT_TRUE(Menu().Owner().ActiveSelf());
    EXPECT_EQ(Menu().PageCount, 2);
    EXPECT_EQ(Menu().CurrentPage, 0);
    EXPECT_EQ(ShownButtons(), 24);
    EXPECT_EQ(StateOf(Button(0)), State::Open);
    EXPECT_EQ(Button(0).LevelNumber->GetText(), "1");
    for (int k : {1, 2, 23}) EXPECT_EQ(StateOf(Button(k)), State::Locked) << k;
    // There is no page before the first, so the button is disabled instead of showing a message.
    EXPECT_FALSE(Menu().BackPage->Interactable);
    // The room is not passed: its character is a silhouette under the question mark.
    ASSERT_NE(Character(), nullptr);
    EXPECT_EQ(Character()->Color, Palette::Silhouette);
    EXPECT_TRUE(Shown(Menu().QuestionMarkObj));

    Tap("Canvas/LevelMenu/Back");
    EXPECT_TRUE(Shown(MenuScene::Instance()->MainMenuObject));
    EXPECT_FALSE(Menu().Owner().ActiveSelf());
}

TEST_F(MenuSceneTest, ProgressMadeShowsOnReturnAndTheTargetOpensTheLevelMenu) {
    Boot();
    // The current level is now index 25, which is page 1 and the second button there. Button 0 on
    // that page stands for index 24 and so shows 25.
    MarkDone(24);
    ReopenMenu("LevelMenu");
    ASSERT_TRUE(Menu().Owner().ActiveSelf());
    EXPECT_FALSE(Shown(MenuScene::Instance()->MainMenuObject));
    EXPECT_EQ(Menu().CurrentPage, 1) << "level 26 is next";
    EXPECT_EQ(StateOf(Button(0)), State::Done);
    EXPECT_EQ(Button(0).LevelNumber->GetText(), "25");
    EXPECT_EQ(StateOf(Button(1)), State::Open);
    EXPECT_EQ(StateOf(Button(2)), State::Locked);
    EXPECT_TRUE(Shown(Menu().QuestionMarkObj));

    Tap("Canvas/LevelMenu/BackPage");
    EXPECT_EQ(Menu().CurrentPage, 0);
    // Room 1 lies wholly below the current level, so all its buttons carry a tick.
    for (int k = 0; k < 24; ++k) EXPECT_EQ(StateOf(Button(k)), State::Done) << k;
    ASSERT_NE(Character(), nullptr);
    EXPECT_EQ(Character()->Color, Palette::AsDrawn) << "room 1 is passed";
    EXPECT_FALSE(Shown(Menu().QuestionMarkObj));

    ReopenMenu("MainMenu");
    EXPECT_TRUE(Shown(MenuScene::Instance()->MainMenuObject));
}

// Two limits stop the next button. Before the end it is the current level's page, with a message
// to finish the levels first; after the last level it is the last page, with another message.
TEST_F(MenuSceneTest, PagingForwardStopsAtTheCurrentLevelsPageWithAMessage) {
    Boot();
    Tap("Canvas/MainMenu/Levels");
    Tap("Canvas/LevelMenu/NextPage");
    EXPECT_EQ(Menu().CurrentPage, 0);
    EXPECT_TRUE(MessageBox::Instance()->IsShown());
    const std::string mustFinish = MessageText();
    // Two line breaks separate three lines. The message at the end of the game has none, which
    // tells the two apart without fixing their wording.
    EXPECT_EQ(std::count(mustFinish.begin(), mustFinish.end(), '\n'), 2) << "three lines";
    // Closed here, so that the message seen later is a new one and not this one still open.
    MessageBox::Instance()->OnClickOk();

    // Every level done: the last page, nothing locked, every character uncovered; beyond it, new levels soon.
    MarkDone(47);
    ReopenMenu("LevelMenu");
    EXPECT_EQ(Menu().CurrentPage, 1);
    for (int k = 0; k < 24; ++k) EXPECT_NE(StateOf(Button(k)), State::Locked) << k;
    EXPECT_FALSE(Shown(Menu().QuestionMarkObj));
    Tap("Canvas/LevelMenu/NextPage");
    EXPECT_EQ(Menu().CurrentPage, 1);
    EXPECT_TRUE(MessageBox::Instance()->IsShown());
    EXPECT_NE(MessageText(), mustFinish);
    EXPECT_EQ(MessageText().find('\n'), std::string::npos);
}

TEST_F(MenuSceneTest, ButtonsAreRevealedOneAfterAnotherAndOnlyTheNewestPagesAre) {
    Boot();
    MarkDone(30);
    ReopenMenu("MainMenu");
    // The level menu is opened by a direct call and not by Tap, which would let a whole second
    // pass and the reveal finish.
    MenuScene::Instance()->GoToLevels();
    game->Frames(3);
    EXPECT_GT(ShownButtons(), 0);
    EXPECT_LT(ShownButtons(), 10) << "0.02 s apart";

    // Turned back mid-reveal: page 0's buttons are revealed from the start, page 1's never finish.
    MenuScene::Instance()->Menu->OnClickBackPage();
    // Turning the page hides the buttons and shows the first one at once, before another frame has
    // run.
    EXPECT_EQ(ShownButtons(), 1);
    EXPECT_EQ(Button(0).currentIndex, 0);
    game->Seconds(1);
    EXPECT_EQ(ShownButtons(), 24);
    // An index of 24 or more would mean that the abandoned reveal of page 1 was still filling
    // buttons.
    for (int k = 0; k < 24; ++k) EXPECT_EQ(Button(k).currentIndex, k);
}

// Room 2 has 23 levels left, so the last of the 24 buttons stays hidden. Without a character there
// is nothing to cover, so the question mark is hidden too.
TEST_F(MenuSceneTest, AShortLevelListGivesFewerButtonsAndARoomWithoutCharacterNone) {
    LevelsDatabase database = MakeDatabase(2);
    database.RoomsLevels[1].Levels[5].NotAvailble = true;
    auto story = MakeStory(2);
    story[1].RoomAvatar = {};
    WriteContent(database, 2);
    // Must follow WriteContent, which writes the standard story and would replace this one.
    content.WriteStory(story);
    Boot();
    // Solving all of room 1 makes index 24 the current level, so the menu opens on the page under
    // test.
    MarkDone(23);
    ReopenMenu("LevelMenu");
    EXPECT_EQ(Menu().CurrentPage, 1);
    EXPECT_EQ(ShownButtons(), 23);
    EXPECT_FALSE(Button(23).Owner().ActiveSelf());
    EXPECT_EQ(Menu().CurrentAvatar, nullptr);
    EXPECT_FALSE(Shown(Menu().QuestionMarkObj));
}

TEST_F(MenuSceneTest, AnOpenButtonPlaysItsLevelAndALockedOneDoesNothingWhateverItsSignShows) {
    Boot();
    // Level 3 is now the current one, so 5 is locked, and 1 is solved but can still be played
    // again.
    MarkDone(2);
    Tap("Canvas/MainMenu/Levels");
    // The lock sign hidden by hand does not open a locked level: the database decides.
    Button(5).LockObj->SetActive(false);
    Button(5).OnClick();
    game->Seconds(1);
    EXPECT_EQ(Loaded(), "Menu");

    Button(1).OnClick();
    game->Seconds(1);
    EXPECT_EQ(Loaded(), "GamePlay");
    EXPECT_EQ(MainManager::Instance()->PlayedLevelIndex(), 1);
    EXPECT_FALSE(MainManager::Instance()->isEydLevel);
}

TEST_F(MenuSceneTest, WithEveryLevelDoneATapOnTheMainMenuOpensTheLevelMenu) {
    Boot();
    MarkDone(47);
    // The tap lands on the main menu itself, not on one of its buttons. That plays the current
    // level, and with none left the level menu opens instead.
    Tap("Canvas/MainMenu");
    EXPECT_EQ(Loaded(), "Menu");
    EXPECT_TRUE(Menu().Owner().ActiveSelf());
    EXPECT_EQ(Menu().CurrentPage, 1);
}

// The first tap shows the tutorial, and the level starts from there. After a win the same day
// brings the notice, and the next day the following level starts directly.
TEST_F(MenuSceneTest, TheHolidayButtonExplainsFirstThenPlaysAndTheNextLevelWaitsForTomorrow) {
    // The clock is set before the menu opens, so that the holiday levels see this day from the
    // start.
    Boot([this] { game->world.Device().SetNow({2025, 3, 20, 10, 0, 0, 0, 0}); });
    MenuScene& scene = *MenuScene::Instance();
    Tap("Canvas/MainMenu/EydLevels");
    EXPECT_EQ(Loaded(), "Menu");
    EXPECT_TRUE(Shown(scene.EydiLevelToturialObj));
    Tap("Canvas/EydTutorial/Card/Play");
    EXPECT_EQ(Loaded(), "GamePlay");
    EXPECT_TRUE(MainManager::Instance()->isEydLevel);
    EXPECT_EQ(MainManager::Instance()->PlayedLevelIndex(), 0);

    EydLevels::Instance()->EndLevel();  // won, as the gameplay scene reports it
    ReopenMenu("MainMenu");
    Tap("Canvas/MainMenu/EydLevels");
    EXPECT_EQ(Loaded(), "Menu");
    EXPECT_TRUE(Shown(MenuScene::Instance()->EydiLevelNotAvailbleObj));
    EXPECT_FALSE(Shown(MenuScene::Instance()->EydiLevelToturialObj));
    Tap("Canvas/EydNotAvailable/Card/Ok");
    EXPECT_FALSE(Shown(MenuScene::Instance()->EydiLevelNotAvailbleObj));

    // Moving the date is enough to open the next level; the menu is not loaded again.
    game->world.Device().SetNow({2025, 3, 21, 10, 0, 0, 0, 0});
    Tap("Canvas/MainMenu/EydLevels");
    EXPECT_EQ(Loaded(), "GamePlay") << "no tutorial the second time";
    EXPECT_EQ(MainManager::Instance()->PlayedLevelIndex(), 1);
}

TEST_F(MenuSceneTest, WithEveryHolidayLevelWonTheHolidayButtonIsGoneFromTheStart) {
    // Stored before the menu opens, because the button must already be missing when the menu first
    // appears.
    Boot([this] { game->world.Prefs().SetInt("LastNumberIndex", 3); });
    EXPECT_FALSE(Shown(MenuScene::Instance()->EydLevelsButtonObj));
}

TEST_F(MenuSceneTest, TheGiftBadgeFollowsTheGiftWindowAndItsButtonOpensIt) {
    // The shipped gifts, whose pictures this folder does not have (logged, drawn plain).
    std::ifstream gifts(std::string(OTAGH_DEFAULT_CONTENT_DIR) + "/DataBases/Gifts.json");
    content.Write("DataBases/Gifts.json", std::string(std::istreambuf_iterator<char>(gifts), {}));
    Boot([this] { game->world.Device().SetNow({2025, 3, 20, 10, 0, 0, 0, 0}); });
    MenuScene& scene = *MenuScene::Instance();
    EXPECT_TRUE(Shown(scene.NewEydiObj)) << "a new player has a gift waiting";
    Tap("Canvas/MainMenu/Eydi");
    EXPECT_TRUE(game->Shown("Canvas/Gifts/Root"));

    // Today's gift taken: the badge goes at the next frame.
    game->world.Prefs().SetInt("zembroteidilastyear", 7);
    // 20 March is day 79 of 2025, counting 1 January as day 1: 31 + 28 + 20.
    game->world.Prefs().SetInt("zembroteidilastday", 79);
    game->Frames(1);
    EXPECT_FALSE(Shown(scene.NewEydiObj));
    // One day later the stored day is no longer today. The badge returns after a single frame, so
    // it follows the clock while the menu stays open.
    game->world.Device().ShiftNow(std::chrono::hours(24));
    game->Frames(1);
    EXPECT_TRUE(Shown(scene.NewEydiObj));
}

// The first tap offers the reward in a message, and OK pays it, stores that it was used, stops the
// pulse and opens the link. Each button has its own stored flag, so paying one leaves the other
// waiting.
TEST_F(MenuSceneTest, ASocialButtonPaysOnceOnOkAndAfterwardsOnlyOpensItsLink) {
    Boot();
    UI_MainMenu& menu = *game->Find("Canvas/MainMenu")->GetComponent<UI_MainMenu>();
    engine::Prefs& store = game->world.Prefs();
    // The address is not really opened here; the log line is the sign that the game asked for it.
    const std::string opened = "Web address not opened: https://example.com/tele";
    for (auto* badge : {&menu.CoinInstagramObj, &menu.CoinTelegramObj}) EXPECT_TRUE(Shown(*badge));
    for (auto* beat : {&menu.InstagramAnimator, &menu.TelegramAnimator}) EXPECT_TRUE((*beat)->GetBool("Beat"));
    const int before = CoinSystem::Instance()->Coin();

    Tap("Canvas/MainMenu/Telegram");
    ASSERT_TRUE(MessageBox::Instance()->IsShown());
    EXPECT_NE(MessageText().find("\n"), std::string::npos);
    EXPECT_NE(MessageText().find("50"), std::string::npos) << "the reward in the message";
    EXPECT_EQ(store.GetInt("TelegramUsed", 0), 0) << "nothing is paid before OK";
    EXPECT_FALSE(Logged(opened));

    Tap("Core/Canvas/MessageBox/Panel/Card/Ok");
    EXPECT_EQ(store.GetInt("TelegramUsed", 0), 1);
    EXPECT_EQ(CoinSystem::Instance()->Coin(), before + 50);
    EXPECT_TRUE(Logged(opened));
    EXPECT_FALSE(Shown(menu.CoinTelegramObj));
    EXPECT_FALSE(menu.TelegramAnimator->GetBool("Beat"));
    EXPECT_TRUE(menu.InstagramAnimator->GetBool("Beat")) << "the other reward still waits";

    // The line from the first visit would otherwise satisfy the check below.
    engine::Log::Clear();
    Tap("Canvas/MainMenu/Telegram");
    EXPECT_FALSE(MessageBox::Instance()->IsShown());
    EXPECT_TRUE(Logged(opened));
    EXPECT_EQ(CoinSystem::Instance()->Coin(), before + 50);

    // Both paid: no badge and no pulse when the menu opens again.
    store.SetInt("InstagramUsed", 1);
    ReopenMenu("MainMenu");
    // Found again, because the reload built a new main menu and the earlier reference belongs to
    // the old scene.
    UI_MainMenu& reopened = *game->Find("Canvas/MainMenu")->GetComponent<UI_MainMenu>();
    EXPECT_FALSE(Shown(reopened.CoinInstagramObj));
    EXPECT_FALSE(Shown(reopened.CoinTelegramObj));
    EXPECT_FALSE(reopened.InstagramAnimator->GetBool("Beat"));
    EXPECT_FALSE(reopened.TelegramAnimator->GetBool("Beat"));
}
