// The reminders as the gameplay drives them: a regular level's start schedules its pair, a holiday
// level's leaves it alone, and finding any level's word cancels it.
#include <gtest/gtest.h>

#include "GameplayWorld.h"
#include "core/LevelClass.h"
#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "engine/Notifications.h"
#include "gameplay/GamePlayManager.h"

namespace {

TEST(RemindersInPlay, AHolidayLevelLeavesTheRegularLevelsPairAndItsWinCancelsIt) {
    GameplayWorld game;
    game.Play(2);
    engine::Notifications& notifications = *engine::Notifications::Current();
    const std::string hint = LevelsDatabase::Instance()->Levels[2].Hint1;
    // Find gives null for an id that is not scheduled. 2001 and 2002 are the pair that belongs to
    // the level being played.
    ASSERT_NE(notifications.Find(2001), nullptr);
    ASSERT_NE(notifications.Find(2002), nullptr);
    // The text ties the reminder to this level. Without it, a holiday level that replaced the pair
    // under the same ids would pass the later check.
    EXPECT_EQ(notifications.Find(2001)->Body, hint);

    MainManager::Instance()->PlayLevelEyd(0);
    // The holiday level must be in before the pair is checked again, or the check would only see
    // the state from before it started.
    game.WaitForLevel();
    ASSERT_NE(notifications.Find(2001), nullptr) << "a holiday level schedules no reminders";
    EXPECT_EQ(notifications.Find(2001)->Body, hint);

    game.Manager().FindCorrectWord();
    game.Seconds(1);
    EXPECT_EQ(notifications.Find(2001), nullptr);
    EXPECT_EQ(notifications.Find(2002), nullptr);
    // Shows that a win cancels the pair by id and does not clear the whole schedule.
    EXPECT_NE(notifications.Find(1000), nullptr) << "the come-back series stays";
}

// The plain case, with no holiday level between the start and the win.
TEST(RemindersInPlay, FindingARegularLevelsWordCancelsItsPair) {
    GameplayWorld game;
    game.Play(0);
    engine::Notifications& notifications = *engine::Notifications::Current();
    ASSERT_NE(notifications.Find(2002), nullptr);
    game.Manager().FindCorrectWord();
    game.Seconds(1);
    EXPECT_EQ(notifications.Find(2001), nullptr);
    EXPECT_EQ(notifications.Find(2002), nullptr);
}

} // namespace
