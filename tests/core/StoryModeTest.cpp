// The story table's lookups: rooms by level index, start videos, conversations and guest mocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "core/FieldReader.h"
#include "engine/World.h"
#include "engine/Resources.h"
#include "story/ConversationContent.h"
#include "story/StoryMode.h"

using namespace Conversation;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Checks the story table's lookups on small tables built in code, and its reader on JSON with
// content files. A level index is split into a room, 24 levels each, and a number within that
// room, and the lookups go on from there. Most tests pass a table to AddStory and question the
// component it returns, which lives only as long as the test's world. The last one instead reads
// JSON and compares the problems gathered on the way.
RoomStoryData::Mode MakeMode(ConversationMode mode, std::string name) {
    RoomStoryData::Mode entry;
    entry._Mode = mode;
    auto data = std::make_shared<ConversationData>();
    data->Name = std::move(name);
    entry.Data = data;
    return entry;
}

} // namespace

TEST(StoryMode, RoomsCoverTwentyFourLevelsEach) {
    engine::World world;
    StoryMode& story = CoreFixtures::AddStory(world, CoreFixtures::MakeStory(2));
    // The room is the index divided by 24: 23 gives 0, 24 gives 1, 47 gives 1. 48 would be a third
    // room, which this table of two lacks, so it gives -1. Negative indexes need a check of their
    // own, because -1 / 24 is 0 in C++.
    for (auto [index, room] : {std::pair{0, 0}, {23, 0}, {24, 1}, {47, 1}, {48, -1}, {-1, -1}}) {
        EXPECT_EQ(story.GetRoomStoryID(index), room) << index;
    }
    EXPECT_EQ(StoryMode::Instance(), &story);
}

TEST(StoryMode, StartVideoAndAvatarBelongToTheRoom) {
    engine::World world;
    StoryMode& story = CoreFixtures::AddStory(world, CoreFixtures::MakeStory(2, true));
    // Only a room's first level has the video: 24 is number 0 of the second room, while 25 is
    // number 1 and gets an empty string, as does 48, which has no room.
    EXPECT_EQ(story.GetVideoFromLevel(24), "Video/Room2");
    EXPECT_EQ(story.GetVideoFromLevel(0), "Video/Room1");
    EXPECT_EQ(story.GetVideoFromLevel(25), "");
    EXPECT_EQ(story.GetVideoFromLevel(48), "");
    // The avatar holds for the whole room, not just its first level: 30 / 24 is 1, the second
    // room. An index without a room gives null, so callers must test the pointer.
    ASSERT_NE(story.GetAvatar(30), nullptr);
    EXPECT_EQ(story.GetAvatar(30)->Name, "Avatar2");
    EXPECT_EQ(story.GetAvatar(-5), nullptr);
}

TEST(StoryMode, TheFirstConversationOfAMomentIsTheOneThatPlays) {
    engine::World world;
    auto rooms = CoreFixtures::MakeStory(2);
    RoomStoryData::Level level;
    // Level numbers count from 0 within their room. This level sits in the second room, so its
    // index is 24 + 3 = 27.
    level.LevelNumber = 3;
    level.Modes = {MakeMode(ConversationMode::Start, "first"), MakeMode(ConversationMode::Start, "second"),
                   MakeMode(ConversationMode::End, "end")};
    rooms[1].Levels.push_back(level);
    StoryMode& story = CoreFixtures::AddStory(world, rooms);

    ASSERT_NE(story.FindConversation(27, ConversationMode::Start), nullptr);
    EXPECT_EQ(story.FindConversation(27, ConversationMode::Start)->Name, "first");
    EXPECT_EQ(story.FindConversation(27, ConversationMode::End)->Name, "end");
    // The level exists but has no entry for this moment, which gives null just as a missing level
    // does.
    EXPECT_EQ(story.FindConversation(27, ConversationMode::Wrong), nullptr);
    EXPECT_EQ(story.FindConversation(3, ConversationMode::Start), nullptr) << "room 0 has no level 3";
}

TEST(StoryMode, PlayConCallsItsCallbackOnceAndAtOnce) {
    engine::World world;
    auto rooms = CoreFixtures::MakeStory(1);
    RoomStoryData::Level level;
    level.Modes = {MakeMode(ConversationMode::Start, "hello")};
    rooms[0].Levels.push_back(level);
    StoryMode& story = CoreFixtures::AddStory(world, rooms);
    // The cases are a conversation that exists, a moment the level lacks, and an index past the
    // only room. The callback must run in all three, or whoever waits for the conversation to end
    // would wait forever.
    for (auto [index, mode] : {std::pair{0, ConversationMode::Start}, {0, ConversationMode::Wrong}, {99, ConversationMode::End}}) {
        int calls = 0;
        // No frame is stepped before the count is read, so the callback has to run inside the
        // call.
        story.PlayCon(index, mode, [&] { ++calls; });
        EXPECT_EQ(calls, 1) << index;
    }
    // A null callback is allowed and must be skipped, not called.
    story.PlayCon(0, ConversationMode::Start, nullptr);
}

