// The notification schedule with the recording backend: what is kept in the profile, when it is shown,
// and what cancelling does. The desktop backend has its own test on a private bus.
#include "engine/Notifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "support/TempPath.h"

namespace {

namespace fs = std::filesystem;
using engine::Notification;
using engine::Notifications;
using engine::RecordingNotifier;
using engine::World;
using engine::WorldSettings;
using namespace std::chrono_literals;

// True if any log line contains the text. The log outlives a single run of the game, which is why
// SetUp clears it, and a test may find lines from each of its own runs.
bool Logged(const std::string& text) {
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.Text.find(text) != std::string::npos) return true;
    return false;
}

// A content root with the two icons, and a profile file, both this test's own.
class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        fs::create_directories(_content / "Icons");
        // The content is not a real image: these tests look at which file was chosen, not at its
        // pixels.
        std::ofstream(_content / "Icons/small.png") << "png";
        std::ofstream(_content / "Icons/large.png") << "png";
        // Done before the test as well as after it, in case an earlier run was broken off and left
        // its profile behind.
        RemoveProfile();
    }
    void TearDown() override {
        RemoveProfile();
        fs::remove_all(_content);
    }
    void RemoveProfile() {
        // SQLite may keep -wal and -shm files beside the database, and they belong to the old
        // content, so they go with it. Removing a file that does not exist is no error.
        for (const char* suffix : {"", "-wal", "-shm", ".device-id"}) fs::remove(_profile.string() + suffix);
    }

    // One run of the game: a world on the shared profile whose clock stands at now (Unix seconds).
    struct Run {
        World Game;
        RecordingNotifier* Recorder;
        Notifications* Module;
        Run(const WorldSettings& settings, std::time_t now) : Game(settings) {
            auto recorder = std::make_unique<RecordingNotifier>();
            // Taken before the move: afterwards the module owns the recorder and the local pointer
            // is null.
            Recorder = recorder.get();
            Module = &Game.AddModule<Notifications>(Game, std::move(recorder));
            SetClock(now);
        }
        void SetClock(std::time_t now) {
            // The shift is worked out from the real time, so any earlier shift has to be cleared
            // first or the two would add up.
            Game.Device().ClearNowOverride();
            Game.Device().ShiftNow(std::chrono::seconds(now - std::time(nullptr)));
        }
        void Seconds(float seconds) {
            // Runs whole frames until the given game time has passed. This is apart from the
            // device's clock: three seconds here do not bring a reminder half an hour away any
            // closer, SetClock does.
            for (float t = 0; t < seconds; t += Game.Settings().FixedStep) Game.TickFixed();
        }
    };
    std::unique_ptr<Run> StartRun(std::time_t now) {
        return std::make_unique<Run>(WorldSettings{.ContentRoot = _content.string(), .ProfilePath = _profile.string()}, now);
    }

    // The icon names match the files made in SetUp, without folder or extension. FireAt is in Unix
    // seconds, like _start.
    static Notification Reminder(int id, std::time_t fireAt, std::string title = "بیا اینم یدونه راهنمایی") {
        return {.Id = id, .Title = std::move(title), .Body = "کلید زیر فرش است", .SmallIcon = "small",
                .LargeIcon = "large", .ChannelId = "channel_id", .FireAt = fireAt};
    }

    const std::time_t _start = 1'742'464'800;  // 2025-03-20 10:00 UTC
    fs::path _content = TempPath("notifications-content");
    fs::path _profile = TempPath("notifications.db");
};

