// The level database: the per-player play order, the progress keys and the next level to play.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "CoreFixtures.h"
#include "core/FieldReader.h"
#include "core/LevelsDatabase.h"
#include "engine/Log.h"
#include "engine/World.h"

using namespace CoreFixtures;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The seed fixes what the world's random generator draws, so a test that shuffles levels gets the
// same order on every run.
engine::WorldSettings Seeded(std::uint32_t seed) {
    engine::WorldSettings settings;
    settings.Seed = seed;
    return settings;
}

// Matches any part of a logged line, so a caller can give just the telling words, such as "Room1
// has only 20 levels", without the rest of the message.
bool Logged(const std::string& text) {
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.Text.find(text) != std::string::npos) return true;
    return false;
}

} // namespace

// The current level is the furthest solved index plus one, and -2 once no level is left. The rows
// cover the empty start, a gap, the end of a short and a long story, and the debug switch.
TEST(LevelsDatabase, CurrentLevelIsTheOneAfterTheFurthestSolved) {
    struct Case {
        const char* Name;
        std::vector<int> Done;
        int Rooms;
        bool IsDebug;
        int Expected;
    };
    // Index 3 is unsolved while 9 is the highest solved one, so the answer must be 10 and not 3.
    std::vector<int> zeroToNineButThree{0, 1, 2, 4, 5, 6, 7, 8, 9};
    // A room plays 24 levels, so two rooms end at index 47 (2 * 24 - 1) and fifteen at 359 (15 *
    // 24 - 1). Solving just that last index is enough to get -2.
    const std::vector<Case> cases{
        {"nothing done", {}, 2, false, 0},
        {"a gap below the furthest does not count", zeroToNineButThree, 2, false, 10},
        {"the last level of the story's rooms", {47}, 2, false, -2},
        {"the last of fifteen rooms", {359}, 15, false, -2},
        {"the debug switch pretends level 5", {}, 2, true, 6},
    };
    for (const Case& c : cases) {
        // The done flags live in the world's store, so each row gets its own world and does not
        // count the levels solved in the row before.
        engine::World world;
        LevelsDatabase database = MakeDatabase(c.Rooms);
        database.IsDebug = c.IsDebug;
        // Set in every row, though just the last one turns IsDebug on: the first row still expects
        // 0, which shows that the number is ignored while the switch is off. With it on, 5 counts
        // as solved and the answer is 6.
        database.LevelDebug = 5;
        // Levels is the play list built from the room templates, so it has to be loaded before the
        // loop below can index it.
        database.LoadLevels();
        AddStory(world, MakeStory(c.Rooms));
        for (int i : c.Done) database.Levels[i].SetIsDone(true);
        EXPECT_EQ(database.CurrentLevel(), c.Expected) << c.Name;
    }
}

// With level 4 solved the current level is 5: it is open, and 6 is the first locked one.
TEST(LevelsDatabase, LevelsAreLockedAboveTheCurrentOneAndNoneWhenAllAreDone) {
    engine::World world;
    LevelsDatabase database = MakeDatabase(2);
    database.LoadLevels();
    AddStory(world, MakeStory(2));
    database.Levels[4].SetIsDone(true);
    EXPECT_FALSE(database.ThisLevelIsLock(5));
    EXPECT_TRUE(database.ThisLevelIsLock(6));
    // Solving the last level makes the current level -2. A bare check for an index above the
    // current one would then lock all 48 levels, so this case has to be handled apart.
    database.Levels[47].SetIsDone(true);
    for (int i = 0; i < 48; ++i) EXPECT_FALSE(database.ThisLevelIsLock(i)) << i;
}

