// The registered top-level scenes: boot to the main menu, a tap to the played level (through the
// room's film when it has one), and a boot that stops on content it cannot read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "CoreFixtures.h"
#include "core/Core.h"
#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "core/SceneController.h"
#include "core/Scenes.h"
#include "economy/CoinSystem.h"
#include "economy/CoinSystemBoard.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/Video.h"
#include "menus/VideoPlayerSystem.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"
#include "text/components/LanguageHandler.h"
#include "text/components/PersianLang.h"

using namespace CoreFixtures;
using ::testing::HasSubstr;

namespace {

// The fixture writes the content in SetUp but builds the world only in Boot, so a test can change
// the files in between. Tests that boot several times call SetUp or TearDown themselves.
class GameScenesTest : public ::testing::Test {
protected:
    ContentFolder content;
    std::optional<TestWorld> game;  // a fresh one at each boot

    void SetUp() override {
        content.WriteDatabase(MakeDatabase(1));
        content.WriteStory(MakeStory(1));
        content.Write("Settings/Economy.json", EconomyJson);
    }
    void TearDown() override { game.reset(); }

    // Starts a new world over the current content and gives the Core scene a second, enough to
    // reach the menu when the content can be read. The GamePlay registration has to follow
    // RegisterGameScenes, because it takes the place of the real scene of that name.
    void Boot() {
        game.emplace(content.Root().string());
        RegisterGameScenes(game->world);
        // The level itself is the gameplay tests' business: here the scene only reports itself.
        game->world.Scenes().Register("GamePlay", [](engine::Scene& scene) {
            scene.CreateObject("GamePlay").AddComponent<SceneController>().MyScene = SceneEnum::GamePlay;
        });
        game->world.Scenes().LoadScene("Core");
        game->Seconds(1);
    }
    std::string Loaded() { return game->LastLoadedScene(); }
    // The press and the release, then that much more time.
    void Tap(const std::string& path, float thenSeconds = 1) {
        // The default second covers the change of scene after a tap. Tests that look at a state
        // which soon passes give a shorter time.
        game->Press(path);
        game->Seconds(thenSeconds);
    }
    // A null object counts as not shown, and so does an active object under an inactive parent.
    bool Shown(engine::GameObject* object) const { return object && object->ActiveInHierarchy(); }
    // Searches the whole log for a part of a line, so a test clears the log first when an older
    // line could match.
    static bool Logged(const std::string& part) {
        auto lines = engine::Log::Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.Text.find(part) != std::string::npos; });
    }

    // Room 1 starts with this clip; the 2-second test film and a broken one are in the folder.
    void GiveRoomAFilm(const std::string& clip) {
        // Replaces the story written by SetUp, so it has to run before Boot reads it. The clip is
        // named without its extension, as in "Videos/Halves" for Halves.webm.
        auto story = MakeStory(1);
        story[0].StartClip = clip;
        content.WriteStory(story);
        // copy_file does not create missing folders. It also fails when the target exists, so this
        // helper can run only once in a test.
        std::filesystem::create_directories(content.Root() / "Videos");
        std::filesystem::copy_file(std::string(OTAGH_TEST_DATA_DIR) + "/video/Halves.webm", content.Root() / "Videos/Halves.webm");
        content.Write("Videos/Broken.webm", "no film in here");
    }
};

} // namespace

TEST_F(GameScenesTest, ATapOnTheMainMenuPlaysTheCurrentLevel) {
    Boot();
    ASSERT_EQ(Loaded(), "Menu");
    EXPECT_EQ(MainManager::Instance()->WinCoin(), 50);
    EXPECT_FALSE(Core::Instance()->PleaseWaitObj->ActiveSelf());

    Tap("Canvas/MainMenu");
    EXPECT_EQ(Loaded(), "GamePlay");
    EXPECT_EQ(Scenes::CurrentScene(), SceneEnum::GamePlay);
    EXPECT_EQ(MainManager::Instance()->PlayedLevelIndex(), 0);
    EXPECT_EQ(MainManager::Instance()->GetCurrentLevel()->Name, "r1l0");
}

TEST_F(GameScenesTest, EverySceneOfTheEnumerationIsRegistered) {
    // Boot is not used here, because its own GamePlay registration would hide a missing one.
    game.emplace(content.Root().string());
    RegisterGameScenes(game->world);
    for (SceneEnum scene : {SceneEnum::Core, SceneEnum::Menu, SceneEnum::GamePlay, SceneEnum::Video})
        EXPECT_TRUE(game->world.Scenes().Exists(Scenes::GetSceneName(scene))) << Scenes::GetSceneName(scene);
}