TEST_F(NotificationsTest, AReminderDueWhileTheGameWasClosedIsShownOnceAtTheNextStart) {
    {
        auto run = StartRun(_start);
        run->Module->Schedule(Reminder(2001, _start + 30 * 60));
        run->Seconds(3);
        EXPECT_TRUE(run->Recorder->Shown().empty());
        // The entry is stored under its id as soon as it is scheduled, which is how the next run
        // can find it.
        EXPECT_TRUE(run->Game.Prefs().HasKey("Notification:2001"));
    }
    {
        // The block above has ended the earlier run, so the profile is never open in two games at
        // once.
        auto run = StartRun(_start + 10 * 60);  // opened again before it is due: still waiting
        ASSERT_NE(run->Module->Find(2001), nullptr);
        EXPECT_EQ(run->Module->Find(2001)->Body, "کلید زیر فرش است");
        run->Seconds(2);
        EXPECT_TRUE(run->Recorder->Shown().empty());
    }
    {
        // One minute after it fell due, with no game running at that moment.
        auto run = StartRun(_start + 31 * 60);
        run->Game.TickFixed();  // the first frame looks at the schedule
        ASSERT_EQ(run->Recorder->Shown().size(), 1u);
        const engine::NotificationDelivery& shown = run->Recorder->Shown()[0];
        EXPECT_EQ(shown.Entry.Title, "بیا اینم یدونه راهنمایی");
        EXPECT_EQ(shown.SmallIconFile, fs::absolute(_content / "Icons/small.png"));
        EXPECT_EQ(shown.LargeIconFile, fs::absolute(_content / "Icons/large.png"));
        EXPECT_TRUE(Logged("Notification shown: 2001 بیا اینم یدونه راهنمایی: کلید زیر فرش است"));
        // The stored entry goes when the notification is shown; if it stayed, every later start
        // would show it again.
        EXPECT_FALSE(run->Game.Prefs().HasKey("Notification:2001"));
        run->Seconds(3);
        EXPECT_EQ(run->Recorder->Shown().size(), 1u);
    }
    auto run = StartRun(_start + 60 * 60);
    run->Seconds(2);
    EXPECT_TRUE(run->Recorder->Shown().empty());
}

TEST_F(NotificationsTest, DueNotificationsAreShownAtTheNextOnceASecondLookInTheOrderTheyFellDue) {
    auto run = StartRun(_start);
    // Uses up the look that comes with the first frame, so the next one is a full second away.
    run->Game.TickFixed();
    // Scheduled out of order on purpose: the result must follow the due times, 1000 after one hour
    // and 1001 after two, not the order of these calls.
    run->Module->Schedule(Reminder(1001, _start + 2 * 3600, "دوم"));
    run->Module->Schedule(Reminder(1000, _start + 3600, "اول"));
    run->Module->Schedule(Reminder(1002, _start + 5 * 3600, "سوم"));
    // Three hours on, the first two are due and 1002, set for five hours, is not.
    run->SetClock(_start + 3 * 3600);
    run->Seconds(0.5f);
    EXPECT_TRUE(run->Recorder->Shown().empty()) << "looked again before a second had passed";
    // Together with the half second before, 1.1 seconds have passed, enough for the next look.
    run->Seconds(0.6f);
    ASSERT_EQ(run->Recorder->Shown().size(), 2u);
    EXPECT_EQ(run->Recorder->Shown()[0].Entry.Title, "اول");
    EXPECT_EQ(run->Recorder->Shown()[1].Entry.Title, "دوم");
    ASSERT_EQ(run->Module->Pending().size(), 1u);
    EXPECT_EQ(run->Module->Pending()[0].Id, 1002);
}

TEST_F(NotificationsTest, ScheduleReplacesByIdAndTakesTheChannelsImportance) {
    auto run = StartRun(_start);
    // Registered before anything is scheduled on it, as the importance read below comes from the
    // channel and not from the notification.
    run->Module->RegisterChannel({.Id = "quiet", .Name = "Quiet", .Description = "", .Importance = 2});
    run->Module->Schedule(Reminder(2001, _start + 60, "قدیمی"));
    Notification replacement = Reminder(2001, _start + 120, "تازه");
    replacement.ChannelId = "quiet";
    run->Module->Schedule(replacement);
    ASSERT_EQ(run->Module->Pending().size(), 1u);
    EXPECT_EQ(run->Module->Find(2001)->Title, "تازه");
    EXPECT_EQ(run->Module->Find(2001)->Importance, 2);

    // Ends the first run before the second opens the same profile. What is read next can only come
    // from storage.
    run.reset();
    auto again = StartRun(_start);
    ASSERT_NE(again->Module->Find(2001), nullptr);
    EXPECT_EQ(again->Module->Find(2001)->Title, "تازه");
    EXPECT_EQ(again->Module->Find(2001)->FireAt, _start + 120);
    EXPECT_EQ(again->Module->Find(2001)->ChannelId, "quiet");
}

