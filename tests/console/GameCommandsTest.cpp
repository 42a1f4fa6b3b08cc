/*
 * Runs console command lines against the booted game and compares both the reply and what changed
 * in the game. An empty reply means that the command was accepted, and any other text is the
 * reason it was not. Commands that start a scene or a conversation only begin it, so those tests
 * run frames before they look at the result.
 */
#include <gtest/gtest.h>

#include "console/GameCommands.h"
#include "core/Development.h"
#include "core/MainManager.h"
#include "core/Scenes.h"
#include "economy/CoinSystem.h"
#include "engine/Log.h"
#include "scenes/GameScenes.h"
#include "story/ConversationSystem.h"
#include "support/TestWorld.h"

namespace {

// The booted game, its lines on the world's table as the game's main puts them.
class GameCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterGameScenes(w.world);
        AddGameCommands(w.world);
        w.world.Scenes().LoadScene("Core");
        // Boots through the Core scene until the menu is reached. The limit of 600 frames makes a
        // boot that hangs fail at the assertion below instead of looping for ever.
        for (int i = 0; i < 600 && Scenes::CurrentScene() != SceneEnum::Menu; ++i) w.Frames(1);
        ASSERT_EQ(Scenes::CurrentScene(), SceneEnum::Menu);
        w.Seconds(1);  // the fade back in
    }
    std::string Run(const std::string& line) { return w.world.Commands().RunLine(line); }

    TestWorld w;
};

TEST_F(GameCommandsTest, LevelPlaysTheNumberedLevelLikeTheTestersJump) {
    ASSERT_EQ(Run("level 3"), "");
    for (int i = 0; i < 600 && Scenes::CurrentScene() != SceneEnum::GamePlay; ++i) w.Frames(1);
    EXPECT_EQ(Scenes::CurrentScene(), SceneEnum::GamePlay);
    // Commands count levels from 1 and the game from 0, so level 3 is index 2.
    EXPECT_EQ(MainManager::Instance()->PlayedLevelIndex(), 2);

    // A line of the wrong form gets the usage text, while a well-formed number without a level is
    // named in the reply.
    for (const char* wrong : {"level", "level x", "level -1", "level 3 4"}) EXPECT_EQ(Run(wrong), "usage: level N");
    EXPECT_EQ(Run("level 0"), "level: there is no level 0");
    EXPECT_EQ(Run("level 100000"), "level: there is no level 100000");
    EXPECT_EQ(MainManager::Instance()->PlayedLevelIndex(), 2) << "a refused jump plays nothing";
}

// The console and a script play the same conversation harness; its own cases are in tests_story.
TEST_F(GameCommandsTest, ConversationPlaysANamedConversationOverTheMenu) {
    Conversation::ConversationSystem& conversations = *Conversation::ConversationSystem::Instance();
    ASSERT_EQ(Run("conversation R1L01-Wrong"), "");
    w.Seconds(0.6f);
    ASSERT_TRUE(conversations.IsPlaying);
    EXPECT_EQ(conversations._currentData->Name, "R1L01-Wrong");

    for (const char* wrong : {"conversation", "conversation a b"}) EXPECT_EQ(Run(wrong), "usage: conversation NAME");
    // Only a refusal is asked for here, not its wording.
    EXPECT_NE(Run("conversation Nobody"), "");
}

TEST_F(GameCommandsTest, CachesLogsTheBytesEachCacheKeeps) {
    w.audio.LoadClip("Audio/Music/MenuTheme")->Samples();  // silent, a clip is decoded only for its samples
    // Cleared after the clip is loaded and just before the command, so that the log holds the
    // command's own lines and can be compared as a whole.
    engine::Log::Clear();
    ASSERT_EQ(Run("caches"), "");
    std::vector<std::string> lines;
    for (const auto& line : engine::Log::Lines()) lines.push_back(line.Text);
    // The expected numbers are read from the caches themselves, as the sizes depend on what the
    // menu has drawn and played.
    const std::size_t sprites = w.display.SpriteTextureBytes(), sounds = w.audio.ClipBytes();
    EXPECT_GT(sprites, 0u) << "the menu is drawn";
    EXPECT_GT(sounds, 0u) << "the music is decoded";
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Cache sprite textures: " + std::to_string(sprites) + " bytes",
                         "Cache decoded sounds: " + std::to_string(sounds) + " bytes in " +
                             std::to_string(w.audio.ClipCount()) + " clips"}));
    EXPECT_EQ(Run("caches now"), "usage: caches");
}

TEST_F(GameCommandsTest, CoinsSetsTheWalletOnlyInDevelopmentBuilds) {
    // Decided at compile time, so one build checks only one of the two branches.
    if constexpr (kDevelopment) {
        ASSERT_EQ(Run("coins 500"), "");
        // The wallet is stored at once, but the coin board needs a frame to show it.
        EXPECT_EQ(w.world.Prefs().GetInt(CoinSystem::CoinKey, 0), 500);
        w.Frames(1);
        EXPECT_EQ(w.TextAt("Core/Canvas/CoinBoard/Count"), "500");
        EXPECT_EQ(Run("coins lots"), "usage: coins N");
    } else {
        EXPECT_EQ(Run("coins 500"), "unknown command \"coins\"");
        // The default is returned when no coins were stored, so this holds for an untouched wallet
        // as well as one still at its first value.
        EXPECT_EQ(w.world.Prefs().GetInt(CoinSystem::CoinKey, CoinSystem::FirstCoin), CoinSystem::FirstCoin);
    }
}

} // namespace