// The language lives on the core object: its first start stores the default.
TEST_F(GameScenesTest, TheBootStoresTheLanguageAndKeepsTheSharedPersianConverter) {
    Boot();
    ASSERT_NE(LanguageHandler::Instance(), nullptr);
    ASSERT_NE(PersianLang::Instance(), nullptr);
    EXPECT_EQ(game->world.Prefs().GetInt("Languege", -1), 0) << "Persian";
    EXPECT_TRUE(LanguageHandler::Instance()->FirstTimeInitLanguage);
    // Four letters become three glyphs in reverse order: the final letter comes first, the middle
    // two join into one ligature, and the first letter comes last in its initial form.
    EXPECT_EQ(PersianLang::Instance()->GetText("سلام"), "ﻡﻼﺳ");
}

TEST_F(GameScenesTest, WhenEveryLevelIsDoneATapOnTheMainMenuStaysInTheMenu) {
    Boot();
    // Marking the last of the 24 levels is enough for the menu to find nothing left to play,
    // though the 23 before it stay unmarked.
    LevelsDatabase::Instance()->Levels[23].SetIsDone(true);
    Tap("Canvas/MainMenu");
    EXPECT_EQ(Loaded(), "Menu");
    EXPECT_EQ(MainManager::Instance()->PlayedLevelIndex(), 0);
}

TEST_F(GameScenesTest, ABootThatCannotReadItsContentSaysWhyAndQuits) {
    struct Case {
        const char* Name;
        const char* File;
        const char* Text;  // null: the file is removed
        const char* Expected;
    };
    // The column can be counted in the text: the brace is 1, the quoted name 2 to 10, the colon
    // 11, the space 12, and the closing brace, where a value was expected, 13.
    for (const Case& c : {Case{"no database", "DataBases/Levels.json", nullptr, "The level database cannot be loaded"},
                          Case{"malformed database", "DataBases/Levels.json", "{\"IsDebug\": }", "line 1, column 13"},
                          Case{"story of the wrong shape", "Story/StoryMode.json", "{\"RoomStories\": 3}",
                               "Story/StoryMode.json: RoomStories: expected an array"},
                          Case{"settings missing", "Settings/Economy.json", nullptr, "Settings/Economy"}}) {
        // Restores all three files, so each pass has only its own damage.
        SetUp();
        if (c.Text) {
            content.Write(c.File, c.Text);
        } else {
            std::filesystem::remove(content.Root() / c.File);
        }
        Boot();
        // Quitting is only requested, so the world still exists and the message on the waiting
        // panel can be read below.
        EXPECT_TRUE(game->world.QuitRequested()) << c.Name;
        EXPECT_EQ(game->world.ExitCode(), 1) << c.Name;
        EXPECT_NE(Loaded(), "Menu") << c.Name << ": no scene opens";
        EXPECT_TRUE(Core::Instance()->PleaseWaitObj->ActiveSelf()) << c.Name;
        ASSERT_NE(Core::Instance()->PleaseWaitText, nullptr);
        EXPECT_THAT(Core::Instance()->PleaseWaitText->GetText(), HasSubstr(c.Expected)) << c.Name;
        TearDown();
    }
}