TEST_F(NotificationsTest, CancelDropsAPendingOneAndClosesAShownOne) {
    auto run = StartRun(_start);
    // Due at the current time, so the first frame shows it, while 2002 stays pending. The two ways
    // of cancelling are then tested side by side.
    run->Module->Schedule(Reminder(2001, _start));
    run->Module->Schedule(Reminder(2002, _start + 3600));
    run->Game.TickFixed();
    ASSERT_EQ(run->Recorder->Shown().size(), 1u);

    run->Module->Cancel(2001);
    run->Module->Cancel(2002);
    run->Module->Cancel(5);  // neither pending nor shown
    // Only the one that was shown is closed on the desktop; the pending one and the unknown id
    // cause no such call.
    EXPECT_EQ(run->Recorder->Closed(), std::vector<int>{2001});
    EXPECT_TRUE(run->Module->Pending().empty());
    EXPECT_FALSE(run->Game.Prefs().HasKey("Notification:2002"));
    // Past the time of 2002, and the 1.1 seconds include a look at the schedule, so a cancelled
    // entry left behind would show up now.
    run->SetClock(_start + 7200);
    run->Seconds(1.1f);
    EXPECT_EQ(run->Recorder->Shown().size(), 1u);
}

TEST_F(NotificationsTest, CancelAllEmptiesTheScheduleAndClosesWhatIsShown) {
    auto run = StartRun(_start);
    // A value of the game's own in the same store, there to prove that clearing the schedule
    // touches nothing else.
    run->Game.Prefs().SetInt("Coin", 40);
    // One is due now and gets shown in the next frame; the other three stay pending, so CancelAll
    // meets both kinds.
    for (int id : {858, 1000, 1001, 2001}) run->Module->Schedule(Reminder(id, id == 858 ? _start : _start + 3600));
    run->Game.TickFixed();
    run->Module->CancelAll();
    EXPECT_TRUE(run->Module->Pending().empty());
    EXPECT_EQ(run->Recorder->Closed(), std::vector<int>{858});
    ASSERT_EQ(run->Game.Prefs().All().size(), 1u) << "only the game's own values stay";
    EXPECT_EQ(run->Game.Prefs().GetInt("Coin"), 40);
}

TEST_F(NotificationsTest, DamagedStoredEntriesAreDroppedWithAnErrorAndTheRestKept) {
    {
        auto run = StartRun(_start);
        run->Module->Schedule(Reminder(1000, _start + 3600));
        // Three kinds of damage: text that is not JSON, JSON without a time, and a number where a
        // string is expected. The key ending in abc has no id in it, so it is not taken for an
        // entry and must be left alone.
        run->Game.Prefs().SetString("Notification:1001", "{not json");
        run->Game.Prefs().SetString("Notification:1002", R"({"Title":"بی زمان"})");
        run->Game.Prefs().SetInt("Notification:1003", 7);
        run->Game.Prefs().SetString("Notification:abc", "kept: not one of ours");
    }
    // Assigned after the block has closed the first run, so the module reads the entries afresh.
    // Dropping them also removes their keys, and the error is not repeated at every start.
    auto run = StartRun(_start);
    ASSERT_EQ(run->Module->Pending().size(), 1u);
    EXPECT_EQ(run->Module->Pending()[0].Id, 1000);
    for (const char* key : {"Notification:1001", "Notification:1002", "Notification:1003"}) {
        EXPECT_FALSE(run->Game.Prefs().HasKey(key)) << key;
        EXPECT_TRUE(Logged(std::string("Scheduled notification ") + key + " is damaged")) << key;
    }
    EXPECT_TRUE(run->Game.Prefs().HasKey("Notification:abc"));
}

TEST_F(NotificationsTest, AMissingIconIsLoggedAndTheNotificationStillShown) {
    auto run = StartRun(_start);
    Notification n = Reminder(858, _start);
    n.LargeIcon = "nowhere";
    run->Module->Schedule(n);
    run->Game.TickFixed();
    ASSERT_EQ(run->Recorder->Shown().size(), 1u);
    // An empty path stands for the icon that was not found; the other icon and the notification
    // itself are unaffected.
    EXPECT_TRUE(run->Recorder->Shown()[0].LargeIconFile.empty());
    EXPECT_FALSE(run->Recorder->Shown()[0].SmallIconFile.empty());
    EXPECT_TRUE(Logged("Notification icon nowhere not found"));
}

} // namespace