TEST(LevelsDatabase, FrozenLevelsKeepTheirPlaceAndTheRestIsShuffled) {
    // One shuffle could by chance leave the levels in their authored order, so the test asks for a
    // change in at least one of five seeds.
    bool anyShuffled = false;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        engine::World world(Seeded(seed));
        LevelsDatabase database = MakeDatabase(1);
        database.IsMakeRandom = true;
        // Positions 0 to 2 must keep templates 0 to 2, which leaves 21 of the 24 positions to
        // shuffle.
        database.RoomsLevels[0].FreezeCount = 3;
        database.LoadLevels();
        std::vector<int> order = TemplatesOf(database, 0, 24);
        EXPECT_THAT(std::vector<int>(order.begin(), order.begin() + 3), ElementsAre(0, 1, 2));
        std::vector<int> rest(order.begin() + 3, order.end());
        // A copy is sorted because the drawn order itself is still needed below to see whether
        // anything moved.
        std::vector<int> sorted = rest;
        std::sort(sorted.begin(), sorted.end());
        // Templates 3 to 23. Equality after sorting proves that the shuffle neither lost nor
        // doubled a template, and that no frozen one slipped into the rest.
        std::vector<int> expected(21);
        std::iota(expected.begin(), expected.end(), 3);
        EXPECT_EQ(sorted, expected) << "seed " << seed;
        anyShuffled |= rest != expected;
        // The built list and the order kept on the room must agree, since the room's order is what
        // gets saved.
        EXPECT_EQ(order, database.RoomsLevels[0].LevesIndex);
    }
    EXPECT_TRUE(anyShuffled);
}

// Two databases share one world and so one store: the first draws and saves the order, and the
// second has to read it back.
TEST(LevelsDatabase, TheOrderIsDrawnOnceSavedAndReadBackOnLaterBoots) {
    engine::World world(Seeded(7));
    LevelsDatabase first = MakeDatabase(2);
    first.IsMakeRandom = true;
    first.LoadLevels();
    EXPECT_EQ(world.Prefs().GetInt("-Room1-IsRandomized", 0), 1);
    EXPECT_EQ(world.Prefs().GetInt("-Room2-IsRandomized", 0), 1);
    // The default -1 is no template index, so a position that was never saved cannot match by
    // accident.
    for (int p = 0; p < 24; ++p) {
        EXPECT_EQ(world.Prefs().GetInt("Room1index" + std::to_string(p), -1), first.RoomsLevels[0].LevesIndex[p]);
    }

    // With another seed a second draw would almost surely give another order, so the equality
    // below shows that the saved one was used.
    world.Random().Seed(12345);
    LevelsDatabase later = MakeDatabase(2);
    later.IsMakeRandom = true;
    later.LoadLevels();
    EXPECT_EQ(TemplatesOf(later, 0, 48), TemplatesOf(first, 0, 48));
}

// Loading with shuffling off also saves the order and sets the room's flag. That is what keeps a
// later release with shuffling on from rearranging levels for a player who has already started.
TEST(LevelsDatabase, AnAuthoredOrderIsKeptWhenShufflingIsSwitchedOnLater) {
    engine::World world;
    LevelsDatabase first = MakeDatabase(1);
    first.IsMakeRandom = false;
    first.LoadLevels();
    std::vector<int> authored(24);
    std::iota(authored.begin(), authored.end(), 0);
    EXPECT_EQ(TemplatesOf(first, 0, 24), authored);
    // True although nothing was shuffled: the flag says that the order is settled, not that it is
    // random.
    EXPECT_TRUE(first.RoomsLevels[0].IsRandomized());

    LevelsDatabase later = MakeDatabase(1);
    later.IsMakeRandom = true;
    later.LoadLevels();
    EXPECT_EQ(TemplatesOf(later, 0, 24), authored);
}

TEST(LevelsDatabase, SavedOrderEntriesOutsideTheRoomPlayTheirOwnPosition) {
    engine::World world;
    // Marks the order as already settled, so that the load reads the entries below instead of
    // drawing new ones.
    world.Prefs().SetInt("-Room1-IsRandomized", 1);
    // The room has templates 0 to 23, so 77 and -3 are both out of range and positions 5 and 6
    // fall back to templates 5 and 6. Position 7 holds a valid entry and plays template 2.
    world.Prefs().SetInt("Room1index5", 77);
    world.Prefs().SetInt("Room1index6", -3);
    world.Prefs().SetInt("Room1index7", 2);
    world.Prefs().SetString("Room1index8", "7");
    LevelsDatabase database = MakeDatabase(1);
    database.LoadLevels();
    EXPECT_THAT(TemplatesOf(database, 5, 4), ElementsAre(5, 6, 2, 8)) << "an entry that is no number counts as unsaved";
    // Templates 5, 6 and 2 are taken by positions 5, 6 and 7. The free ones are handed out in
    // rising order: positions 0 to 4 get 0, 1, 3, 4 and 7, and position 8 gets 8.
    EXPECT_THAT(TemplatesOf(database, 0, 5), ElementsAre(0, 1, 3, 4, 7))
        << "positions never saved take the templates no saved position plays";
}

