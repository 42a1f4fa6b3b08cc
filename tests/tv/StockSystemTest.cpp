// The taunt timer: which set serves a level, the shuffled playlist, the count of play time, and the
// authored sets in Settings/Taunts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/FieldReader.h"
#include "engine/Resources.h"
#include "story/StockSystem.h"
#include "support/TempPath.h"
#include "support/TestWorld.h"

using namespace engine;
using Character = TvSystem::Character;

namespace {

// TestWorld is a base, so the world is ready before the constructor body creates objects in it.
// The component belongs to the world; the stock pointer only refers to it.
class StockSystemTest : public ::testing::Test, public TestWorld {
protected:
    StockSystemTest() {
        stock = &world.CreateObject("Stock").AddComponent<StockSystem>();
        stock->MaxTime = 60;
        // Two sets with different puppets and sizes: 7 clips serve levels up to 9, and 5 clips
        // levels up to 29. The tests below rely on these numbers.
        stock->Mocks = {{Character::Tornik, Clips(7), 9}, {Character::GrandTornik, Clips(5), 29}};
        stock->OnMockTime.Add([this](Character character, const AudioClip* clip) { fired.push_back({character, clip}); });
    }

    // Each clip is a separate short tone, so tests can tell clips apart by pointer.
    std::vector<const AudioClip*> Clips(int count) {
        std::vector<const AudioClip*> clips;
        for (int i = 0; i < count; ++i) clips.push_back(Tone(0.01f));
        return clips;
    }

    StockSystem* stock = nullptr;
    std::vector<std::pair<Character, const AudioClip*>> fired;
};

// The first set whose MaxLevel is at least the level serves it, so 9 still belongs to set 0 and 10
// goes to set 1. Level 30 is past both and falls to the last set.
TEST_F(StockSystemTest, LevelIsServedByTheFirstSetThatReachesItAndBeyondAllByTheLast) {
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 1}, {200, 1}};
    for (const auto& [level, set] : cases) {
        // A new component for each level, because one that has already chosen a set keeps it when
        // a level lies beyond them all.
        StockSystem& fresh = world.CreateObject("Fresh").AddComponent<StockSystem>();
        fresh.Mocks = stock->Mocks;
        fresh.SetLevel(level);
        EXPECT_EQ(fresh.currentMockIndex, set) << "level " << level;
        std::vector<const AudioClip*> playlist = fresh.CurrentMocks;
        EXPECT_EQ(playlist.size(), fresh.Mocks[set].MockClips.size());
        for (const AudioClip* clip : playlist)
            EXPECT_NE(std::find(fresh.Mocks[set].MockClips.begin(), fresh.Mocks[set].MockClips.end(), clip),
                      fresh.Mocks[set].MockClips.end());
    }
}

// Differs from the case above only in history: level 3 chose set 0 first, so level 30 stays with
// set 0 instead of going to the last one.
TEST_F(StockSystemTest, LevelBeyondEverySetKeepsTheSetChosenBefore) {
    stock->SetLevel(3);
    stock->SetLevel(30);
    EXPECT_EQ(stock->currentMockIndex, 0);
    EXPECT_EQ(stock->lastIndex, -1) << "the playlist is drawn anew";
}

TEST_F(StockSystemTest, PlaylistIsAShuffleOfTheSetWithRepeatsOnlyByRareChance) {
    int repeated = 0;
    bool reordered = false;
    for (int round = 0; round < 50; ++round) {
        StockSystem& fresh = world.CreateObject("Fresh").AddComponent<StockSystem>();
        fresh.Mocks = stock->Mocks;
        fresh.SetLevel(0);
        const std::set<const AudioClip*> distinct(fresh.CurrentMocks.begin(), fresh.CurrentMocks.end());
        // The set drops duplicates, so a smaller size means some clip was drawn more than once.
        if (distinct.size() != fresh.CurrentMocks.size()) ++repeated;
        // One shuffle may happen to match the authored order, so a single differing round out of
        // the 50 is enough.
        if (fresh.CurrentMocks != fresh.Mocks[0].MockClips) reordered = true;
    }
    // 32 draws per place: a repeat needs 32 misses in a row, about 1 in 1e4 for the last place of 7.
    EXPECT_LE(repeated, 1);
    EXPECT_TRUE(reordered);
}

