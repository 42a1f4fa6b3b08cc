// The main manager: which level is played next, the counts reset on every start, the way to the
// video, gameplay and menu scenes, and the level-jump typing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "CoreFixtures.h"
#include "core/FieldReader.h"
#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "engine/Log.h"
#include "support/TestWorld.h"

using namespace CoreFixtures;

namespace {

// Boot writes a database to a temporary content folder, starts a world on it and adds a main
// manager with a story. The tests then call the manager directly or type keys, and read the
// outcome from the loaded scene and the manager's fields. The folder is declared before the world,
// so it is destroyed after it.
class MainManagerTest : public ::testing::Test {
protected:
    ContentFolder content;
    std::optional<TestWorld> game;
    MainManager* main = nullptr;
    LevelsDatabase* database = nullptr;

    // The database file has to be on disk before Instance reads it, and the play list must be
    // loaded before a test uses an index. The three scenes are empty: just their names matter
    // here.
    void Boot(int rooms, bool withVideos = false) {
        content.WriteDatabase(MakeDatabase(rooms));
        game.emplace(content.Root().string());
        for (const char* name : {"Menu", "GamePlay", "Video"}) game->world.Scenes().Register(name, [](engine::Scene&) {});
        engine::GameObject& core = game->world.CreateObject("Core");
        main = &core.AddComponent<MainManager>();
        auto& story = core.AddComponent<Conversation::StoryMode>();
        story.RoomStories = MakeStory(rooms, withVideos);
        database = LevelsDatabase::Instance();
        ASSERT_NE(database, nullptr);
        database->LoadLevels();
    }

    // A requested scene is loaded during a frame, so one frame runs before the name is read.
    std::string LoadedScene() {
        game->Frames(1);
        auto loaded = game->world.Scenes().LoadedScenes();
        return loaded.empty() ? "" : loaded.back()->Name();
    }

    void Press(const std::string& key) {
        game->input.PushKey(key, true);
        game->input.PushKey(key, false);
        game->Frames(2);
    }
};

// Compares the whole line, so "Current Input: 0" does not also match a longer input.
bool Logged(const std::string& text) {
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.Text == text) return true;
    return false;
}

} // namespace

TEST_F(MainManagerTest, StartingALevelResetsItsLampAndBombCounts) {
    Boot(1);
    // The counts can be set through a const reference because they are kept in the store and not
    // in the level object.
    const LevelClass& level = database->Levels[5];
    level.SetLetterLampPurchasedCount(3);
    level.SetLetterBombPurchasedCount(4);
    main->SetPlayedLevelIndex(5);
    EXPECT_EQ(level.LetterLampPurchasedCount(), 0);
    EXPECT_EQ(level.LetterBombPurchasedCount(), 0);
    EXPECT_EQ(main->GetCurrentLevel(), &database->Levels[5]);

    database->Levels[2].SetLetterLampPurchasedCount(1);
    // The same index points into two lists. For a holiday level GetCurrentLevel looks in the
    // holiday room, while the count checked below belongs to the regular list.
    main->PlayLevelEyd(2);
    EXPECT_EQ(database->Levels[2].LetterLampPurchasedCount(), 0) << "the main list's level of that index";
    EXPECT_EQ(main->GetCurrentLevel(), &database->EydRoom.Levels[2]);
    // -2 means that no level is left, so there is no current level to return.
    main->SetPlayedLevelIndex(-2);
    EXPECT_EQ(main->GetCurrentLevel(), nullptr);
}

// From 23 the next level is the first of room 2, which has a video, yet the way leads straight to
// the gameplay. From 47 nothing follows: the index stays and the menu is told to open its level
// page.
TEST_F(MainManagerTest, GoNextLevelStepsThroughRoomsAndEndsOnTheLevelMenu) {
    Boot(2, true);
    struct Case {
        int From;
        const char* Scene;
        int PlayedAfter;
        const char* Target;
    };
    for (const Case& c : {Case{0, "GamePlay", 1, ""}, Case{23, "GamePlay", 24, ""}, Case{47, "Menu", 47, "LevelMenu"}}) {
        // One manager serves all rows, so what an earlier row left behind is cleared first.
        main->MainMenuTarget.clear();
        main->isEydLevel = false;
        main->SetPlayedLevelIndex(c.From);
        main->GoNextLevel();
        EXPECT_EQ(LoadedScene(), c.Scene) << "from " << c.From;
        EXPECT_EQ(main->PlayedLevelIndex(), c.PlayedAfter) << "from " << c.From;
        EXPECT_EQ(main->MainMenuTarget, c.Target) << "from " << c.From;
        EXPECT_EQ(main->PlayVideoClip, "") << "no room video on the way forward";
    }
}

// A holiday level has no next level, so the player returns to the menu, on whichever page was set
// as the target before: none at first, then the level menu.
TEST_F(MainManagerTest, GoNextLevelFromAHolidayLevelKeepsTheMenuTarget) {
    Boot(2);
    main->PlayLevelEyd(1);
    EXPECT_EQ(LoadedScene(), "GamePlay");
    main->GoNextLevel();
    EXPECT_EQ(LoadedScene(), "Menu");
    EXPECT_EQ(main->MainMenuTarget, "");
    main->GoLevelMenu();
    main->PlayLevelEyd(1);
    main->GoNextLevel();
    EXPECT_EQ(main->MainMenuTarget, "LevelMenu");
    main->GoMainMenu();
    EXPECT_EQ(LoadedScene(), "Menu");
    EXPECT_EQ(main->MainMenuTarget, "MainMenu");
}