// Three databases copied from the shipped one are loaded in turn over one store: a smaller earlier
// release, the current one, and one whose rooms have more levels than they play. Saved positions
// and progress must survive each step.
TEST(LevelsDatabase, ARoomThatGrewReachesAPlayerWhoseOrderWasSavedBefore) {
    // Never loaded itself, so that every release below starts from the same untouched templates.
    const LevelsDatabase shipped = ShippedDatabase();
    ASSERT_GE(shipped.RoomsLevels.size(), 2u);
    engine::World world(Seeded(11));

    // An earlier release whose last room held only 16 levels: the player started then and solved two.
    LevelsDatabase earlier = shipped;
    // Must come before the load, so that just 16 positions of the last room are saved.
    earlier.RoomsLevels.back().Levels.resize(16);
    earlier.LoadLevels();
    const int lastRoom = static_cast<int>(shipped.RoomsLevels.size()) - 1;
    const std::vector<int> savedShortRoom = earlier.RoomsLevels.back().LevesIndex;
    const std::vector<int> savedFirstRoom = earlier.RoomsLevels.front().LevesIndex;
    earlier.Levels[3].SetIsDone(true);
    // Position 5 of the last room, counting 24 levels for each room before it; with two rooms that
    // is index 29. It lies below 16, so the short room has it too.
    earlier.Levels[24 * lastRoom + 5].SetIsDone(true);

    LevelsDatabase now = shipped;
    now.LoadLevels();
    const RoomLevels& grownRoom = now.RoomsLevels.back();
    const std::vector<int>& order = grownRoom.LevesIndex;
    // The 16 positions the player already had may not move, or a solved level would turn up under
    // another number.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 16), savedShortRoom);
    std::vector<int> added(order.begin() + 16, order.end());
    // The new levels may be drawn in any order, so they are sorted before the comparison with 16
    // to 23.
    std::sort(added.begin(), added.end());
    EXPECT_THAT(added, ElementsAre(16, 17, 18, 19, 20, 21, 22, 23)) << "no level repeats, every new one is played";
    // The completed order is written back in full. Without the eight new entries in the store, the
    // next start would not know which new level went where.
    for (int p = 0; p < 24; ++p) {
        const std::string key = RoomTypeName(grownRoom.MyRoomType) + "index" + std::to_string(p);
        EXPECT_EQ(world.Prefs().GetInt(key, -1), order[p]) << key;
    }
    EXPECT_EQ(now.RoomsLevels.front().LevesIndex, savedFirstRoom);
    // Progress is stored under the level's code, so index 3 stays solved just because it still
    // leads to the same code.
    EXPECT_EQ(now.Levels[3].OrginalCode, earlier.Levels[3].OrginalCode);
    EXPECT_TRUE(now.Levels[3].IsDone());
    EXPECT_TRUE(now.Levels[24 * lastRoom + 5].IsDone());

    // The shipped rooms grown past 24: the played list stays as it was, and the new templates wait in
    // the saved order past the positions a room plays.
    LevelsDatabase grown = shipped;
    for (RoomLevels& room : grown.RoomsLevels) {
        for (int extra = 0; extra < 6; ++extra) {
            // A copy, because the changes below must not touch the template it is taken from.
            LevelClass level = room.Levels[extra];
            level.Name += "x";
            // The word has to differ too: templates with the same word share one code, and the
            // added level would otherwise count as the one it was copied from.
            level.Word += "x";
            room.Levels.push_back(level);
        }
    }
    grown.LoadLevels();
    const int played = static_cast<int>(now.Levels.size());
    EXPECT_EQ(TemplatesOf(grown, 0, played), TemplatesOf(now, 0, played));
    for (const RoomLevels& room : grown.RoomsLevels) {
        // Each room now has 30 templates and plays 24. The orders of the last six positions are
        // sorted because their drawn order does not matter here.
        std::vector<int> extra(room.LevesIndex.begin() + 24, room.LevesIndex.end());
        std::sort(extra.begin(), extra.end());
        EXPECT_THAT(extra, ElementsAre(24, 25, 26, 27, 28, 29)) << RoomTypeName(room.MyRoomType);
    }
}

