// The level-talk table: which talk becomes current, and the saved flags.
#include <gtest/gtest.h>

#include "core/MainManager.h"
#include "story/StoryManager.h"
#include "support/TestWorld.h"

using namespace Conversation;

TEST(StoryManager, MakesCurrentTheLastTalkOfTheLevelThatIsNotDone) {
    TestWorld w;
    engine::GameObject& core = w.world.CreateObject("Core");
    MainManager& main = core.AddComponent<MainManager>();
    StoryManager& story = core.AddComponent<StoryManager>();
    for (const auto& [name, start] : {std::pair{"Talk0", 3}, {"Talk1", 3}, {"Talk2", 3}, {"Talk3", 5}})
        story.LevelsTalk.push_back(LevelTalk{name, start, {}});

    story.OnPlayLevel(0);
    EXPECT_EQ(main.CurrentTalk, nullptr);
    story.OnPlayLevel(2);  // one-based 3
    EXPECT_EQ(main.CurrentTalk, &story.LevelsTalk[2]);

    story.LevelsTalk[2].SetIsDone(true);
    EXPECT_EQ(w.world.Prefs().GetInt("-LevelTalkTalk2-IsDone", 0), 1);
    main.CurrentTalk = nullptr;
    story.OnPlayLevel(2);
    EXPECT_EQ(main.CurrentTalk, &story.LevelsTalk[1]);
    EXPECT_TRUE(story.LevelsTalk[2].IsDone());
    EXPECT_FALSE(story.LevelsTalk[1].IsDone());

    story.PlayTalk(3);
    EXPECT_EQ(main.CurrentTalk, &story.LevelsTalk[3]);
    story.PlayTalk(9);
    EXPECT_EQ(main.CurrentTalk, &story.LevelsTalk[3]) << "no such talk: nothing changes";
}