TEST(StoryMode, GuestMocksRotateFromTheirStartingPoint) {
    engine::World world;
    auto rooms = CoreFixtures::MakeStory(2);
    rooms[0].Mocks = {"m0", "m1", "m2"};
    rooms[1].Mocks = {"only"};
    StoryMode& story = CoreFixtures::AddStory(world, rooms);
    story.RoomStories[0].CurrentMock = 2;  // as if the random start had been 2
    std::vector<std::string> played;
    // The counter moves on before the mock is read: from 2 it wraps to 0, so "m0" comes first,
    // then "m1", "m2" and "m0" again.
    for (int i = 0; i < 4; ++i) played.push_back(story.GetGuestMock(5));
    EXPECT_THAT(played, ElementsAre("m0", "m1", "m2", "m0"));
    // Index 30 belongs to the second room, which has its own list and counter. With a single mock
    // the rotation comes back to it each time.
    EXPECT_EQ(story.GetGuestMock(30), "only");
    EXPECT_EQ(story.GetGuestMock(30), "only");
    EXPECT_TRUE(story.IsThereGuestMock(30));
    EXPECT_FALSE(story.IsThereGuestMock(48));
    EXPECT_EQ(story.GetGuestMock(48), "");

    // -1 puts the room back to not having started, where the starting point is random, so the
    // check accepts whichever of the three comes.
    story.RoomStories[0].CurrentMock = -1;
    const std::string first = story.GetGuestMock(0);
    EXPECT_THAT((std::vector<std::string>{"m0", "m1", "m2"}), ::testing::Contains(first));
}

TEST(StoryMode, ReadsTheContentShapeAndNamesBadFields) {
    CoreFixtures::ContentFolder folder;
    // The table refers to content by bare name: "Hello" is looked up under Story/Conversations and
    // "Tornik" under Story/Avatars, each with .json added.
    folder.Write("Story/Conversations/Hello.json", R"({"Avatars": ["Tornik"], "Dialogues": [{"DialogueID": "x"}]})");
    folder.Write("Story/Avatars/Tornik.json", R"({"CharacterName": "Tornik", "NormalFace": {"AnimName": "Idle"}, "Faces": []})");
    // The first room is sound. The second has four faults: an avatar and a conversation without
    // files, a level number given as text, and an unknown mode.
    const auto document = nlohmann::json::parse(R"({"RoomStories": [
        {"Name": "Room1", "RoomType": "Room1", "RoomAvatar": "Tornik", "StartClip": "Video/Intro", "Mocks": ["Audio/Mock1"],
         "Levels": [{"Name": "Level 0", "LevelNumber": 0, "Modes": [{"Name": "Mode Start", "_Mode": "Start", "Data": "Hello"}]}]},
        {"Name": "Room2", "RoomType": "Room2", "RoomAvatar": "Nobody", "StartClip": "", "Mocks": [],
         "Levels": [{"Name": "Level 1", "LevelNumber": "1", "Modes": [{"Name": "M", "_Mode": "Later", "Data": "Missing"}]}]}
    ]})");
    const engine::Resources resources(folder.Root());
    ConversationContent content(resources);
    FieldReader reader;
    // Reading goes on past a bad field, so both rooms come back and one pass names all the faults.
    std::vector<RoomStoryData> rooms = StoryMode::FromJson(document, reader, content);
    ASSERT_EQ(rooms.size(), 2u);
    ASSERT_NE(rooms[0].RoomAvatar, nullptr);
    EXPECT_EQ(rooms[0].RoomAvatar->CharacterName, "Tornik");
    ASSERT_NE(rooms[0].Levels[0].Modes[0].Data, nullptr);
    EXPECT_EQ(rooms[0].Levels[0].Modes[0].Data->Dialogues[0].DialogueID, "x");
    EXPECT_EQ(rooms[0].Levels[0].Modes[0].Data->Avatars[0], rooms[0].RoomAvatar) << "each file is read once";
    EXPECT_THAT(reader.Problems(),
                ElementsAre("RoomStories[1].RoomAvatar: the avatar \"Nobody\" cannot be read",
                            "RoomStories[1].Levels[0].LevelNumber: expected a 32-bit whole number",
                            "RoomStories[1].Levels[0].Modes[0]._Mode: unknown value \"Later\" (Start, End, Wrong)",
                            "RoomStories[1].Levels[0].Modes[0].Data: the conversation \"Missing\" cannot be read"));
    // The reader says where in the table a reference stands, while the content says which file
    // could not be read, so a missing file shows up in both lists.
    EXPECT_THAT(content.Problems(), ElementsAre(HasSubstr("Story/Avatars/Nobody.json"), HasSubstr("Story/Conversations/Missing.json")));
}
