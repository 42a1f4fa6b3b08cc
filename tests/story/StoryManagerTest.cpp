// The level-talk table: its content form and check, which talk becomes current, and the saved flags.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/FieldReader.h"
#include "core/MainManager.h"
#include "engine/Resources.h"
#include "story/StoryManager.h"
#include "support/TestWorld.h"

using namespace Conversation;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Talk0 to Talk2 all start in level 3, so the choice between them rests on table order and the
// done flags alone; Talk3 belongs to level 5.
TEST(StoryManager, MakesCurrentTheLastTalkOfTheLevelThatIsNotDone) {
    TestWorld w;
    engine::GameObject& core = w.world.CreateObject("Core");
    MainManager& main = core.AddComponent<MainManager>();
    StoryManager& story = core.AddComponent<StoryManager>();
    // The first element names std::pair so that the type of the list can be deduced; the others
    // are converted to it.
    for (const auto& [name, start] : {std::pair{"Talk0", 3}, {"Talk1", 3}, {"Talk2", 3}, {"Talk3", 5}})
        story.LevelsTalk.push_back(LevelTalk{name, start, {}});

    // OnPlayLevel counts levels from 0 while StartInLevel counts from 1, so this is level 1, where
    // no talk starts.
    story.OnPlayLevel(0);
    EXPECT_EQ(main.CurrentTalk, nullptr);
    story.OnPlayLevel(2);  // one-based 3
    // CurrentTalk points into LevelsTalk itself. Adding talks after this could move the entries
    // and leave the pointer dangling, so the table is filled first.
    EXPECT_EQ(main.CurrentTalk, &story.LevelsTalk[2]);

    story.LevelsTalk[2].SetIsDone(true);
    EXPECT_EQ(w.world.Prefs().GetInt("-LevelTalkTalk2-IsDone", 0), 1);
    // Cleared so that the next check can only pass if OnPlayLevel sets it again. With Talk2 done,
    // the choice falls back to Talk1, the last one of level 3 still open.
    main.CurrentTalk = nullptr;
    story.OnPlayLevel(2);
    EXPECT_EQ(main.CurrentTalk, &story.LevelsTalk[1]);
    EXPECT_TRUE(story.LevelsTalk[2].IsDone());
    EXPECT_FALSE(story.LevelsTalk[1].IsDone());

    // PlayTalk takes a position in the table, not a level: 3 picks Talk3, which starts in level 5.
    story.PlayTalk(3);
    EXPECT_EQ(main.CurrentTalk, &story.LevelsTalk[3]);
    story.PlayTalk(9);
    EXPECT_EQ(main.CurrentTalk, &story.LevelsTalk[3]) << "no such talk: nothing changes";
}

TEST(StoryManager, ReadsTheTableWithNamesFromPositionsAsTheSavedFlagsNeedThem) {
    FieldReader reader;
    const std::vector<LevelTalk> table = StoryManager::FromJson(json::parse(R"({"LevelsTalk": [
        {"StartInLevel": 2, "Talks": [{"Type": "Start", "Character": "Tornik", "Clip": ["a"]}]},
        {"StartInLevel": 5, "Talks": [
            {"Type": "Wrong", "Character": "None", "Clip": ["b", "c"], "ClipBarfak": [1], "CostumeCharacter": ["GrandTornik"],
             "ZoomView": true, "DeactiveHint": true},
            {"Type": "End", "Character": "GrandTornik", "Clip": ["d"]}]}]})"), reader);
    ASSERT_TRUE(reader.Ok()) << reader.Summary();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].Name, "Talk1");
    EXPECT_EQ(table[1].StartInLevel, 5);
    ASSERT_EQ(table[1].Talks.size(), 2u);
    const Talk& wrong = table[1].Talks[0];
    // Built from the level talk's position, the type and the talk's position in its own list.
    // Reordering the content therefore changes the names, and with them the keys under which
    // finished talks are saved.
    EXPECT_EQ(wrong.Name, "Talk1_Wrong_0");
    EXPECT_EQ(table[1].Talks[1].Name, "Talk1_End_1");
    EXPECT_EQ(wrong.Type, TalkType::Wrong);
    EXPECT_EQ(wrong.Character, TvSystem::Character::None);
    EXPECT_THAT(wrong.Clip, ElementsAre("b", "c"));
    EXPECT_THAT(wrong.ClipBarfak, ElementsAre(1));
    EXPECT_THAT(wrong.CostumeCharacter, ElementsAre(TvSystem::Character::GrandTornik));
    EXPECT_TRUE(wrong.ZoomView && wrong.DeactiveHint);
    EXPECT_FALSE(table[0].Talks[0].ZoomView || table[0].Talks[0].DeactiveHint) << "left out: off";

    // Needed only from here on: reading the table works without a world, but the done flag goes
    // into the world's Prefs.
    TestWorld w;
    table[1].Talks[0].SetIsDone(true);
    EXPECT_EQ(w.world.Prefs().GetInt("-TalkTalk1_Wrong_0-IsDone", 0), 1);
}