// A code is the room number times 1000 plus the template index. Template 9 would be 1009, but it
// repeats the word of template 4 and so takes over 1004. Solving either one marks both.
TEST(LevelsDatabase, TemplatesWithTheSameWordShareTheFirstOnesProgress) {
    engine::World world;
    LevelsDatabase database = MakeDatabase(1);
    database.RoomsLevels[0].Levels[9].Word = database.RoomsLevels[0].Levels[4].Word;
    database.LoadLevels();
    EXPECT_EQ(database.Levels[9].OrginalCode, 1004);
    database.Levels[4].SetIsDone(true);
    EXPECT_TRUE(database.Levels[9].IsDone());
    EXPECT_EQ(world.Prefs().GetInt("-Level1004-IsDone", 0), 1);
}

// Leaving a level out moves the play indices but not the codes: index 5 now leads to 1006, and
// room 2 starts at index 23 instead of 24. Progress stored by code therefore stays with its level.
TEST(LevelsDatabase, ALevelLeftOutShiftsEveryLaterIndexDown) {
    engine::World world;
    LevelsDatabase database = MakeDatabase(2);
    database.RoomsLevels[0].Levels[5].NotAvailble = true;
    database.LoadLevels();
    // Stops the test here on a wrong size, because the lines below index into the list.
    ASSERT_EQ(database.Levels.size(), 47u);
    EXPECT_EQ(database.Levels[4].OrginalCode, 1004);
    EXPECT_EQ(database.Levels[5].OrginalCode, 1006);
    EXPECT_EQ(database.Levels[23].OrginalCode, 2000);
    EXPECT_EQ(database.Levels[23].RoomType, RoomType::Room2);
}

// The story's two rooms would allow 48 levels, but the list holds 47. After index 46 the answer
// has to come from the length of the list, or the game would be sent to an index that is not
// there.
TEST(LevelsDatabase, TheEndOfAShortenedListIsTheEndOfTheGame) {
    engine::World world;
    LevelsDatabase database = MakeDatabase(2);
    database.RoomsLevels[1].Levels[0].NotAvailble = true;
    database.LoadLevels();
    AddStory(world, MakeStory(2));
    database.Levels[46].SetIsDone(true);
    EXPECT_EQ(database.CurrentLevel(), -2) << "index 47 does not exist";
}

// The short room gives its 20 levels and the second its full 24, so the list holds 44. Nothing is
// repeated to fill the gap; the shortage is logged instead.
TEST(LevelsDatabase, ARoomWithTooFewLevelsFillsWhatItCanAndSaysSo) {
    engine::World world;
    LevelsDatabase database = MakeDatabase(2);
    database.RoomsLevels[0].Levels.resize(20);
    database.LoadLevels();
    EXPECT_EQ(database.Levels.size(), 44u);
    EXPECT_TRUE(Logged("Room1 has only 20 levels"));
}

// Holiday levels are not part of the play list, so their codes are written on the templates
// themselves: 99 * 1000 + 2 for the third one. They also get Room16 as their room type.
TEST(LevelsDatabase, HolidayLevelsGetTheirCodesInPlace) {
    engine::World world;
    LevelsDatabase database = MakeDatabase(1);
    database.LoadLevels();
    EXPECT_EQ(database.EydRoom.Levels[2].OrginalCode, 99002);
    EXPECT_EQ(database.EydRoom.Levels[2].RoomType, RoomType::Room16);
}

// The 24 templates of the last room become Level367 to Level390. The list was copied before that,
// and since hint purchases are stored under a level's name, the order of the two steps decides
// which keys they use.
TEST(LevelsDatabase, TheLastRoomIsRenamedAfterTheListIsBuilt) {
    engine::World world;
    LevelsDatabase database = MakeDatabase(2);
    database.LoadLevels();
    EXPECT_EQ(database.RoomsLevels[1].Levels[0].Name, "Level367");
    EXPECT_EQ(database.RoomsLevels[1].Levels[23].SceneName, "Level390");
    EXPECT_EQ(database.Levels[24].Name, "r2l0") << "the built list keeps the authored names";
}