TEST_F(GameScenesTest, ARoomsFilmPlaysBeforeItsFirstLevelWhichFollowsTheFilmsEnd) {
    GiveRoomAFilm("Videos/Halves");
    Boot();
    Tap("Canvas/MainMenu");
    ASSERT_EQ(Loaded(), "Video");
    VideoPlayerSystem* system = VideoPlayerSystem::Instance();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->IsActive);
    EXPECT_TRUE(system->MyPlayer->IsPlaying());
    EXPECT_TRUE(Shown(system->MyCameraObj.Get()));
    EXPECT_TRUE(Shown(system->SkipScreen.Get()));
    EXPECT_FALSE(Shown(system->SkipObject.Get()));
    EXPECT_TRUE(system->MyAudioSource->IsPlaying()) << "the film's sound";
    ASSERT_TRUE(CoinSystem::Instance() && CoinSystem::Instance()->CoinBoard);
    // The pointer is used again after the level has loaded, which relies on the coin board
    // outliving the Video scene.
    engine::GameObject* board = &CoinSystem::Instance()->CoinBoard->Owner();
    EXPECT_FALSE(board->ActiveSelf()) << "nothing over the film";

    // This is 2.2 seconds after the tap, but the film starts only once its scene has opened, so
    // its 2 seconds are not yet over. At 3.7 seconds both the film and the change to the level
    // are.
    game->Seconds(1.2f);
    EXPECT_EQ(Loaded(), "Video") << "the film runs its 2 seconds";
    game->Seconds(1.5f);
    EXPECT_EQ(Loaded(), "GamePlay");
    EXPECT_TRUE(board->ActiveSelf()) << "the coin board is back";
    EXPECT_EQ(MainManager::Instance()->PlayedLevelIndex(), 0);
    // The clip and its continuation are both cleared once used. Left in place, they would still be
    // there when the Video scene next opens.
    EXPECT_EQ(MainManager::Instance()->PlayVideoClip, "");
    EXPECT_FALSE(MainManager::Instance()->PlayVideoEnd);
}

TEST_F(GameScenesTest, ATapOnTheFilmRevealsTheSkipButtonWhichGoesStraightToTheLevel) {
    GiveRoomAFilm("Videos/Halves");
    Boot();
    Tap("Canvas/MainMenu", 0.9f);
    ASSERT_EQ(Loaded(), "Video");
    VideoPlayerSystem* system = VideoPlayerSystem::Instance();
    engine::Log::Clear();
    // The short wait leaves the film well before its end, so it is the tap that has to keep it
    // going, not a restart.
    Tap("Canvas/SkipScreen", 0.1f);
    EXPECT_TRUE(Logged("OnClickSkipScreen"));
    EXPECT_TRUE(Shown(system->SkipObject.Get()));
    EXPECT_TRUE(system->IsActive) << "the film goes on";

    // Only 0.05 seconds pass, so that the stopped player is inspected while the Video scene still
    // exists. The level follows in the 0.8 seconds after.
    Tap("Canvas/SkipScreen/Skip", 0.05f);
    EXPECT_FALSE(system->IsActive);
    EXPECT_FALSE(Shown(system->MyCameraObj.Get()));
    EXPECT_FALSE(system->MyAudioSource->IsPlaying());
    game->Seconds(0.8f);
    EXPECT_EQ(Loaded(), "GamePlay");
}

TEST_F(GameScenesTest, AFilmThatDoesNotDecodeCountsAsNoneAndTheLevelFollowsAfterASecond) {
    GiveRoomAFilm("Videos/Broken");
    Boot();
    engine::Log::Clear();
    Tap("Canvas/MainMenu", 0.5f);
    ASSERT_EQ(Loaded(), "Video");
    EXPECT_FALSE(VideoPlayerSystem::Instance()->IsActive);
    EXPECT_TRUE(Logged("Videos/Broken does not play"));
    // 0.9 seconds after the tap the one-second wait cannot be over, even if it were counted from
    // the tap itself. At 1.9 seconds the level has opened.
    game->Seconds(0.4f);
    EXPECT_EQ(Loaded(), "Video");
    game->Seconds(1);
    EXPECT_EQ(Loaded(), "GamePlay");
}

TEST_F(GameScenesTest, AFilmWithoutAContinuationEndsOnTheMainMenu) {
    GiveRoomAFilm("Videos/Halves");
    Boot();
    MainManager* main = MainManager::Instance();
    // Any value other than "MainMenu" will do: it shows at the end that the fallback sets the
    // target itself.
    main->MainMenuTarget = "LevelMenu";
    // Sets the clip and loads the scene directly instead of calling PlayVideo, which would supply
    // a continuation.
    main->PlayVideoClip = "Videos/Halves";
    Scenes::Load(SceneEnum::Video, true);
    game->Seconds(1);
    ASSERT_EQ(Loaded(), "Video");
    engine::Log::Clear();
    game->Seconds(2);
    EXPECT_TRUE(Logged("no continuation"));
    game->Seconds(1);
    EXPECT_EQ(Loaded(), "Menu");
    EXPECT_EQ(main->MainMenuTarget, "MainMenu");
}

