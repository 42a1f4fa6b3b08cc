// The reminders: the hint timing table, the come-back series and its message pool, the level's pair,
// and the settings file's rules.
#include "services/LNS_Manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/FieldReader.h"
#include "core/LevelClass.h"
#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "services/DebugPage.h"
#include "support/TestWorld.h"

namespace {

using engine::Notification;
using nlohmann::json;

bool Logged(const std::string& text) {
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.Text.find(text) != std::string::npos) return true;
    return false;
}

HintNotifactionClass Row(int maxLevel, int hintMinutes, int answerMinutes) {
    HintNotifactionClass row;
    row.MaxLevelNumber = maxLevel;
    row.DelayForHintMinute = hintMinutes;
    row.DelayForAnswerMinute = answerMinutes;
    return row;
}

NotifacationClass Message(std::string title, std::string description) {
    NotifacationClass message;
    message.Title = std::move(title);
    message.Description = std::move(description);
    return message;
}

// A core object with the main manager and the reminders over the shipped level database; the clock
// stands at a fixed moment. configure sets the reminders' fields before they wake.
class ReminderWorld : public TestWorld {
public:
    // The clock is set before Now is read, so a test can compare FireAt with Now plus a delay to
    // the second. The log is cleared before the components exist, which keeps the lines of their
    // start.
    explicit ReminderWorld(const std::function<void(LNS_Manager&)>& configure = {}) {
        world.Device().SetNow(engine::Device::DateTime{2025, 3, 20, 10, 0, 0, 0, 0});
        Now = world.Device().UnixTime();
        engine::Log::Clear();
        engine::GameObject& core = world.CreateObject("Core");
        {
            // Both components are added and filled while the scope is open and wake when it
            // closes; the values set here are therefore what the reminders start with.
            engine::World::ConstructionScope scope(world);
            Main = &core.AddComponent<MainManager>();
            Manager = &core.AddComponent<LNS_Manager>();
            Manager->GameName = "اتاق";
            Manager->MockDelayHours = {24, 72, 168};
            Manager->MocksMessages = {Message("در هنوز قفله", "بیا پیداش کن"), Message("", "تورنیک منتظره")};
            // Each limit is exclusive: levels 0 to 9 use the first row, 10 to 49 the second and 50
            // to 999 the third. Level 0 thus gets its hint after 20 minutes and its answer after
            // 120, level 13 after 60 and 360.
            Manager->HintNotificationsHour = {Row(10, 20, 120), Row(50, 60, 360), Row(1000, 180, 720)};
            if (configure) configure(*Manager);
        }
        LevelsDatabase::Instance()->LoadLevels();
        Frames(1);  // the reminders start
    }

    engine::Notifications& Service() { return *engine::Notifications::Current(); }
    const Notification* Pending(int id) { return Service().Find(id); }
    std::vector<int> PendingIds() {
        std::vector<int> ids;
        for (const Notification& n : Service().Pending()) ids.push_back(n.Id);
        return ids;
    }
    const LevelClass& Level(int index) { return LevelsDatabase::Instance()->Levels.at(index); }
    // Gives the main manager the index before the reminders hear of the level, so both agree on it
    // while the pair is scheduled.
    void StartLevel(int index) {
        Main->SetPlayedLevelIndex(index);
        Manager->PlayLevel(index);
    }

    std::time_t Now = 0;
    MainManager* Main = nullptr;
    LNS_Manager* Manager = nullptr;
};

// A row counts as above only when its limit is greater than the level: 9 is below 10 and takes row
// 0, 10 is not and takes row 1. 1000 and 5000 are below no limit, so they fall back to the last
// row. An empty table gives null, which callers have to expect.
TEST(LNS_Manager, GetMyHintInfoTakesTheFirstRowAboveTheLevelElseTheLast) {
    LNS_Manager manager;
    manager.HintNotificationsHour = {Row(10, 1, 2), Row(50, 3, 4), Row(1000, 5, 6)};
    struct Case {
        int Level;
        int Row;
    };
    for (Case c : {Case{0, 0}, {9, 0}, {10, 1}, {49, 1}, {50, 2}, {999, 2}, {1000, 2}, {5000, 2}}) {
        ASSERT_NE(manager.GetMyHintInfo(c.Level), nullptr);
        EXPECT_EQ(manager.GetMyHintInfo(c.Level), &manager.HintNotificationsHour[c.Row]) << "level " << c.Level;
    }
    // Rows out of order: the first one above still wins, in the authored order.
    manager.HintNotificationsHour = {Row(50, 1, 2), Row(10, 3, 4)};
    EXPECT_EQ(manager.GetMyHintInfo(5), &manager.HintNotificationsHour[0]);
    manager.HintNotificationsHour.clear();
    EXPECT_EQ(manager.GetMyHintInfo(5), nullptr);
}

