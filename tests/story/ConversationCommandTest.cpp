// The tester's `conversation NAME`: a shipped conversation half a second later, or why not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StoryWorld.h"
#include "story/Story_ConversatonTest.h"

using ::testing::HasSubstr;

TEST(ConversationCommand, PlaysANamedConversationHalfASecondLater) {
    StoryWorld w;
    // An empty string means accepted, other text is the reason for refusal. The checks at 0.4 and
    // 0.6 seconds stand on either side of the half second.
    EXPECT_EQ(Conversation::PlayTestConversation(w.world, "R1L01-Wrong"), "");
    w.Seconds(0.4f);
    EXPECT_FALSE(w.System.IsPlaying);
    w.Seconds(0.2f);
    ASSERT_TRUE(w.System.IsPlaying);
    EXPECT_EQ(w.System._currentData->Name, "R1L01-Wrong");
    w.TapToTheEnd();
    EXPECT_FALSE(w.System.IsPlaying);

    EXPECT_THAT(Conversation::PlayTestConversation(w.world, "Nobody"), HasSubstr("Story/Conversations/Nobody.json"));
    EXPECT_THAT(Conversation::PlayTestConversation(w.world, "../Settings/Economy"), HasSubstr("conversation: "));
    // Longer than the half second, so a refused name that had been queued anyway would be playing
    // by now.
    w.Seconds(1);
    EXPECT_FALSE(w.System.IsPlaying);
}