TEST_F(GameScenesTest, AContinuationMayPlayAnotherFilm) {
    GiveRoomAFilm("Videos/Halves");
    Boot();
    MainManager* main = MainManager::Instance();
    int films = 0;
    main->PlayVideo("Videos/Halves", [&] {
        ++films;
        // This call is made while the first film's continuation is running, so the clean-up after
        // that film must not wipe the clip and continuation set here.
        main->PlayVideo("Videos/Halves", [&] {
            ++films;
            Scenes::Load(SceneEnum::GamePlay, true);
        });
    });
    // Three seconds cover the first film and the start of the second, but not its end. The 2.5
    // seconds below finish it.
    game->Seconds(3);
    EXPECT_EQ(films, 1);
    ASSERT_EQ(Loaded(), "Video");
    EXPECT_TRUE(VideoPlayerSystem::Instance()->IsActive) << "the second film plays";
    game->Seconds(2.5f);
    EXPECT_EQ(films, 2);
    EXPECT_EQ(Loaded(), "GamePlay");
}

TEST_F(GameScenesTest, AnEndScheduledForASkippedFilmDoesNotCutTheNext) {
    GiveRoomAFilm("Videos/Halves");
    Boot();
    // Opens the Video scene only to get a live player. The films under test are then started on
    // the player itself, with continuations that only count, so no scene change ends the test
    // early.
    MainManager::Instance()->PlayVideo("Videos/Halves", [] {});
    game->Seconds(1);
    ASSERT_EQ(Loaded(), "Video");
    VideoPlayerSystem& system = *VideoPlayerSystem::Instance();
    auto clip = engine::LoadVideoClip(game->world, "Videos/Halves");
    int firstEnds = 0, secondEnds = 0;
    system.PlayVideo(clip, true, [&] { ++firstEnds; });
    game->Seconds(0.5f);
    system.OnClickSkipButton();
    // The second press finds the film already ended and must not run its continuation again.
    system.OnClickSkipButton();
    EXPECT_EQ(firstEnds, 1);
    system.PlayVideo(clip, true, [&] { ++secondEnds; });
    // The first film would have ended 2 seconds after its start. It is now 0.5 + 1.8 = 2.3 seconds
    // since then, while the second film is only at 1.8, so an end left over from the first would
    // show here.
    game->Seconds(1.8f);  // past the first film's end
    EXPECT_TRUE(system.IsActive);
    EXPECT_EQ(secondEnds, 0);
    // Takes the second film to 2.2 seconds, past its own end.
    game->Seconds(0.4f);
    EXPECT_FALSE(system.IsActive);
    EXPECT_EQ(firstEnds, 1);
    EXPECT_EQ(secondEnds, 1);
}

TEST_F(GameScenesTest, TheFirstFrameShowsNoPageThatWaitsToBeOpened) {
    game.emplace(content.Root().string());
    RegisterGameScenes(game->world);
    game->world.Scenes().LoadScene("Core");
    // Boot would run a whole second, in which a page wrongly shown at first could already have
    // closed. A single frame catches it.
    game->Frames(1);
    EXPECT_FALSE(game->Shown("Core/Canvas/MessageBox/Panel"));
}

TEST_F(GameScenesTest, AFilmSkippedInAnyOfItsFirstFramesGoesOnToTheLevel) {
    GiveRoomAFilm("Videos/Halves");
    // From the frame the film starts, behind the black page still going, to after the fade back.
    for (int frame : {0, 1, 2, 5, 10, 20, 21, 22, 30}) {
        SCOPED_TRACE("skipped at the film's frame " + std::to_string(frame));
        Boot();
        // Tap would let a second pass and miss the first frames of the film.
        game->Press("Canvas/MainMenu");
        // Steps one frame at a time until the film is active, so frame 0 is the first on which
        // that is seen. The player is null until the Video scene opens, and the limit of 120
        // frames keeps a film that never starts from hanging the test.
        for (int i = 0; i < 120 && !(VideoPlayerSystem::Instance() && VideoPlayerSystem::Instance()->IsActive); ++i)
            game->Frames(1);
        ASSERT_EQ(Loaded(), "Video");
        game->Frames(frame);
        VideoPlayerSystem::Instance()->OnClickSkipButton();
        game->Seconds(1.5f);
        EXPECT_EQ(Loaded(), "GamePlay");
        EXPECT_EQ(Scenes::CurrentScene(), SceneEnum::GamePlay);
        // Ends this world before the next pass boots another. The content folder stays, so the
        // film need not be set up again.
        TearDown();
    }
}