// FromJson reports bad content through the reader, each problem with the path of its field, such
// as "LevelsTalk[0].Talks[0].Clip". The returned table is of no interest here.
TEST(StoryManager, ProblemsOfTheTableNameTheirField) {
    struct Case {
        const char* Json;
        const char* Expected;
    };
    for (const Case c : {
             Case{R"({"LevelsTalk": [{"StartInLevel": 0, "Talks": []}]})", "LevelsTalk[0].StartInLevel: levels count from 1"},
             Case{R"({"LevelsTalk": [{"StartInLevel": 1, "Talks": [{"Type": "Later", "Character": "Tornik", "Clip": ["a"]}]}]})",
                  "LevelsTalk[0].Talks[0].Type: unknown value \"Later\" (Start, Correct, Wrong, End)"},
             Case{R"({"LevelsTalk": [{"StartInLevel": 1, "Talks": [{"Type": "End", "Character": "Tornik", "Clip": []}]}]})",
                  "LevelsTalk[0].Talks[0].Clip: expected at least one clip"},
             Case{R"({"LevelsTalk": [{"StartInLevel": 1, "Talks": [{"Type": "End", "Character": "Tornik", "Clip": ["a"],
                  "CostumeCharacter": ["Tornik", "Nobody"]}]}]})",
                  "LevelsTalk[0].Talks[0].CostumeCharacter[1]: expected Tornik, GrandTornik or None"},
             Case{R"({"LevelsTalk": [{"StartInLevel": 1, "Talks": [{"Type": "End", "Clip": ["a"], "ClipBarfak": ["x"]}]}]})",
                  "LevelsTalk[0].Talks[0].Character: missing"},
             Case{R"({"LevelsTalk": {}})", "LevelsTalk: expected an array"},
         }) {
        FieldReader reader;
        StoryManager::FromJson(json::parse(c.Json), reader);
        // Contains with HasSubstr lets a case raise further problems besides the expected one.
        EXPECT_THAT(reader.Problems(), ::testing::Contains(HasSubstr(c.Expected))) << c.Json;
    }
}

// This table is well formed, so the reader accepts it. Its faults only show when it is held
// against the shipped clips and the number of levels, which is what Check does.
TEST(StoryManager, TheCheckFindsTalksThatWouldPlayWrongOrNever) {
    FieldReader reader;
    const std::vector<LevelTalk> table = StoryManager::FromJson(json::parse(R"({"LevelsTalk": [
        {"StartInLevel": 97, "Talks": [{"Type": "Start", "Character": "Tornik", "Clip": ["Audio/Voices/Tv/Set1/Taunt1", "Audio/Nowhere"],
            "ClipBarfak": [0, 2], "CostumeCharacter": ["Tornik", "Tornik", "GrandTornik"]}]},
        {"StartInLevel": 96, "Talks": [{"Type": "End", "Character": "Tornik", "Clip": ["Audio/Voices/Tv/Set1/Taunt1"]}]}]})"),
                                                                reader);
    ASSERT_TRUE(reader.Ok()) << reader.Summary();
    // Uses the real content folder, so the Taunt1 clip has to stay there for this test to pass.
    const engine::Resources shipped(OTAGH_DEFAULT_CONTENT_DIR);
    // ElementsAre fixes the whole list and its order, so the second entry must raise nothing:
    // level 96 is still allowed where 97 is not. ClipBarfak holds positions counted from 0, so
    // with two clips 0 is valid and 2 is one too far.
    EXPECT_THAT(StoryManager::Check(table, shipped, 96),
                ElementsAre("Story/LevelTalks.json: LevelsTalk[0].StartInLevel: 97, but the game has 96 levels",
                            "Story/LevelTalks.json: LevelsTalk[0].Talks[0].Clip[1]: no clip \"Audio/Nowhere\" (.ogg or .wav)",
                            "Story/LevelTalks.json: LevelsTalk[0].Talks[0].ClipBarfak[1]: 2 is not a clip of the talk's 2",
                            "Story/LevelTalks.json: LevelsTalk[0].Talks[0].CostumeCharacter: 3 characters for 2 clips"));
}