// These spellings are the format of a player's saved progress, so changing one would lose what is
// stored under it. Hints are keyed by the level's name, the other values by its code.
TEST(LevelsDatabase, ProgressKeys) {
    engine::World world;
    LevelClass level;
    level.Name = "Mirror";
    level.OrginalCode = 2005;
    level.SetIsDone(true);
    level.SetIsCoinRewrded(true);
    level.SetHint1Purchased(true);
    level.SetHint2Purchased(true);
    level.PurchaseLampLetter();
    level.PurchaseLampLetter();
    // A single purchase stores 2, not 1: the value is the number of decoys taken away, and a level
    // without decoys still gets the minimum. The lamp above counts purchases instead.
    level.PurchaseBombLetter();
    engine::Prefs& store = world.Prefs();
    EXPECT_EQ(store.GetInt("-Level2005-IsDone"), 1);
    EXPECT_EQ(store.GetInt("-Level2005-IsCoinRewrded"), 1);
    EXPECT_EQ(store.GetInt("-Mirror-Hint1Purchased"), 1);
    EXPECT_EQ(store.GetInt("-Mirror-Hint2Purchased"), 1);
    EXPECT_EQ(store.GetInt("-Level2005-LetterLampPurchasedCount"), 2);
    EXPECT_EQ(store.GetInt("Level2005-LetterBombPurchasedCount"), 2);
    // The bomb key has no leading dash, unlike the lamp key, and code that reads it must keep that
    // difference.
    EXPECT_FALSE(store.HasKey("-Level2005-LetterBombPurchasedCount"));
}

TEST(LevelsDatabase, TheBombTakesTwoThirdsOfTheDecoysButAtLeastTwo) {
    engine::World world;
    // Two thirds are rounded down and then raised to at least 2: 4 decoys give 2 (from 2.67), and
    // 2 give 2 (from 1.33). No row sets a code, so the rows share one key, and the count must be
    // replaced rather than added up. The first pair names the type for the bare braces after it.
    for (auto [decoys, expected] : {std::pair{9, 6}, {6, 4}, {4, 2}, {2, 2}, {1, 2}, {0, 2}, {12, 8}}) {
        LevelClass level;
        level.OtherLetters.assign(decoys, "x");
        level.PurchaseBombLetter();
        EXPECT_EQ(level.LetterBombPurchasedCount(), expected) << decoys << " decoys";
    }
}

// No main manager exists in this world, so nothing says that a holiday level is being played and
// the regular level is marked.
TEST(LevelsDatabase, DoneMarksTheRegularLevelOrTheHolidayLevel) {
    engine::World world;
    LevelsDatabase database = MakeDatabase(1);
    database.LoadLevels();
    database.DoLevelSuccessfull(3);
    EXPECT_TRUE(database.Levels[3].IsDone());
    EXPECT_FALSE(database.EydRoom.Levels[0].IsDone());
    // The list has 24 levels, so 99 must be logged rather than used as an index.
    database.DoLevelSuccessfull(99);
    EXPECT_TRUE(Logged("DoLevelSuccessfull: no level 99"));
}

TEST(LevelsDatabase, GetRoomFindsTheFirstEntryOrLogsTheMissingType) {
    engine::World world;
    LevelsDatabase database = MakeDatabase(2);
    // A second entry of the same type at the end; the lookup must still return the earlier one.
    database.Rooms.push_back({"Second", "Other", RoomType::Room2});
    ASSERT_NE(database.GetRoom(RoomType::Room2), nullptr);
    EXPECT_EQ(database.GetRoom(RoomType::Room2)->SceneName, "Room2Scene");
    EXPECT_EQ(database.GetRoom(RoomType::Room5), nullptr);
    EXPECT_TRUE(Logged("Not found room : Room5"));
}

// Letters come out in the order of their first appearance. The Persian ones take two bytes each in
// UTF-8, so the word has to be split by character and not by byte, and آ and ا count as different
// letters.
TEST(LevelsDatabase, LettersOfAWordAreItsDistinctLettersWithoutSpaces) {
    EXPECT_THAT(LevelsDatabase::LettersOf("آب بابا"), ElementsAre("آ", "ب", "ا"));
    EXPECT_THAT(LevelsDatabase::LettersOf(" ab  ba "), ElementsAre("a", "b"));
    EXPECT_TRUE(LevelsDatabase::LettersOf("").empty());
}

