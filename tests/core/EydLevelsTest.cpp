// The holiday levels, one a calendar day: availability over the stored progress and the date (a clock
// set back, a new year, a damaged index), what winning records, and which level starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "CoreFixtures.h"
#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "engine/Log.h"
#include "events/EydLevels.h"
#include "support/TestWorld.h"

using namespace CoreFixtures;

namespace {

struct Date {
    int Year, Month, Day;
};

// Each test runs against its own world over a content folder. The raw pointers main and eyd point
// into the world held by game, so they are valid only until game is reset or replaced.
class EydLevelsTest : public ::testing::Test {
protected:
    ContentFolder content;
    std::optional<TestWorld> game;
    MainManager* main = nullptr;
    EydLevels* eyd = nullptr;

    // Writes the level database first, then builds the world over that folder. It may be called
    // again within a test: emplace destroys the previous world, and both pointers are taken
    // afresh, so nothing kept from the earlier world may be used afterwards.
    void Make(int holidayLevels = 3) {
        content.WriteDatabase(MakeDatabase(1, 24, holidayLevels));
        game.emplace(content.Root().string());
        for (const char* name : {"Menu", "GamePlay", "Video"}) game->world.Scenes().Register(name, [](engine::Scene&) {});
        engine::World::ConstructionScope scope(game->world);
        engine::GameObject& core = game->world.CreateObject("Core");
        main = &core.AddComponent<MainManager>();
        eyd = &core.AddComponent<EydLevels>();
        AddStory(game->world, MakeStory(1));
    }
    void SetUp() override { Make(); }
    void TearDown() override { game.reset(); }

    // All fields but the date are fixed, so two calls differ only in the calendar day.
    void Today(Date date) { game->world.Device().SetNow({date.Year, date.Month, date.Day, 10, 0, 0, 0, 0}); }
    engine::Prefs& Store() { return game->world.Prefs(); }
    // Writes the progress directly, without playing. The index is the number of levels won and so
    // also the zero-based index of the next one: 1 means level 0 is won and level 1 is next. The
    // day is the day of the year.
    void Stored(int index, int year, int day) {
        Store().SetInt("LastNumberIndex", index);
        Store().SetInt("LastYearPlay", year);
        Store().SetInt("LastDayPlay", day);
    }
    // Wins the holiday level at index as the gameplay scene does: played, then EndLevel.
    void Win(int index) {
        // Sets by hand what PlayLevel would set, so availability is not asked. EndLevel goes by
        // both this flag and the played index.
        main->isEydLevel = true;
        main->SetPlayedLevelIndex(index);
        eyd->EndLevel();
    }
};

} // namespace

TEST_F(EydLevelsTest, AvailabilityFollowsTheStoredProgressAndTheDate) {
    struct Case {
        const char* Name;
        int Index, Year, Day;  // stored
        Date Now;
        // 1 means a level can be played now, 0 that the next one has to wait for a later day, and
        // -1 that no level is left.
        int Expected;
    };
    // Day 100 of 2025 is 10 April.
    for (const Case& c : {Case{"a new player", 0, 0, 0, {2025, 3, 20}, 1},
                          Case{"won today", 1, 2025, 100, {2025, 4, 10}, 0},
                          Case{"won yesterday", 1, 2025, 100, {2025, 4, 11}, 1},
                          Case{"won on 31 December, now 1 January", 1, 2024, 366, {2025, 1, 1}, 1},
                          Case{"every level won", 3, 2020, 1, {2025, 6, 1}, -1},
                          Case{"beyond the last level", 7, 2020, 1, {2025, 6, 1}, -1},
                          Case{"the clock set back a day", 1, 2025, 100, {2025, 4, 9}, 0},
                          Case{"the clock set back across a new year", 1, 2026, 10, {2025, 12, 30}, 0}}) {
        // Year and day count together. From day 366 of 2024 to day 1 of 2025 the day number falls,
        // yet a day has passed. From day 10 of 2026 back to 30 December 2025, day 364, it rises,
        // yet the clock went back.
        Stored(c.Index, c.Year, c.Day);
        Today(c.Now);
        EXPECT_EQ(eyd->IsAvailble(), c.Expected) << c.Name;
    }
}

TEST_F(EydLevelsTest, AnEmptyHolidayRoomHasNothingToPlay) {
    // Replaces the world from SetUp, which has three holiday levels, with one that has none.
    Make(0);
    EXPECT_EQ(eyd->IsAvailble(), -1);
    eyd->PlayLevel();
    EXPECT_FALSE(main->isEydLevel);
}