// The hour is cut to a whole number: 90 minutes read as 1, and the remaining 30 show only in the
// minutes before it.
TEST(LNS_Manager, TheEditorLabelSpellsOutTheRow) {
    HintNotifactionClass row = Row(5, 90, 180);
    row.RebuildName();
    EXPECT_EQ(row.Name, "Hint Level Max:5 ,Hint Time(m):90 and in Hour:1 ,Answer Time:180");
}

TEST(LNS_Manager, EveryMessageOfThePoolIsDrawnOnceBeforeAnyComesAgain) {
    for (int poolSize : {1, 2, 5}) {
        ReminderWorld game([poolSize](LNS_Manager& m) {
            m.MockDelayHours.clear();  // the start draws nothing, so the rounds start on a clear pool
            m.MocksMessages.clear();
            for (int i = 0; i < poolSize; ++i) m.MocksMessages.push_back(Message("", "پیام " + std::to_string(i)));
        });
        for (int round = 0; round < 3; ++round) {
            std::set<const NotifacationClass*> drawn;
            // Addresses go into the set, so a message drawn twice in a round leaves it smaller
            // than the pool. With five messages, five draws must give five addresses, and the next
            // round must do so again.
            for (int i = 0; i < poolSize; ++i) drawn.insert(game.Manager->GetRandomMessageForMock());
            EXPECT_EQ(drawn.size(), static_cast<std::size_t>(poolSize)) << "pool " << poolSize << ", round " << round;
            EXPECT_EQ(drawn.count(nullptr), 0u);
        }
    }
}

// The come-back series takes the ids from 1000 up, one per delay. The left-over 1003 lies past the
// three new ones, and 2001 and 2002 belong to the level's pair, so scheduling over old ids would
// not remove them; the start has to cancel first.
TEST(LNS_Manager, TheStartCancelsEverythingAndSchedulesTheComeBackSeries) {
    ReminderWorld game([](LNS_Manager&) {
        // What an earlier run left: a hint pair and a longer series.
        for (int id : {1003, 2001, 2002}) {
            engine::Notification old;
            old.Id = id;
            old.Title = "old";
            // Far beyond the fixed clock of 2025, so an old notification can disappear only by
            // being cancelled.
            old.FireAt = 4'000'000'000;
            engine::Notifications::Current()->Schedule(old);
        }
    });
    game.Frames(2);
    ASSERT_EQ(game.PendingIds(), (std::vector<int>{1000, 1001, 1002}));
    const int hours[] = {24, 72, 168};
    std::set<std::string> firstTwo;
    for (int k = 0; k < 3; ++k) {
        const Notification& n = *game.Pending(1000 + k);
        // Delays are hours from the start, not from the reminder before: 24 gives Now + 86400
        // seconds and 72 gives Now + 259200.
        EXPECT_EQ(n.FireAt, game.Now + hours[k] * 3600) << k;
        EXPECT_EQ(n.SmallIcon, "littletornik");
        EXPECT_EQ(n.LargeIcon, "tornik");
        EXPECT_EQ(n.ChannelId, "channel_id");
        // The message without a title goes out under the game's name.
        EXPECT_TRUE((n.Title == "در هنوز قفله" && n.Body == "بیا پیداش کن") || (n.Title == "اتاق" && n.Body == "تورنیک منتظره"))
            << n.Title;
        EXPECT_TRUE(Logged("Notif: " + n.Title));
        if (k < 2) firstTwo.insert(n.Body);
    }
    EXPECT_EQ(firstTwo.size(), 2u) << "the third reuses a message only after both were used";
    const engine::NotificationChannel* channel = game.Service().FindChannel("channel_id");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->Name, "Default Channel");
    EXPECT_EQ(channel->Description, "Generic notifications");
    EXPECT_EQ(channel->Importance, 3);
}

