// The conversation system over the two real boxes: its state table, the callbacks, and the faults it
// must not have.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryWorld.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Portrait.h"
#include "engine/Ui.h"
#include "story/ConversationAvatar.h"
#include "story/ConversationVision.h"

using namespace Conversation;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class ConversationSystemTest : public ::testing::Test {
protected:
    // Declared first because members are built in this order and the three references below are
    // bound to parts of it.
    StoryWorld w;
    ConversationSystem& system = w.System;
    ConversationVision& right = *system.RightVision;
    ConversationVision& left = *system.LeftVision;

    static ConversationData::Dialogue Right(int avatar, std::string text) { return StoryWorld::Line(avatar, VisionAlign::Right, std::move(text)); }
    static ConversationData::Dialogue Left(int avatar, std::string text) { return StoryWorld::Line(avatar, VisionAlign::Left, std::move(text)); }

    // Runs until the current box shows its whole line.
    void UntilComplete() {
        // The box is tested for null before its flag is read. The wait gives up after 3 seconds;
        // the ASSERT then leaves only this helper, and the calling test goes on with the failure
        // recorded.
        w.SecondsUntil([this] { return system._currentVision && system._currentVision->messageShowEnd; }, 3);
        ASSERT_TRUE(system._currentVision && system._currentVision->messageShowEnd);
    }
    // Waits for the current line to be typed, then taps on.
    void NextLine() {
        UntilComplete();
        w.Tap();
    }
    std::string Shown(const ConversationVision& box) { return box.MyText->GetText(); }
    // Null when the box shows no portrait, and also once the copy it showed was destroyed, since a
    // Ref does not keep its object alive.
    const ConversationAvatar* Speaker(const ConversationVision& box) { return box._currentAvatar.Get(); }
};

} // namespace

TEST_F(ConversationSystemTest, ConversationWithoutLinesEndsInsideTheCall) {
    std::vector<bool> calls;
    // No frame runs between the call and the check, so the callback has to come from inside
    // PlayConversation. Null counts as an empty conversation: both report true.
    system.PlayConversation(w.Conversation({}), [&](bool played) { calls.push_back(played); });
    EXPECT_THAT(calls, ElementsAre(true));
    EXPECT_FALSE(system.IsPlaying);
    system.PlayConversation(nullptr, [&](bool played) { calls.push_back(played); });
    EXPECT_THAT(calls, ElementsAre(true, true));
}

TEST_F(ConversationSystemTest, ASecondConversationIsRefusedAndTheFirstGoesOn) {
    std::vector<std::string> calls;
    system.PlayConversation(w.Conversation({Right(0, "first")}), [&](bool played) { calls.push_back(played ? "first true" : "first false"); });
    // The refused caller hears false at once, before any frame; the first caller's true comes only
    // when its own conversation is over.
    system.PlayConversation(w.Conversation({Right(0, "second")}), [&](bool played) { calls.push_back(played ? "second true" : "second false"); });
    EXPECT_THAT(calls, ElementsAre("second false"));
    UntilComplete();
    EXPECT_EQ(Shown(right), "first");
    w.Tap();
    w.SecondsUntil([&] { return !system.IsPlaying; }, 2);
    EXPECT_THAT(calls, ElementsAre("second false", "first true"));
}

TEST_F(ConversationSystemTest, SameSpeakerAndBoxReuseTheOpenBoxOtherwiseItClosesAndOpens) {
    // The four lines cover the cases in turn: same speaker and box, both changed, then the same
    // box with another speaker. Only the first of these goes on typing without closing.
    system.PlayConversation(w.Conversation({Right(0, "one"), Right(0, "two"), Left(1, "three"), Left(0, "four")}), nullptr);
    EXPECT_EQ(right.BaseAnimator->CurrentStateName(), "Closed") << "the open animation starts on the next step";
    NextLine();
    // Typed at once in the open box: no close, no open animation.
    EXPECT_TRUE(right.isTyping);
    EXPECT_EQ(right.BaseAnimator->CurrentStateName(), "Open");
    UntilComplete();
    EXPECT_EQ(Shown(right), "two");

    w.Tap();  // another speaker, in the other box
    EXPECT_TRUE(right.IsClosing());
    EXPECT_FALSE(left.IsOpen());
    // Typing in the left box starts only when the right one has closed, so after this wait the
    // right must no longer be open.
    w.SecondsUntil([&] { return left.isTyping; }, 2);
    EXPECT_FALSE(right.IsOpen());
    ASSERT_NE(Speaker(left), nullptr);
    EXPECT_EQ(Speaker(left)->CharacterName, "GrandTornik");

    UntilComplete();
    w.Tap();  // the same box, another speaker: it closes and opens again
    EXPECT_TRUE(left.IsClosing());
    w.SecondsUntil([&] { return left.isTyping; }, 2);
    EXPECT_EQ(Speaker(left)->CharacterName, "Tornik");
    UntilComplete();
    EXPECT_EQ(Shown(left), "four");
}

