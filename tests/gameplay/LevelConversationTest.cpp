// A level's conversations in the real game: the introduction freezes the level until it is tapped
// through, wrong and right words play theirs before the game goes on, and holiday levels play none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameplayWorld.h"
#include "core/LevelClass.h"
#include "core/MainManager.h"
#include "core/Scenes.h"
#include "engine/Ui.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/KeyboardScript.h"
#include "gameplay/UI_Keyboard.h"
#include "gameplay/UI_WinPage.h"
#include "gameplay/GameUIManager.h"
#include "story/ConversationSystem.h"
#include "story/ConversationVision.h"
#include "story/StoryMode.h"

using Conversation::ConversationMode;
using Conversation::ConversationSystem;

namespace {

constexpr const char* KeyboardButton = "Canvas/KeyboardButton";

// The fixture reads the game's own singletons and fields instead of keeping copies, so a check
// sees the state left by the last frame that ran. Each test owns a new GameplayWorld.
class LevelConversationTest : public ::testing::Test {
protected:
    GameplayWorld game;

    ConversationSystem& System() { return *ConversationSystem::Instance(); }
    GamePlayManager& Manager() { return game.Manager(); }
    // Looks at the active flag of the keyboard's Page child, not at the keyboard object itself.
    bool KeyboardOpen() { return Manager().UIKeyboard->Owner().Find("Page")->ActiveSelf(); }

    // Asks for the level and runs until its room is in and a conversation has begun (or 10 s).
    void StartLevel(int index) {
        // Boots only when the menu is not already the current scene, so a test that has booted the
        // game itself can still call this.
        if (Scenes::CurrentScene() != SceneEnum::Menu) game.Boot();
        MainManager::Instance()->PlayLevel(index);
        // Polls frame by frame and stops at the first frame with a conversation, so the test sees
        // it from its start. Running out of frames is not reported here, which is why callers
        // assert IsPlaying next.
        for (int i = 0; i < 600 && !System().IsPlaying; ++i) game.Frames(1);
    }
    void UntilLineComplete() {
        for (int i = 0; i < 600; ++i) {
            // The box is fetched again on each pass because it can be null or replaced while
            // frames run.
            const Conversation::ConversationVision* box = System()._currentVision.Get();
            if (box && box->messageShowEnd) return;
            game.Frames(1);
        }
        // FAIL returns from this helper only. The calling test goes on with its next statement.
        FAIL() << "the line never completed";
    }
};

} // namespace

TEST_F(LevelConversationTest, TheIntroductionFreezesTheLevelUntilItIsTappedThrough) {
    StartLevel(0);
    ASSERT_TRUE(System().IsPlaying);
    EXPECT_EQ(System()._currentData->Name, "R1L01-Start");
    game.Seconds(1.5f);
    EXPECT_TRUE(Manager().GameIsFreeze);
    EXPECT_FALSE(Manager().CanTouchInGame());
    // The overlay takes the press, and the frozen game would ignore it anyway.
    EXPECT_THAT(engine::PressButtonAt(game.world, KeyboardButton), ::testing::HasSubstr("covered by Core/Canvas/Conversation"));
    // Gives the keyboard time to open, had the press got through. The same half second is enough
    // for it to open further down.
    game.Seconds(0.5f);
    EXPECT_FALSE(KeyboardOpen());

    game.TapThroughConversation();
    EXPECT_FALSE(System().IsPlaying);
    EXPECT_FALSE(Manager().GameIsFreeze);
    EXPECT_TRUE(Manager().CanTouchInGame());
    game.Seconds(1);
    game.Press(KeyboardButton);
    game.Seconds(0.5f);
    EXPECT_TRUE(KeyboardOpen());
}

// The keyboard is pressed straight after Play, so the test relies on Play leaving the level
// touchable with no conversation in the way. Each half then follows one pattern: answer, see the
// conversation hold the next page back, tap through, see that page.
TEST_F(LevelConversationTest, WrongAndRightWordsPlayTheirConversationsFirst) {
    game.Play(0);
    game.Press(KeyboardButton);
    game.Seconds(0.5f);
    // An empty string means that the answer was entered. Any other text would say what stopped it.
    ASSERT_EQ(PressAnswer(game.world, "بات"), "");
    game.Seconds(1.5f);
    ASSERT_TRUE(System().IsPlaying);
    EXPECT_EQ(System()._currentData->Name, "R1L01-Wrong");
    EXPECT_FALSE(KeyboardOpen()) << "the keyboard waits for the conversation";
    game.TapThroughConversation();
    game.Seconds(0.5f);
    EXPECT_TRUE(KeyboardOpen());

    ASSERT_EQ(PressAnswer(game.world, MainManager::Instance()->GetCurrentLevel()->Word), "");
    game.Seconds(1);
    ASSERT_TRUE(System().IsPlaying);
    EXPECT_EQ(System()._currentData->Name, "R1L01-End");
    // Long enough for a win page that did not wait to show itself.
    game.Seconds(2);
    EXPECT_FALSE(Manager().UiManager->WinPage->Owner().ActiveSelf()) << "the win page waits for the conversation";
    game.TapThroughConversation();
    game.Seconds(3);
    EXPECT_TRUE(Manager().UiManager->WinPage->Owner().ActiveSelf());
}

TEST_F(LevelConversationTest, ARefusedConversationWaitsAndDoesNotUnfreezeTheGame) {
    StartLevel(0);
    ASSERT_TRUE(System().IsPlaying);
    int calls = 0;
    // Asked for while the introduction still plays, so it is refused, but its callback is held
    // until that one ends. The count tells the outcomes apart: 0 now, and exactly 1 after the
    // taps, so it is neither dropped nor run twice.
    Conversation::StoryMode::Instance()->PlayCon(0, ConversationMode::Wrong, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(System()._currentData->Name, "R1L01-Start") << "the playing one goes on";
    // The freeze is checked with the line fully shown, a moment when the introduction still waits
    // for a tap.
    UntilLineComplete();
    EXPECT_TRUE(Manager().GameIsFreeze);
    game.TapThroughConversation();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Manager().GameIsFreeze);
    EXPECT_FALSE(System().IsPlaying) << "the refused one does not play afterwards";
}

TEST_F(LevelConversationTest, HolidayLevelsPlayNoRegularConversation) {
    game.Boot();
    int started = 0;
    // Added after Boot and before Play, so the count covers everything from the level's start to
    // its win and nothing earlier.
    System().OnStartConversationEvent.Add([&](const std::vector<std::string>&) { ++started; });
    game.Play(0, true);
    EXPECT_TRUE(Manager().CanTouchInGame());
    Manager().FindCorrectWord();
    game.Seconds(3);
    EXPECT_TRUE(Manager().UiManager->WinPage->Owner().ActiveSelf());
    EXPECT_EQ(started, 0) << "holiday level 1 is not the game's level 1";
}