TEST(LNS_Manager, ALevelStartSchedulesItsHintAndAnswerAndReplacesTheLastLevelsPair) {
    ReminderWorld game;
    // Both starts use the ids 2001 and 2002, and no EndLevel comes between them, so the second
    // start has to replace the first pair itself.
    game.StartLevel(12);
    game.StartLevel(13);
    const Notification* hint = game.Pending(2001);
    const Notification* answer = game.Pending(2002);
    ASSERT_TRUE(hint && answer);
    EXPECT_EQ(hint->Title, "بیا اینم یدونه راهنمایی");
    EXPECT_EQ(hint->Body, game.Level(13).Hint1);
    // 13 is not below 10 but is below 50, which selects 60 and 360 minutes: 3600 and 21600
    // seconds, both counted from the start of the level.
    EXPECT_EQ(hint->FireAt, game.Now + 60 * 60) << "level 13 is in the second row";
    EXPECT_EQ(answer->Title, "جواب رو پیدا نکردی؟");
    EXPECT_EQ(answer->Body, game.Level(13).Word + " رو امتحان کن");
    EXPECT_EQ(answer->FireAt, game.Now + 360 * 60);
    EXPECT_EQ(hint->SmallIcon, "littletornik");
    EXPECT_EQ(answer->LargeIcon, "tornik");
    EXPECT_TRUE(Logged("Notif: بیا اینم یدونه راهنمایی"));
    EXPECT_TRUE(Logged("Notif: جواب رو پیدا نکردی؟"));
    EXPECT_EQ(game.PendingIds(), (std::vector<int>{1000, 1001, 1002, 2001, 2002}));
}

TEST(LNS_Manager, EndLevelCancelsThePairEvenWhenTheHintWasShown) {
    ReminderWorld game;
    game.StartLevel(0);
    // Level 0 has its hint due at 20 minutes and its answer at 120, so 21 minutes pass only the
    // hint. The frames that follow give the service time to see the moved clock and show it.
    game.world.Device().ShiftNow(std::chrono::minutes(21));
    game.Seconds(1.1f);
    ASSERT_EQ(game.Pending(2001), nullptr) << "the hint was shown";
    ASSERT_NE(game.Pending(2002), nullptr);
    auto& recorder = static_cast<engine::RecordingNotifier&>(game.Service().Backend());
    game.Manager->EndLevel();
    EXPECT_EQ(game.Pending(2002), nullptr);
    // The hint is no longer pending, so cancelling means closing what was shown; the answer never
    // appeared and needs no close.
    EXPECT_EQ(recorder.Closed(), std::vector<int>{2001});
    EXPECT_EQ(game.PendingIds(), (std::vector<int>{1000, 1001, 1002}));
}

TEST(LNS_Manager, EmptyPoolsAndTablesScheduleNothingAndSaySo) {
    {
        ReminderWorld noMessages([](LNS_Manager& m) { m.MocksMessages.clear(); });
        EXPECT_TRUE(noMessages.PendingIds().empty());
        EXPECT_EQ(noMessages.Manager->GetRandomMessageForMock(), nullptr);
        EXPECT_TRUE(Logged("the come-back message pool is empty"));
    }
    ReminderWorld noRows([](LNS_Manager& m) { m.HintNotificationsHour.clear(); });
    noRows.StartLevel(0);
    EXPECT_EQ(noRows.Pending(2001), nullptr);
    EXPECT_EQ(noRows.Pending(2002), nullptr);
    EXPECT_TRUE(Logged("no hint timing rows"));
}

