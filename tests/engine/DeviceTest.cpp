/*
 * Checks the device's clock, date parsing, stored identifier, screen size and opening of web
 * addresses against real files and processes. Each fixture test works in a folder of its own and
 * starts with an empty log, so log lines can be counted from zero. For web addresses the tests
 * install a small program as the opener and let it write what it received to a file. The opener
 * runs beside the test, so they poll that file for up to five seconds before comparing.
 */
#include "engine/Device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;
using engine::Device;
using engine::Log;
using namespace std::chrono_literals;

// A file that is missing gives an empty text rather than an error, which lets the polling loops
// call this before the opener has written anything.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Child processes of this test binary that have ended but were never waited for.
int CountZombieChildren() {
    int zombies = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        // Entries of /proc that are no process, and processes that ended during the scan, have no
        // readable stat line and are skipped.
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...; the name may hold spaces, so read after the last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        // For "812 (a) b) Z 77 ..." the text after the last bracket is " Z 77 ...", giving state Z
        // and parent 77. It counts only if 77 is this process.
        if (state == 'Z' && parent == getpid()) ++zombies;
    }
    return zombies;
}

class DeviceTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's folders.
        _folder = fs::temp_directory_path() / ("otagh-device-" + std::to_string(getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can be used again, so a folder left by an earlier run is emptied first.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        Log::Clear();
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path _folder;
};

TEST_F(DeviceTest, FixedNowDerivesWeekdayAndDayOfYear) {
    Device device(":memory:");
    // The weekday and the day of the year are passed as 0, and Now has to work out both from the
    // date.
    device.SetNow(Device::DateTime{2024, 12, 31, 23, 59, 30, 0, 0});
    Device::DateTime now = device.Now();
    EXPECT_EQ(now.Year, 2024);
    EXPECT_EQ(now.Month, 12);
    EXPECT_EQ(now.Day, 31);
    EXPECT_EQ(now.Hour, 23);
    EXPECT_EQ(now.Minute, 59);
    EXPECT_EQ(now.Second, 30);
    EXPECT_EQ(now.DayOfWeek, 2);   // a Tuesday
    EXPECT_EQ(now.DayOfYear, 366); // a leap year

    device.SetNow(Device::DateTime{2025, 3, 21, 8, 0, 0, 0, 0});
    // 31 days of January, 28 of February and 21 of March make 80.
    EXPECT_EQ(device.Now().DayOfYear, 80);
    EXPECT_EQ(device.Now().DayOfWeek, 5); // a Friday
}

TEST_F(DeviceTest, OffsetShiftsTheRunningClockAndClearingRestoresIt) {
    Device device(":memory:");
    std::time_t real = std::time(nullptr);
    device.ShiftNow(std::chrono::hours(24 * 40));
    Device::DateTime shifted = device.Now();

    // Forty days on, normalised by the C library as the oracle.
    std::tm expected{};
    localtime_r(&real, &expected);
    // The day may now lie beyond the end of the month, such as 55. mktime carries it over into the
    // month and the year.
    expected.tm_mday += 40;
    // A negative value makes mktime find out itself whether daylight saving applies on the new
    // date, instead of keeping today's setting.
    expected.tm_isdst = -1;
    std::mktime(&expected);
    // The C library counts years from 1900 and months from 0, DateTime from year 0 and month 1.
    EXPECT_EQ(shifted.Year, expected.tm_year + 1900);
    EXPECT_EQ(shifted.Month, expected.tm_mon + 1);
    EXPECT_EQ(shifted.Day, expected.tm_mday);

    device.ClearNowOverride();
    std::tm today{};
    localtime_r(&real, &today);
    EXPECT_EQ(device.Now().DayOfYear, today.tm_yday + 1);
}

TEST_F(DeviceTest, ParsesOnlyRealDatesAndTimes) {
    // 31 days of January and 29 of February make day 60, and the weekday 4 is a Thursday, with
    // Sunday as 0.
    std::optional<Device::DateTime> leap = Device::ParseDateTime("2024-02-29T23:59:59");
    ASSERT_TRUE(leap);
    EXPECT_EQ(std::vector<int>({leap->Year, leap->Month, leap->Day, leap->Hour, leap->Minute, leap->Second,
                                leap->DayOfWeek, leap->DayOfYear}),
              std::vector<int>({2024, 2, 29, 23, 59, 59, 4, 60}));
    EXPECT_EQ(Device::FormatDateTime(*leap), "2024-02-29T23:59:59");
    // Each text breaks one rule: 29 February outside a leap year, month 13, hour 24, minute 60, a
    // space for the T, a one-digit month, nothing at all, and a trailing zone letter.
    for (const char* bad : {"2025-02-29T10:00:00", "2025-13-01T10:00:00", "2025-03-20T24:00:00",
                            "2025-03-20T10:60:00", "2025-03-20 10:00:00", "2025-3-20T10:00:00", "",
                            "2025-03-20T10:00:00Z"})
        EXPECT_FALSE(Device::ParseDateTime(bad)) << bad;
}

TEST_F(DeviceTest, IdentifierIsKeptBesideTheProfileAndSurvivesDeleteAll) {
    const std::string profile = (_folder / "profile.db").string();
    std::string first;
    {
        engine::Prefs prefs(profile);
        prefs.SetInt("Coin", 10);
        // Taken before DeleteAll, so the comparison below shows that clearing the preferences
        // leaves the identifier alone.
        first = Device(profile).UniqueIdentifier();
        prefs.DeleteAll();
    }
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
    // A new Device has no value in memory, so an equal identifier must have come from the file.
    EXPECT_EQ(Device(profile).UniqueIdentifier(), first);
    EXPECT_TRUE(fs::exists(profile + ".device-id"));

    // Another profile is another device; memory profiles keep nothing.
    EXPECT_NE(Device((_folder / "other.db").string()).UniqueIdentifier(), first);
    EXPECT_NE(Device(":memory:").UniqueIdentifier(), Device(":memory:").UniqueIdentifier());
    // The special name must not be used as a file name in the working directory.
    EXPECT_FALSE(fs::exists(":memory:.device-id"));
}

TEST_F(DeviceTest, DamagedIdentifierFileIsReplaced) {
    const fs::path profile = _folder / "profile.db";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the device reads it.
    std::ofstream(profile.string() + ".device-id") << "not-an-id";

    std::string identifier = Device(profile).UniqueIdentifier();
    EXPECT_TRUE(std::regex_match(identifier, std::regex("[0-9a-f]{32}"))) << identifier;
    EXPECT_EQ(ReadText(profile.string() + ".device-id"), identifier + "\n");
    // The replacement has to be stored as well as returned, or each start would yield a new
    // identifier.
    EXPECT_EQ(Device(profile).UniqueIdentifier(), identifier);
    ASSERT_FALSE(Log::Lines().empty());
    EXPECT_EQ(Log::Lines()[0].Level, engine::LogLevel::Warning);
}

TEST_F(DeviceTest, ScreenVersionAndModel) {
    Device device(":memory:");
    EXPECT_EQ(device.ScreenSize().Width, 1080);
    EXPECT_EQ(device.ScreenSize().Height, 1920);
    device.SetScreenSize(1920, 1080);
    EXPECT_EQ(device.ScreenSize().Width, 1920);
    EXPECT_EQ(device.ScreenSize().Height, 1080);

    // The backend's version check reads the third number as the build.
    EXPECT_TRUE(std::regex_match(Device::ApplicationVersion(), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")))
        << Device::ApplicationVersion();
    EXPECT_FALSE(Device::ModelName().empty());
}

// The opener is a script that records its arguments, so no browser is started.
TEST_F(DeviceTest, OpenUrlPassesTheAddressAsOneArgumentAndRefusesOptions) {
    const fs::path record = _folder / "opened";
    const fs::path opener = _folder / "opener";
    // printf repeats its format for each argument, so one argument u is recorded as "1|u|" and two
    // as "2|a|b|". Appending keeps the record of every run.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" >> '" << record.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    Device device(":memory:");
    device.SetUrlOpener(opener.string());

    // Covers an empty text, leading dashes that a program would take for options, plain paths,
    // schemes that are not accepted, and https with a single slash.
    for (const std::string refused : {"", "-x", "--help", "file:///etc/passwd", "/etc/passwd", "ftp://example.com",
                                      "javascript:alert(1)", "https:/example.com"}) {
        Log::Clear();
        EXPECT_FALSE(device.OpenUrl(refused)) << refused;
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0].Level, engine::LogLevel::Error);
    }

    // Holds a space, &, ; and $( ), which a shell would split or run. The address has to reach the
    // opener unchanged.
    const std::string url = "https://example.com/a b?c=1&d=$(id);x";
    EXPECT_TRUE(device.OpenUrl(url));
    for (int i = 0; i < 500 && ReadText(record).empty(); ++i) std::this_thread::sleep_for(10ms);
    // As the script appends, this also shows that none of the refused addresses started it.
    EXPECT_EQ(ReadText(record), "1|" + url + "|");

    // The finished opener has been waited for by the device.
    int zombies = CountZombieChildren();
    // The script writes its record before it exits, so the device may need a little longer to
    // collect it.
    for (int i = 0; i < 500 && zombies > 0; ++i, zombies = CountZombieChildren()) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(zombies, 0);
}

TEST_F(DeviceTest, TheOpenerInheritsOnlyTheStandardDescriptors) {
    const fs::path report = _folder / "descriptors";
    // The reporting program inherits the environment and learns from this variable where to write.
    ASSERT_EQ(setenv("OTAGH_DESCRIPTOR_REPORT", report.c_str(), 1), 0);
    std::ofstream log(_folder / "game.log");  // held open for writing, as the game holds its log
    ASSERT_TRUE(log);
    Device device(":memory:");
    device.SetUrlOpener(OTAGH_REPORT_DESCRIPTORS_PATH);

    ASSERT_TRUE(device.OpenUrl("mailto:help@otagh.example?subject=Hi"));
    for (int i = 0; i < 500 && !fs::exists(report); ++i) std::this_thread::sleep_for(10ms);
    // The first line holds the address, and each later one starts with the number of an open
    // descriptor.
    std::istringstream lines(ReadText(report));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << "the opener never reported";
    EXPECT_EQ(line, "address mailto:help@otagh.example?subject=Hi");
    std::vector<std::string> inherited;
    while (std::getline(lines, line)) inherited.push_back(line.substr(0, line.find(' ')));
    // The descriptors may be reported in any order.
    std::sort(inherited.begin(), inherited.end());
    EXPECT_EQ(inherited, (std::vector<std::string>{"0", "1", "2"})) << ReadText(report);
    unsetenv("OTAGH_DESCRIPTOR_REPORT");
}

TEST_F(DeviceTest, AHeadlessWorldLogsWebAddressesUntilGivenAnOpener) {
    const fs::path record = _folder / "opened";
    const fs::path opener = _folder / "opener";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    engine::World world;
    // Succeeds although nothing is started: without an opener, logging the address is the whole
    // effect.
    EXPECT_TRUE(world.Device().OpenUrl("https://example.com/privacy"));
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].Text, "Web address not opened: https://example.com/privacy");

    world.Device().SetUrlOpener(opener.string());
    EXPECT_TRUE(world.Device().OpenUrl("https://example.com/terms"));
    for (int i = 0; i < 500 && ReadText(record).empty(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(ReadText(record), "https://example.com/terms");
}

TEST_F(DeviceTest, OpenUrlReportsAnOpenerThatCannotStart) {
    Device device(":memory:");
    device.SetUrlOpener((_folder / "no-such-opener").string());
    // A failed start has to be known before OpenUrl returns, unlike the opener's later work, which
    // runs in the background.
    EXPECT_FALSE(device.OpenUrl("https://example.com"));
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].Text.find("no-such-opener"), std::string::npos) << Log::Lines()[0].Text;
}

} // namespace