TEST(LevelsDatabase, DecoysFillTheKeyboardToTwelveLetters) {
    engine::World world;
    LevelsDatabase database = MakeDatabase(2);
    database.RoomsLevels[0].Levels[6].Word = "ab ba c";
    // Thirteen different letters, already more than the twelve of a keyboard, so there is no room
    // for a decoy.
    database.RoomsLevels[1].Levels[0].Word = "abcdefghijklm";
    // A copy taken before the call, to compare with afterwards.
    const auto tutorialLetters = database.RoomsLevels[0].Levels[2].WordLetters;
    database.RoomsLevels[0].Levels[2].OtherLetters = {"q"};
    std::string error;
    ASSERT_TRUE(database.MakeExtraLetter(world.Random(), &error)) << error;

    const LevelClass& twoWords = database.RoomsLevels[0].Levels[6];
    EXPECT_THAT(twoWords.WordLetters, ElementsAre("a", "b", "c"));
    // Three letters of its own plus nine decoys make twelve.
    ASSERT_EQ(twoWords.OtherLetters.size(), 9u);
    std::vector<std::string> all = twoWords.WordLetters;
    all.insert(all.end(), twoWords.OtherLetters.begin(), twoWords.OtherLetters.end());
    // std::unique finds only equal neighbours, so the letters are sorted first. When it returns
    // the end, nothing was removed and no letter occurs twice.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end()) << "no letter twice";

    EXPECT_TRUE(database.RoomsLevels[1].Levels[0].OtherLetters.empty()) << "13 letters of its own";
    EXPECT_EQ(database.RoomsLevels[0].Levels[2].WordLetters, tutorialLetters);
    EXPECT_THAT(database.RoomsLevels[0].Levels[2].OtherLetters, ElementsAre("q")) << "tutorial levels are kept";
}

TEST(LevelsDatabase, DecoysNeedAnAlphabetLargeEnough) {
    engine::World world;
    LevelsDatabase database = MakeDatabase(1);
    // Two letters can never fill a keyboard of twelve. The call must then fail and name the level
    // it stopped at, rather than search on for letters that do not exist.
    database.Alphabets = {"a", "b"};
    std::string error;
    EXPECT_FALSE(database.MakeExtraLetter(world.Random(), &error));
    EXPECT_THAT(error, HasSubstr("r1l4: the alphabet has too few letters"));
}

TEST(LevelsDatabase, AuthoringCommandsOnTheTemplates) {
    engine::World world;
    // Two rooms of 24 levels and eight holiday levels, enough for one full move of six and one
    // partial move.
    LevelsDatabase database = MakeDatabase(2, 24, 8);
    EXPECT_EQ(database.Add6LevelFromEydToLastRoom(), 6);
    EXPECT_EQ(database.RoomsLevels[1].Levels.size(), 30u);
    EXPECT_EQ(database.RoomsLevels[1].Levels[24].Name, "eyd0");
    EXPECT_EQ(database.EydRoom.Levels.size(), 2u);
    // Two holiday levels were left, so two are moved, and the return value tells how many it
    // really was.
    EXPECT_EQ(database.Add6LevelFromEydToLastRoom(), 2);

    std::string error;
    ASSERT_TRUE(database.CreateNewLevel(RoomType::Room1, "new", {"n", "e", "w"}, {"q"}, "h1", "h2", &error));
    // The number follows from all regular levels: 24 in room 1 and 24 + 6 + 2 in room 2 make 56,
    // so the new one is 57.
    EXPECT_EQ(database.RoomsLevels[0].Levels.back().Name, "Level 57");
    EXPECT_FALSE(database.CreateNewLevel(RoomType::Room9, "x", {"x"}, {}, "", "", &error));
    EXPECT_THAT(error, HasSubstr("no regular room of type Room9"));

    database.LevelDebug = 2;
    // unlockLevels works on the built list, so the load comes first. LevelDebug is the last index
    // it marks: 2 is solved, 3 is not.
    database.LoadLevels();
    database.unlockLevels();
    EXPECT_TRUE(database.Levels[2].IsDone());
    EXPECT_FALSE(database.Levels[3].IsDone());
}