TEST(LNS_Manager, ALevelWithoutAFirstHintGetsOnlyTheAnswerReminder) {
    ReminderWorld game;
    // The constructor has already loaded the levels, so the edit has to come here, after it and
    // before the start that reads the text.
    LevelsDatabase::Instance()->Levels[3].Hint1.clear();
    game.StartLevel(3);
    EXPECT_EQ(game.Pending(2001), nullptr);
    ASSERT_NE(game.Pending(2002), nullptr);
    EXPECT_EQ(game.Pending(2002)->Body, game.Level(3).Word + " رو امتحان کن");
}

TEST(LNS_Manager, TheDebugPagesTestNotificationComesInTenSeconds) {
    ReminderWorld game;
    game.world.CreateObject("DebugPanel").AddComponent<DebugPage>().OnSendNotifClick();
    // 858 lies apart from the series from 1000 and from 2001 and 2002, so the test notification
    // takes no reminder's place.
    const Notification* test = game.Pending(858);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->Title, "salam");
    EXPECT_EQ(test->Body, "بیا تو بازی");
    EXPECT_EQ(test->FireAt, game.Now + 10);
    EXPECT_EQ(test->SmallIcon, "tsmall");
    EXPECT_EQ(test->LargeIcon, "tbig");
    EXPECT_TRUE(Logged("Notif: salam"));
}

TEST(LNS_Manager, TheSettingsFileRules) {
    // The title may be empty, since such a message goes out under the game's name; the description
    // may not.
    const json good = json::parse(R"({"GameName": "اتاق", "MockDelayHours": [24, 72],
        "MocksMessages": [{"id": 1, "Title": "", "Description": "بیا", "DelayHour": 0}],
        "HintNotificationsHour": [{"MaxLevelNumber": 10, "DelayForHintMinute": 90, "DelayForAnswerMinute": 180}]})");
    struct Case {
        const char* Name;
        std::function<void(json&)> Change;
        const char* Problem;  // empty: reads clean
    };
    // Each case but the first spoils one field of the good document. The delay limit follows from
    // the ids: 1001 delays fill 1000 to 2000, and one more would take 2001, the hint's.
    const Case cases[] = {
        {"as authored", [](json&) {}, ""},
        {"no timing rows", [](json& d) { d["HintNotificationsHour"] = json::array(); }, "HintNotificationsHour: needs at least one row"},
        {"no messages", [](json& d) { d["MocksMessages"] = json::array(); }, "MocksMessages: needs at least one message"},
        {"negative hours", [](json& d) { d["MockDelayHours"][1] = -3; }, "MockDelayHours[1]: expected whole hours"},
        {"negative minutes", [](json& d) { d["HintNotificationsHour"][0]["DelayForHintMinute"] = -1; },
         "HintNotificationsHour[0].DelayForHintMinute: must not be negative"},
        {"empty text", [](json& d) { d["MocksMessages"][0]["Description"] = ""; }, "MocksMessages[0].Description: must not be empty"},
        {"ids reaching 2001", [](json& d) { d["MockDelayHours"] = std::vector<int>(1002, 1); }, "MockDelayHours: at most 1001 delays"},
    };
    for (const Case& c : cases) {
        json document = good;
        c.Change(document);
        FieldReader reader;
        LNS_Manager manager;
        manager.ReadSettings(document, reader);
        if (std::string(c.Problem).empty()) {
            EXPECT_TRUE(reader.Ok()) << c.Name << ": " << reader.Summary();
        } else {
            ASSERT_FALSE(reader.Ok()) << c.Name;
            EXPECT_NE(reader.Problems()[0].find(c.Problem), std::string::npos) << c.Name << ": " << reader.Summary();
        }
        // Checked for refused documents too: a list of 1002 delays must not reach the manager even
        // though the problem was reported.
        EXPECT_LE(manager.MockDelayHours.size(), 1001u) << c.Name;
    }
    FieldReader reader;
    LNS_Manager manager;
    manager.ReadSettings(good, reader);
    ASSERT_EQ(manager.HintNotificationsHour.size(), 1u);
    EXPECT_EQ(manager.HintNotificationsHour[0].Name, "Hint Level Max:10 ,Hint Time(m):90 and in Hour:1 ,Answer Time:180");
    EXPECT_EQ(manager.MockDelayHours, (std::vector<int>{24, 72}));
}

} // namespace