// Level 12 uses the second set, with its 5 clips. The first 59 seconds stay silent, and the next
// 360 bring the total to 419, which holds six full minutes and not a seventh. The sixth taunt
// wraps round to clip 0.
TEST_F(StockSystemTest, TauntFiresEveryMaxTimeWithTheSetsPuppetAndWalksThePlaylistCyclically) {
    stock->SetLevel(12);
    for (int i = 0; i < 59; ++i) stock->AddTime(1);
    EXPECT_TRUE(fired.empty());
    for (int taunt = 0; taunt < 6; ++taunt)
        for (int i = 0; i < 60; ++i) stock->AddTime(1);
    ASSERT_EQ(fired.size(), 6u);
    for (std::size_t i = 0; i < fired.size(); ++i) {
        EXPECT_EQ(fired[i].first, Character::GrandTornik);
        EXPECT_EQ(fired[i].second, stock->CurrentMocks[i % 5]);
    }
}

// 55 + 10 passes the limit of 60 and fires once. The count then restarts at 0 and the 5 seconds
// over are dropped; had they been kept, the next 59 would make 64 and fire again.
TEST_F(StockSystemTest, WrongWordAfterFiftyFiveSecondsFiresAtOnceAndRestartsTheCount) {
    stock->SetLevel(0);
    stock->AddTime(55);
    stock->AddTime(10);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FLOAT_EQ(stock->currentTime, 0);
    stock->AddTime(59);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(StockSystemTest, SettingALevelOfTheSameSetKeepsThePlaylistButRestartsTheTimer) {
    stock->SetLevel(2);
    stock->AddTime(60);
    stock->AddTime(30);
    const std::vector<const AudioClip*> playlist = stock->CurrentMocks;
    stock->SetLevel(5);
    EXPECT_EQ(stock->CurrentMocks, playlist);
    // The one taunt fired so far was clip 0, and the cursor stays there, so the next taunt goes on
    // with the playlist instead of starting it over.
    EXPECT_EQ(stock->lastIndex, 0);
    EXPECT_FLOAT_EQ(stock->currentTime, 0);
}

// The cursor moves with the timer and not with the listeners: two taunts take lastIndex from -1 to
// 1 although nobody hears them.
TEST_F(StockSystemTest, CursorAdvancesWithNobodyListening) {
    stock->OnMockTime.Clear();
    stock->SetLevel(0);
    stock->AddTime(60);
    stock->AddTime(60);
    EXPECT_EQ(stock->lastIndex, 1);
}

// An index of -1 means that no set is chosen, and time may still be added in that state.
TEST_F(StockSystemTest, WithoutSetsTheTimerNeverFires) {
    stock->Mocks.clear();
    stock->SetLevel(0);
    for (int i = 0; i < 5; ++i) stock->AddTime(60);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(stock->currentMockIndex, -1);
}

TEST_F(StockSystemTest, ShippedTauntSetsLoadWithEveryClip) {
    stock->Load();
    // One set a room, serving up to the room's last level, the two puppets taking turns.
    const std::vector<std::tuple<Character, int, std::size_t>> expected{
        {Character::Tornik, 23, 7}, {Character::GrandTornik, 47, 6}, {Character::Tornik, 71, 6},
        {Character::GrandTornik, 95, 6}};
    // Stops here on a different count, because the loop below indexes Mocks by the expected rows.
    ASSERT_EQ(stock->Mocks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [character, maxLevel, clips] = expected[i];
        EXPECT_EQ(stock->Mocks[i].Character, character) << i;
        EXPECT_EQ(stock->Mocks[i].MaxLevel, maxLevel) << i;
        EXPECT_EQ(stock->Mocks[i].MockClips.size(), clips) << i;
    }
    EXPECT_GT(stock->MaxTime, 0);
    // A minimum length makes sure that the clips hold real sound and not merely a name.
    for (const auto& mock : stock->Mocks)
        for (const AudioClip* clip : mock.MockClips) EXPECT_GT(clip->Length(), 0.5f);
}

TEST(StockSystemDefinitionTest, CheckNamesTheFileTheFieldAndEachMissingClip) {
    const auto root = TempPath("otagh-taunts-check");
    std::filesystem::create_directories(root / "Settings");
    std::filesystem::create_directories(root / "Audio");
    // Four bytes are no playable sound, yet this clip is not reported below, so Check looks for
    // the file and does not decode it. The temporary stream closes at the end of the statement, so
    // the file is complete before Check runs.
    std::ofstream(root / "Audio" / "Here.wav") << "RIFF";
    std::ofstream(root / "Settings" / "Taunts.json")
        << R"({"MaxTime": 60, "Mocks": [{"Character": "Tornik", "MaxLevel": 5, "MockClips": ["Audio/Here", "Audio/Gone"]}]})";
    EXPECT_EQ(StockSystem::Check(Resources(root)),
              (std::vector<std::string>{"Settings/Taunts.json: Mocks[0].MockClips[1]: no clip \"Audio/Gone\" (.ogg or .wav)"}));
    EXPECT_TRUE(StockSystem::Check(Resources(OTAGH_DEFAULT_CONTENT_DIR)).empty());

    // Without the settings file Check still returns a list, holding one problem that names the
    // file, rather than failing.
    std::filesystem::remove(root / "Settings" / "Taunts.json");
    const std::vector<std::string> missing = StockSystem::Check(Resources(root));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("Taunts"), std::string::npos) << missing[0];
}