TEST_F(ConversationSystemTest, LinesWithoutASpeakerAndCustomColours) {
    auto without = StoryWorld::Line(1, VisionAlign::Right, "narrator");
    without.WithoutAvatar = true;
    // isCustomColor is not set here, yet the colour is used: a line without a speaker takes its
    // own TextColor, while a speaker's line needs the flag to replace the speaker's.
    without.TextColor = {0, 0, 1, 1};
    auto custom = Right(0, "custom");
    custom.isCustomColor = true;
    custom.TextColor = {1, 0, 0, 1};
    auto later = without;
    later.AvatarIndex = 0;
    later.DialogueID = "later";
    system.PlayConversation(w.Conversation({without, custom, Right(0, "own"), later}), nullptr);

    EXPECT_EQ(Speaker(right), nullptr) << "no speaker before the first that names one";
    w.Frames(1);
    EXPECT_EQ(right.BaseAnimator->CurrentStateName(), "OpenWithoutAvatar");
    UntilComplete();
    EXPECT_EQ(right.MyText->Color, (engine::Color{0, 0, 1, 1}));

    w.Tap();
    w.SecondsUntil([&] { return right.isTyping; }, 2);
    EXPECT_EQ(right.MyText->Color, (engine::Color{1, 0, 0, 1}));
    ASSERT_NE(Speaker(right), nullptr);
    const ConversationAvatar* tornik = Speaker(right);

    NextLine();
    UntilComplete();
    EXPECT_EQ(Shown(right), "own");
    EXPECT_EQ(right.MyText->Color, tornik->TextColor);

    w.Tap();  // a line without a speaker keeps showing the last one, in its own colour
    UntilComplete();
    EXPECT_EQ(Shown(right), "later");
    EXPECT_EQ(Speaker(right), tornik);
    EXPECT_EQ(right.MyText->Color, (engine::Color{0, 0, 1, 1}));
}

TEST_F(ConversationSystemTest, FinishingTellsTheCallerFirstAndLetsItStartTheNext) {
    std::vector<std::string> order;
    system.OnEndConversationEvent.Add([&] { order.push_back("event"); });
    std::vector<std::string> names;
    system.OnStartConversationEvent.Add([&](const std::vector<std::string>& n) { names = n; });
    // IsPlaying is already false when the callback runs; otherwise the nested PlayConversation
    // would be refused, as a second one is while the first plays.
    system.PlayConversation(w.Conversation({Right(0, "one")}), [&](bool) {
        order.push_back("callback");
        EXPECT_FALSE(system.IsPlaying);
        system.PlayConversation(w.Conversation({Left(1, "next")}), [&](bool played) { order.push_back(played ? "next" : "refused"); });
    });
    // The start event lists the conversation's avatars, not its speakers: only Tornik has a line
    // here.
    EXPECT_THAT(names, ElementsAre("Tornik", "GrandTornik"));
    UntilComplete();
    w.Tap();
    w.SecondsUntil([&] { return left.isTyping; }, 2);
    // The event of the first conversation arrives after its callback has started the next, so a
    // listener to the end event may find IsPlaying true.
    EXPECT_THAT(order, ElementsAre("callback", "event"));
    EXPECT_TRUE(system.IsPlaying);
    EXPECT_EQ(system._currentData->Dialogues[0].DialogueID, "next");

    UntilComplete();
    w.Tap();
    w.SecondsUntil([&] { return !system.IsPlaying; }, 2);
    EXPECT_THAT(order, ElementsAre("callback", "event", "next", "event"));
    system.FinalVisionFinished();  // a second finish, as a late animation event would ask
    EXPECT_THAT(order, ElementsAre("callback", "event", "next", "event"));
    EXPECT_FALSE(system.OverlayRoot->ActiveSelf());
}