// The story still has room for 48 levels, but index 47 is gone from the list, so 46 must count as
// the last.
TEST_F(MainManagerTest, GoNextLevelStopsAtTheEndOfAShortenedList) {
    Boot(2);
    database->Levels.pop_back();  // as if one level were left out
    main->SetPlayedLevelIndex(46);
    main->GoNextLevel();
    EXPECT_EQ(LoadedScene(), "Menu");
    EXPECT_EQ(main->MainMenuTarget, "LevelMenu");
}

// Index 24 is the first level of room 2, so PlayLevel names the clip and stores the step into the
// gameplay as a callback. The empty video scene never calls it, so the test does.
TEST_F(MainManagerTest, ARoomsFirstLevelPassesThroughItsVideo) {
    Boot(2, true);
    main->PlayLevel(24);
    EXPECT_EQ(LoadedScene(), "Video");
    EXPECT_EQ(main->PlayVideoClip, "Video/Room2");
    ASSERT_TRUE(main->PlayVideoEnd);
    main->PlayVideoEnd();
    EXPECT_EQ(LoadedScene(), "GamePlay");

    // Index 25 is inside the room, so the clip left from the last call must be cleared.
    main->PlayLevel(25);
    EXPECT_EQ(main->PlayVideoClip, "");
    EXPECT_EQ(LoadedScene(), "GamePlay");
    EXPECT_EQ(main->PlayedLevelIndex(), 25);
}

// With 6 solved, level 7 is played. Once the last level is solved, -2 is stored as the played
// index and the menu is loaded.
TEST_F(MainManagerTest, PlayCurrentLevelPlaysTheNextUnsolvedOrStaysOnTheMenu) {
    Boot(1);
    database->Levels[6].SetIsDone(true);
    main->PlayCurrentLevel();
    EXPECT_EQ(LoadedScene(), "GamePlay");
    EXPECT_EQ(main->PlayedLevelIndex(), 7);
    EXPECT_FALSE(main->isEydLevel);

    database->Levels[23].SetIsDone(true);
    main->PlayCurrentLevel();
    EXPECT_EQ(main->PlayedLevelIndex(), -2);
    EXPECT_EQ(LoadedScene(), "Menu");
}

// The c key switches the mode, digits build up a number and v jumps to it. Players count from 1,
// so 12 leads to index 11.
TEST_F(MainManagerTest, LevelJumpTypesAOneBasedNumber) {
    Boot(1);
    main->SetPlayedLevelIndex(3);
    for (const char* key : {"c", "1", "2", "v"}) Press(key);
    EXPECT_EQ(main->PlayedLevelIndex(), 11);
    EXPECT_EQ(LoadedScene(), "GamePlay");
    EXPECT_TRUE(Logged("Debug Mode: True"));
    EXPECT_TRUE(Logged("Current Input: 12::::12"));

    Press("c");
    EXPECT_TRUE(Logged("Debug Mode: False"));
    EXPECT_FALSE(main->isDebugLevelMode);
    // Deleting the one digit leaves an empty text, which reads as 0 and gives index -1.
    for (const char* key : {"c", "1", "backspace", "v"}) Press(key);
    EXPECT_TRUE(Logged("Current Input: 0"));
    EXPECT_EQ(main->PlayedLevelIndex(), 11) << "index -1 is ignored";

    for (const char* key : {"2", "5", "v"}) Press(key);
    EXPECT_EQ(main->PlayedLevelIndex(), 11) << "level 25 is outside one room";
    // The mode is still on after a jump, so c is not pressed again. Three backspaces for two
    // digits also meet an empty text, which must do no harm. 24 is the last level of the room,
    // index 23.
    for (const char* key : {"backspace", "backspace", "backspace", "2", "4", "v"}) Press(key);
    EXPECT_EQ(main->PlayedLevelIndex(), 23);
}

// Without c before them, the digits must neither collect in the text nor move the played index.
TEST_F(MainManagerTest, DigitsAreIgnoredOutsideTheJumpMode) {
    Boot(1);
    for (const char* key : {"1", "2", "v"}) Press(key);
    EXPECT_EQ(main->PlayedLevelIndex(), 0);
    EXPECT_EQ(main->debugModeLevelString, "");
}

TEST_F(MainManagerTest, PricesAreReadFromTheSettings) {
    Boot(1);
    FieldReader reader;
    // One negative price is reported by its name, and the other prices are still taken over.
    main->ReadSettings(nlohmann::json::parse(R"({"EydLevelsWinCoin": 40, "WinCoinValue": 25, "Hint2Coin": 60,
        "LampCoin": 30, "BombCoin": 50, "VideoAdCoin": -20})"), reader);
    EXPECT_EQ(main->WinCoin(), 50);
    EXPECT_EQ(main->BombCoin, 50);
    EXPECT_THAT(reader.Problems(), ::testing::ElementsAre("VideoAdCoin: must not be negative"));
    EXPECT_FALSE(main->PlayersLevelInfoToturailed());
    main->SetPlayersLevelInfoToturailed(true);
    EXPECT_EQ(game->world.Prefs().GetInt("-PlayersLevelInfoToturailed"), 1);
}