// The values are written to text and parsed again, so the line break and the Persian letters in
// the hint also pass through JSON escaping.
TEST(LevelsDatabase, JsonRoundTripKeepsEveryAuthoredField) {
    LevelsDatabase database = MakeDatabase(1, 24, 1);
    database.IsDebug = true;
    database.LevelDebug = 4;
    database.RoomsLevels[0].FreezeCount = 2;
    database.RoomsLevels[0].IsAvailble = false;
    database.RoomsLevels[0].Levels[1].NotAvailble = true;
    database.RoomsLevels[0].Levels[1].Hint2 = "دو\nخط";
    const nlohmann::ordered_json written = database.ToJson();
    FieldReader reader;
    LevelsDatabase read = LevelsDatabase::FromJson(nlohmann::json::parse(written.dump()), reader);
    ASSERT_TRUE(reader.Ok()) << reader.Problems().front();
    EXPECT_EQ(read.ToJson(), written);
    // An ordered document keeps the fields in the order they were written. A plain nlohmann::json
    // would sort them and put "Alphabets" first.
    EXPECT_EQ(written.begin().key(), "IsDebug");
    EXPECT_EQ(written["RoomsLevels"][0].begin().key(), "RoomIndex");
}

// The reader goes on after a bad field and collects the problems in reading order, each with its
// path, so an author can correct a file in one pass. The exact list also shows that one mistake
// does not cause further messages.
TEST(LevelsDatabase, EveryBadFieldIsNamed) {
    const auto document = nlohmann::json::parse(R"({
        "IsDebug": 1, "LevelDebug": 0, "Alphabets": ["a", 3], "IsMakeRandom": true,
        "RoomsLevels": [{"RoomIndex": 1, "MyRoomType": "Kitchen", "IsAvailble": true, "FreezeCount": 0,
                         "Levels": [{"Name": "a", "NotAvailble": false, "SceneName": "", "Word": 5,
                                     "WordLetters": [], "OtherLetters": [], "Hint1": ""}]}],
        "Rooms": []})");
    FieldReader reader;
    LevelsDatabase::FromJson(document, reader);
    EXPECT_THAT(reader.Problems(),
                ElementsAre("IsDebug: expected true or false", "Alphabets[1]: expected a string",
                            "RoomsLevels[0].MyRoomType: unknown room type \"Kitchen\" (Room1 to Room16)",
                            "RoomsLevels[0].Levels[0].Word: expected a string", "RoomsLevels[0].Levels[0].Hint2: missing",
                            "EydRoom: missing"));
}

// A failed load is not remembered: each call tries the file again until one succeeds. From then on
// the same database is returned.
TEST(LevelsDatabase, InstanceLoadsOnceAndExplainsAFileThatDoesNotLoad) {
    ContentFolder content;
    engine::WorldSettings settings;
    settings.ContentRoot = content.Root().string();
    engine::World world(settings);

    EXPECT_EQ(LevelsDatabase::Instance(), nullptr);
    EXPECT_THAT(LevelsDatabase::LoadError(), HasSubstr("The level database cannot be loaded"));

    // The broken word stands on the second line of the text, and the message must lead there.
    content.Write("DataBases/Levels.json", "{\n  \"IsDebug\": tru\n}");
    EXPECT_EQ(LevelsDatabase::Instance(), nullptr);
    EXPECT_THAT(LevelsDatabase::LoadError(), HasSubstr("line 2"));

    // Six of the seven top-level fields are missing; the first is named and the other five are
    // counted.
    content.Write("DataBases/Levels.json", R"({"IsDebug": false})");
    EXPECT_EQ(LevelsDatabase::Instance(), nullptr);
    EXPECT_THAT(LevelsDatabase::LoadError(), HasSubstr("LevelDebug: missing (and 5 more problems)"));

    content.WriteDatabase(MakeDatabase(1));
    LevelsDatabase* loaded = LevelsDatabase::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->RoomsLevels[0].Levels.size(), 24u);
    // This text is no JSON, so getting the same pointer back means that the file was not opened
    // again.
    content.Write("DataBases/Levels.json", "not read again");
    EXPECT_EQ(LevelsDatabase::Instance(), loaded);
    // The database is reached through static functions, so it is dropped here instead of being
    // left for the next test.
    LevelsDatabase::Unload();
}