TEST_F(ConversationSystemTest, PortraitsAreCopiesThatGoWithTheConversation) {
    system.PlayConversation(w.Conversation({Right(0, "one"), Left(1, "two")}), nullptr);
    ASSERT_EQ(system._currentAvatars.size(), 2u);
    // Taken while the copy lives, as the list is emptied at the end; the Ref turns null when the
    // object is destroyed.
    engine::Ref<ConversationAvatar> first = system._currentAvatars[0];
    EXPECT_FALSE(system._currentAvatars[1]->Owner().ActiveSelf()) << "a copy waits hidden until it speaks";
    w.TapToTheEnd();
    // Destruction may still be under way when the conversation ends; the frame lets it complete
    // before the Ref is read.
    w.Frames(1);
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_TRUE(system._currentAvatars.empty());
}

TEST_F(ConversationSystemTest, TheRememberedSpeakerDoesNotOutliveItsConversation) {
    auto without = Right(0, "no speaker yet");
    without.WithoutAvatar = true;
    // Started from the end callback: the last conversation's copies are still there, being destroyed.
    bool started = false;
    system.PlayConversation(w.Conversation({Right(0, "one")}), [&](bool) {
        // Runs inside the end callback, while the old copies still exist beside the new
        // conversation. The new line names no speaker, so the box could otherwise fall back on the
        // remembered one.
        system.PlayConversation(w.Conversation({without}), nullptr);
        started = true;
        EXPECT_EQ(Speaker(right), nullptr) << "the copy being destroyed is not shown";
    });
    UntilComplete();
    w.Tap();
    w.SecondsUntil([&] { return started; }, 1);
    EXPECT_TRUE(started);
    UntilComplete();
    EXPECT_EQ(Shown(right), "no speaker yet");
    EXPECT_EQ(Speaker(right), nullptr);
}

TEST_F(ConversationSystemTest, ASpeakerOutsideTheAvatarsIsLoggedAndShownWithoutPortrait) {
    engine::Log::Clear();
    // 5 is past the two avatars and -1 before them. Each line must log its own error and still
    // show its text, which is why two errors are counted below.
    system.PlayConversation(w.Conversation({Right(5, "who?"), Right(-1, "nobody")}), nullptr);
    UntilComplete();
    EXPECT_EQ(Speaker(right), nullptr);
    EXPECT_EQ(Shown(right), "who?");
    NextLine();
    UntilComplete();
    EXPECT_EQ(Shown(right), "nobody");
    std::vector<std::string> errors;
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.Level == engine::LogLevel::Error) errors.push_back(line.Text);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors.front(), HasSubstr("AvatarIndex 5 names no avatar"));
}

TEST_F(ConversationSystemTest, HidingAClosedBoxLeavesNoTriggerForItsNextOpening) {
    // A close trigger set on a closed box would stay waiting and shut the box after it next opens.
    // The half second after the full line gives such a trigger time to show.
    left.Hide();  // closed: nothing to close
    system.PlayConversation(w.Conversation({Left(1, "hello"), Left(1, "again")}), nullptr);
    UntilComplete();
    w.Seconds(0.5f);
    EXPECT_TRUE(left.IsOpen());
    EXPECT_FALSE(left.IsClosing());
    EXPECT_EQ(left.BaseAnimator->CurrentStateName(), "Open");
}

TEST_F(ConversationSystemTest, TheOverlayTakesTheTapsItReads) {
    engine::GameObject& under = w.world.CreateObject("Under");
    under.AddComponent<engine::Canvas>();
    under.AddComponent<engine::Image>();
    auto& button = under.AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    // Proves that the button can be reached by this tap; without it the unchanged count later
    // would show nothing.
    w.Tap();
    EXPECT_EQ(clicks, 1) << "the button is pressed when no conversation plays";

    system.PlayConversation(w.Conversation({Right(0, "one"), Right(0, "two")}), nullptr);
    UntilComplete();
    w.Tap();
    EXPECT_EQ(clicks, 1);
    // The tap went to the conversation: the counter moved from the first line, 0, to the second,
    // 1.
    EXPECT_EQ(system._conversationCounter, 1);
}
