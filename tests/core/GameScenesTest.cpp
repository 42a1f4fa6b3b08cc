// The registered top-level scenes: boot to the title screen, a tap to the played level, and a boot
// that stops on content it cannot read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "core/Core.h"
#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "core/SceneController.h"
#include "core/Scenes.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "scenes/GameScenes.h"

using namespace CoreFixtures;
using ::testing::HasSubstr;

namespace {

class GameScenesTest : public ::testing::Test {
protected:
    ContentFolder content;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        content.WriteDatabase(MakeDatabase(1));
        content.WriteStory(MakeStory(1));
        content.Write("Settings/Economy.json", EconomyJson);
    }
    void TearDown() override {
        world.reset();
        LevelsDatabase::Unload();
        Scenes::Reset();
    }

    void Boot() {
        engine::WorldSettings settings;
        settings.ContentRoot = content.Root().string();
        world = std::make_unique<engine::World>(settings);
        world->AddModule<engine::Display>(*world);
        world->AddModule<engine::Input>(*world);
        RegisterGameScenes(*world);
        // The level itself is the gameplay tests' business: here the scene only reports itself.
        world->Scenes().Register("GamePlay", [](engine::Scene& scene) {
            scene.CreateObject("GamePlay").AddComponent<SceneController>().MyScene = SceneEnum::GamePlay;
        });
        world->Scenes().LoadScene("Core");
        Seconds(1);
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !world->QuitRequested(); ++i) world->TickFixed();
    }
    std::string Loaded() const {
        auto scenes = world->Scenes().LoadedScenes();
        return scenes.empty() ? "" : scenes.back()->Name();
    }
    void Tap(const std::string& path) {
        ASSERT_EQ(engine::PressButtonAt(*world, path), "");
        Seconds(1);
    }
};

} // namespace

TEST_F(GameScenesTest, ATapOnTheTitleScreenPlaysTheCurrentLevel) {
    Boot();
    ASSERT_EQ(Loaded(), "Menu");
    EXPECT_EQ(MainManager::Instance()->WinCoin(), 50);
    EXPECT_FALSE(Core::Instance()->PleaseWaitObj->ActiveSelf());

    Tap("Canvas/TitleScreen");
    EXPECT_EQ(Loaded(), "GamePlay");
    EXPECT_EQ(Scenes::CurrentScene(), SceneEnum::GamePlay);
    EXPECT_EQ(MainManager::Instance()->PlayedLevelIndex(), 0);
    EXPECT_EQ(MainManager::Instance()->GetCurrentLevel()->Name, "r1l0");
}

TEST_F(GameScenesTest, WhenEveryLevelIsDoneTheTitleScreenStays) {
    Boot();
    LevelsDatabase::Instance()->Levels[23].SetIsDone(true);
    Tap("Canvas/TitleScreen");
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
    for (const Case& c : {Case{"no database", "DataBases/Levels.json", nullptr, "The level database cannot be loaded"},
                          Case{"malformed database", "DataBases/Levels.json", "{\"IsDebug\": }", "line 1, column 13"},
                          Case{"story of the wrong shape", "Story/StoryMode.json", "{\"RoomStories\": 3}",
                               "Story/StoryMode.json: RoomStories: expected an array"},
                          Case{"settings missing", "Settings/Economy.json", nullptr, "Settings/Economy"}}) {
        SetUp();
        if (c.Text) {
            content.Write(c.File, c.Text);
        } else {
            std::filesystem::remove(content.Root() / c.File);
        }
        Boot();
        EXPECT_TRUE(world->QuitRequested()) << c.Name;
        EXPECT_EQ(world->ExitCode(), 1) << c.Name;
        EXPECT_NE(Loaded(), "Menu") << c.Name << ": no scene opens";
        EXPECT_TRUE(Core::Instance()->PleaseWaitObj->ActiveSelf()) << c.Name;
        ASSERT_NE(Core::Instance()->PleaseWaitText, nullptr);
        EXPECT_THAT(Core::Instance()->PleaseWaitText->GetText(), HasSubstr(c.Expected)) << c.Name;
        TearDown();
    }
}
