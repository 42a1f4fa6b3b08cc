// The pause page and the message box, built as the game builds them, driven through their buttons in a
// headless world.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/GamePlayManager.h"
#include "menus/PauseSystem.h"
#include "menus/ShellWorld.h"

namespace {

// The manager and the page are built inside one construction scope, so their components wake only
// when everything is in place. The manager stays disabled: the tests need its GameIsFreeze flag,
// not a running game. The listener is added before the first frame, and told records each
// announcement in order, so its length also shows how often the listeners were called.
class PauseTest : public ::testing::Test, public ShellWorld {
protected:
    PauseTest() {
        {
            engine::World::ConstructionScope scope(world);
            gameplay = &world.CreateObject("GamePlay").AddComponent<GamePlayManager>();
            gameplay->SetEnabled(false);
            canvas = &AddCanvas();
            pause = &BuildPausePage(*canvas);
        }
        pause->OnPauseChange.Add([this](bool isPause) { told.push_back(isPause); });
        Frames(1);
    }
    bool PanelShown() { return OnCanvas("Pause/Panel"); }
    // An object that is not found counts as not shown, just like one that is inactive itself or
    // lies under an inactive parent.
    bool OnCanvas(const std::string& path) {
        const engine::GameObject* object = canvas->Find(path);
        return object && object->ActiveInHierarchy();
    }

    engine::GameObject* canvas = nullptr;
    GamePlayManager* gameplay = nullptr;
    PauseSystem* pause = nullptr;
    std::vector<bool> told;
};

TEST_F(PauseTest, PausingShowsThePanelAndTellsTheListeners) {
    EXPECT_FALSE(PanelShown());
    // Buttons are addressed by their path of object names from the root, so renaming an object in
    // the page builder breaks these tests even when the page still works.
    Press("Canvas/Pause/PauseButton");
    EXPECT_TRUE(pause->IsPause());
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_TRUE(PanelShown());
}

// The request is refused as a whole: the state, the listeners and the panel all stay as they were.
TEST_F(PauseTest, APauseWhileFrozenIsDropped) {
    gameplay->GameIsFreeze = true;
    Press("Canvas/Pause/PauseButton");
    EXPECT_FALSE(pause->IsPause());
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(PanelShown());
}

// Pressing Resume only begins the closing. Until it ends the game still counts as paused and told
// holds just the first entry; within the next 0.3 s the state flips, the listeners hear false and
// the panel goes.
TEST_F(PauseTest, ResumingEndsOnlyWhenTheResumeAnimationHasEnded) {
    Press("Canvas/Pause/PauseButton");
    Seconds(0.5f);
    Press("Canvas/Pause/Panel/Card/Resume");
    EXPECT_TRUE(pause->IsPause());
    EXPECT_EQ(told, std::vector<bool>{true});
    Seconds(0.3f);
    EXPECT_FALSE(pause->IsPause());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(PanelShown());
}

TEST_F(PauseTest, TheSettingsPageOpensFromThePausePage) {
    Press("Canvas/Pause/PauseButton");
    Seconds(0.5f);
    EXPECT_FALSE(OnCanvas("Settings"));
    Press("Canvas/Pause/Panel/Card/Settings");
    EXPECT_TRUE(OnCanvas("Settings"));
}

// ---- The message box

class MessageBoxTest : public ::testing::Test, public ShellWorld {
protected:
    // The box under test is the one ShellWorld builds on the core object. The frame lets it start,
    // after which it must be hidden.
    MessageBoxTest() { Frames(1); }
    void Ok() { Press("Core/Canvas/MessageBox/Panel/Card/Ok"); }
};

TEST_F(MessageBoxTest, OkHidesTheMessageAndCallsBackOnce) {
    EXPECT_FALSE(message->IsShown());
    EXPECT_FALSE(Shown("Core/Canvas/MessageBox/Panel"));
    int calls = 0;
    message->ShowMessage("ﻪﺷﺎﺑ", [&] { ++calls; });
    Frames(1);
    EXPECT_TRUE(Shown("Core/Canvas/MessageBox/Panel"));
    EXPECT_EQ(message->MessageText->GetText(), "ﻪﺷﺎﺑ");
    Ok();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Shown("Core/Canvas/MessageBox/Panel"));
}

// The messages come in display order with their own line breaks: a line too wide for the box is drawn
// smaller until it fits, and the next message starts again at the box's own size.
TEST_F(MessageBoxTest, ALineTooWideForTheBoxIsDrawnSmallerUntilItFits) {
    // The reference stays on the same label through all the cases, so a font size left over from
    // one message would show up in the next.
    engine::Text& text = *message->MessageText;
    const float room = text.Owner().GetComponent<engine::RectTransform>()->SizeDelta.X;
    const std::string word = "ﻪﻧﺍﺯﻭﺭ ";
    std::string wide;
    // Twelve copies of the word make a line wider than the box at its normal size, which the cases
    // marked as smaller depend on.
    for (int i = 0; i < 12; ++i) wide += word;
    const struct {
        std::string Body;
        bool Smaller;
    } cases[] = {
        {"ﻪﺷﺎﺑ", false},
        {wide, true},
        {"ﻪﺷﺎﺑ\n" + wide + "\nﻪﺷﺎﺑ", true},  // the widest line is the one that counts
        {"ﻪﺷﺎﺑ\nﻪﺷﺎﺑ", false},
    };
    // The order matters: the last case follows two shrunken messages and passes only if the size
    // has gone back to MessageFontSize first.
    for (const auto& c : cases) {
        message->ShowMessage(c.Body, {});
        EXPECT_EQ(text.FontSize < message->MessageFontSize, c.Smaller) << c.Body;
        EXPECT_LE(text.PreferredWidth(), room) << c.Body;
        // The lower bound catches shrinking too far. In a box 500 wide, a shrunken message would
        // have to measure more than 450 and at most 500. For a message that fits at once the
        // factor is 0, so it need only have some width.
        EXPECT_GT(text.PreferredWidth(), room * (c.Smaller ? 0.9f : 0.f)) << c.Body << ": no smaller than it must";
    }
}

// The box keeps one message and one callback at a time. Showing another overwrites both, so code
// that waits for its callback cannot count on being told when its message is replaced.
TEST_F(MessageBoxTest, ASecondMessageReplacesTheFirstWhoseCallbackIsNeverCalled) {
    int first = 0, second = 0;
    message->ShowMessage("one", [&] { ++first; });
    message->ShowMessage("two", [&] { ++second; });
    EXPECT_EQ(message->MessageText->GetText(), "two");
    Ok();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// Closing from code is not an answer by the player, so the callback is dropped where Ok would have
// called it.
TEST_F(MessageBoxTest, DeactiveHidesWithoutCallingBack) {
    int calls = 0;
    message->ShowMessage("one", [&] { ++calls; });
    message->Deactive();
    EXPECT_FALSE(message->IsShown());
    EXPECT_EQ(calls, 0);
}

// An empty callback is a valid argument: Ok has to close the box without trying to call it.
TEST_F(MessageBoxTest, AMessageWithoutCallbackClosesOnOk) {
    message->ShowMessage("one", {});
    Ok();
    EXPECT_FALSE(message->IsShown());
}

} // namespace