TEST_F(EydLevelsTest, ADamagedOrNegativeIndexReadsAsTheFirstLevel) {
    Today({2025, 3, 20});
    // The unary plus turns each lambda into a plain function pointer. Without it the lambdas have
    // different types and the braced list does not compile.
    for (auto damage : {+[](engine::Prefs& store) { store.SetInt("LastNumberIndex", -5); },
                        +[](engine::Prefs& store) { store.SetString("LastNumberIndex", "three"); }}) {
        // Cleared in each pass, so that the message from the first damage cannot satisfy the check
        // for the second.
        engine::Log::Clear();
        damage(Store());
        // The first pass leaves the flag true, which would hide a PlayLevel that starts nothing in
        // the second.
        main->isEydLevel = false;
        EXPECT_EQ(eyd->LastNumberIndex(), 0);
        EXPECT_EQ(eyd->IsAvailble(), 1);
        eyd->PlayLevel();
        EXPECT_TRUE(main->isEydLevel);
        EXPECT_EQ(main->PlayedLevelIndex(), 0) << "never a level outside the room";
        const auto lines = engine::Log::Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& line) {
            return line.Text.find("Damaged holiday progress") != std::string::npos;
        }));
    }
}

TEST_F(EydLevelsTest, WinningTheOfferedLevelRecordsTheDayAndOpensTheNextTomorrow) {
    Today({2025, 3, 20});
    eyd->PlayLevel();
    EXPECT_TRUE(main->isEydLevel);
    EXPECT_EQ(main->PlayedLevelIndex(), 0);
    eyd->EndLevel();
    EXPECT_EQ(Store().GetInt("LastNumberIndex", -1), 1);
    // 20 March 2025 is day 31 + 28 + 20 = 79.
    EXPECT_EQ(Store().GetInt("LastDayPlay", -1), 79);
    EXPECT_EQ(Store().GetInt("LastYearPlay", -1), 2025);
    EXPECT_EQ(eyd->IsAvailble(), 0);
    // The first PlayLevel set this flag, so it is cleared to show whether the second call sets it
    // again.
    main->isEydLevel = false;
    eyd->PlayLevel();
    EXPECT_FALSE(main->isEydLevel) << "nothing starts while it is not available";

    Today({2025, 3, 21});
    EXPECT_EQ(eyd->IsAvailble(), 1);
    eyd->PlayLevel();
    EXPECT_EQ(main->PlayedLevelIndex(), 1);
}

TEST_F(EydLevelsTest, OnlyTheOfferedHolidayLevelMovesTheSeriesOn) {
    Today({2025, 3, 20});
    // Day 70 lies before today's day 79, so level 1 is on offer and the date is no reason to
    // refuse. Each refusal below comes from the played index or the flag alone.
    Stored(1, 2025, 70);
    for (auto play : {+[](MainManager& m) { m.isEydLevel = true; m.SetPlayedLevelIndex(0); },   // an old one again
                      +[](MainManager& m) { m.isEydLevel = true; m.SetPlayedLevelIndex(2); },   // one ahead
                      +[](MainManager& m) { m.isEydLevel = false; m.SetPlayedLevelIndex(1); }}) {  // a regular level
        play(*main);
        eyd->EndLevel();
        EXPECT_EQ(Store().GetInt("LastNumberIndex", -1), 1);
        // A win wrongly recorded would write 79 here.
        EXPECT_EQ(Store().GetInt("LastDayPlay", -1), 70);
    }
    // The same stored state with the matching index and flag does count, which shows that the
    // refusals above were not caused by the setup.
    Win(1);
    EXPECT_EQ(Store().GetInt("LastNumberIndex", -1), 2);
}

#ifdef OTAGH_DEVELOPMENT
TEST_F(EydLevelsTest, AFakeDayMovesTheDateOnNotTheDayNumber) {
    Today({2025, 12, 31});
    Stored(1, 2025, 365);
    EXPECT_EQ(eyd->IsAvailble(), 0);
    // The shift is applied to the date before year and day number are taken from it: 31 December
    // 2025 plus 1 gives 1 January 2026, stored as year 2026, day 1.
    EXPECT_EQ(game->world.Commands().RunLine("fake-day 1"), "");
    EXPECT_EQ(eyd->FakeDay, 1);
    EXPECT_EQ(eyd->IsAvailble(), 1) << "the same real day";
    Win(1);
    EXPECT_EQ(Store().GetInt("LastYearPlay", -1), 2026);
    EXPECT_EQ(Store().GetInt("LastDayPlay", -1), 1) << "never day 366 of a year of 365";
}
#endif