TEST(StockSystemDefinitionTest, EveryProblemNamesItsField) {
    using nlohmann::json;
    // The arrays are spelled with json::array because the library turns a brace list of pairs that
    // start with a string into an object.
    const std::vector<std::pair<json, std::string>> cases = {
        {json::array(), "the document: expected an object"},
        {{{"Mocks", json::array({{{"Character", "Tornik"}, {"MaxLevel", 3}, {"MockClips", {"a"}}}})}}, "MaxTime"},
        {{{"MaxTime", 0}, {"Mocks", json::array({{{"Character", "Tornik"}, {"MaxLevel", 3}, {"MockClips", {"a"}}}})}},
         "MaxTime"},
        {{{"MaxTime", 60}, {"Mocks", json::array()}}, "Mocks: expected at least one"},
        {{{"MaxTime", 60}, {"Mocks", json::array({{{"Character", "Bob"}, {"MaxLevel", 3}, {"MockClips", {"a"}}}})}},
         "Mocks[0].Character: unknown value \"Bob\""},
        {{{"MaxTime", 60}, {"Mocks", json::array({{{"Character", "Tornik"}, {"MaxLevel", "x"}, {"MockClips", {"a"}}}})}},
         "Mocks[0].MaxLevel"},
        {{{"MaxTime", 60}, {"Mocks", json::array({{{"Character", "Tornik"}, {"MaxLevel", 3}, {"MockClips", json::array()}}})}},
         "Mocks[0].MockClips: expected at least one clip"},
        {{{"MaxTime", 60},
          {"Mocks", json::array({{{"Character", "Tornik"}, {"MaxLevel", 30}, {"MockClips", {"a"}}},
                                 {{"Character", "Tornik"}, {"MaxLevel", 10}, {"MockClips", {"b"}}}})}},
         "Mocks[1].MaxLevel: expected above the previous set's 30"},
    };
    for (const auto& [document, problem] : cases) {
        // The reader gathers the problems, so each case needs a new one, or an earlier case's
        // problem would be at the front.
        FieldReader reader;
        StockSystem::FromJson(document, reader);
        // Must stop the test when there is no problem, since front() on an empty list is
        // undefined.
        ASSERT_FALSE(reader.Ok()) << document.dump();
        EXPECT_NE(reader.Problems().front().find(problem), std::string::npos)
            << reader.Problems().front() << " should name " << problem;
    }
}

} // namespace
