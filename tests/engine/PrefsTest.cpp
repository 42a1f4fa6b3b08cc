/*
 * Checks a store of typed values under string keys, kept in an SQLite file. The fixture gives each
 * test an empty folder and a cleared log. Tests look at the store from several sides: through
 * Prefs itself, through the raw bytes of the file, and through a second SQLite connection that
 * plays another program. A store that cannot be opened must log one error and go on working,
 * either on a fresh file with the damaged one moved aside, or in memory. The tests near the end
 * fork a child and kill it to see what has reached the disk.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Log.h"
#include "support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::Prefs;

// A file that does not exist reads as an empty string. The damage test relies on this for stores
// that have no WAL.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file when
    // the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file through a plain SQLite connection, as another program would.
void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper. The calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Lines of other levels are left out, so a test can ask for an exact number of errors.
std::vector<std::string> LoggedErrors() {
    std::vector<std::string> errors;
    for (const engine::LogLine& line : Log::Lines())
        if (line.Level == LogLevel::Error) errors.push_back(line.Text);
    return errors;
}

// Compares file names only and does not enter subfolders, so the name of the test's own folder can
// never match.
std::vector<fs::path> FilesNamedLike(const fs::path& folder, const std::string& fragment) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(fragment) != std::string::npos) found.push_back(entry.path());
    return found;
}

class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs at the same time apart.
        _folder = fs::temp_directory_path() /
                  ("otagh-prefs-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut off may have left a folder of this name behind.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        // The log is shared by the whole process, so lines from earlier tests would spoil the
        // counts.
        Log::Clear();
    }
    void TearDown() override { fs::remove_all(_folder); }

    std::string StorePath(const std::string& name = "profile.db") const { return (_folder / name).string(); }

    fs::path _folder;
};

TEST_F(PrefsTest, ValuesSurviveReopeningTheFile) {
    const std::map<std::string, int> ints = {{"Coin", 200}, {"Min", INT_MIN}, {"Max", INT_MAX}, {"Zero", 0}};
    const std::map<std::string, float> floats = {{"Volume", 0.1f},
                                                 {"NegativeZero", -0.0f},
                                                 {"Tiny", std::numeric_limits<float>::denorm_min()},
                                                 {"Infinite", -std::numeric_limits<float>::infinity()},
                                                 {"NaN", std::numeric_limits<float>::quiet_NaN()}};
    // Keys and values that would break SQL put together from strings.
    const std::map<std::string, std::string> strings = {{"Languege", "فارسی"},
                                                        {"Empty", ""},
                                                        {"x'); DROP TABLE prefs; --", "it's \"quoted\""},
                                                        {"WithNul", std::string("a\0b", 3)},
                                                        {"Long", std::string(100000, 'z')}};
    {
        // The inner scope closes this store, so the values read below can only come from the file.
        Prefs prefs(StorePath());
        for (const auto& [key, value] : ints) prefs.SetInt(key, value);
        for (const auto& [key, value] : floats) prefs.SetFloat(key, value);
        for (const auto& [key, value] : strings) prefs.SetString(key, value);
    }
    Prefs reopened(StorePath());
    EXPECT_EQ(reopened.Path(), StorePath());
    // The defaults given here and below differ from every stored value, so a lost entry cannot
    // pass for a found one.
    for (const auto& [key, value] : ints) EXPECT_EQ(reopened.GetInt(key, 7), value) << key;
    // Floats are compared by their bits: NaN does not equal itself, and -0.0 equals 0.0 although
    // its sign would be lost.
    for (const auto& [key, value] : floats)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.GetFloat(key, 7.0f)), std::bit_cast<std::uint32_t>(value))
            << key;
    // WithNul was built with an explicit length of 3, so the part behind the nul has to come back
    // too.
    for (const auto& [key, value] : strings) EXPECT_EQ(reopened.GetString(key, "default"), value) << key;
    EXPECT_TRUE(LoggedErrors().empty());
}

TEST_F(PrefsTest, ValueOfAnotherTypeReadsAsTheDefault) {
    Prefs prefs(":memory:");
    prefs.SetInt("Number", 5);
    prefs.SetFloat("Real", 2.5f);
    prefs.SetString("Text", "12");

    // Nothing is converted: the int 5 does not read as 5.0, nor the text "12" as 12. A wrong type
    // looks just like a missing key to the caller.
    EXPECT_EQ(prefs.GetFloat("Number", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("Number", "d"), "d");
    EXPECT_EQ(prefs.GetInt("Real", -1), -1);
    EXPECT_EQ(prefs.GetString("Real", "d"), "d");
    EXPECT_EQ(prefs.GetInt("Text", -1), -1);
    EXPECT_EQ(prefs.GetFloat("Text", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetInt("Missing", -1), -1);

    // Writing another type replaces the value, it does not keep both.
    prefs.SetString("Number", "five");
    EXPECT_EQ(prefs.GetInt("Number", -1), -1);
    EXPECT_EQ(prefs.GetString("Number"), "five");
}

TEST_F(PrefsTest, HasKeyDeleteKeyAndDeleteAll) {
    Prefs prefs(StorePath());
    prefs.SetInt("A", 1);
    prefs.SetString("B", "");
    EXPECT_TRUE(prefs.HasKey("A"));
    EXPECT_TRUE(prefs.HasKey("B")); // an empty string is still a value
    EXPECT_FALSE(prefs.HasKey("C"));

    prefs.DeleteKey("A");
    // Deleting a key that is not there does nothing.
    prefs.DeleteKey("C");
    EXPECT_FALSE(prefs.HasKey("A"));
    EXPECT_EQ(prefs.GetInt("A", 9), 9);
    EXPECT_TRUE(prefs.HasKey("B"));

    prefs.SetFloat("D", 1.0f);
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.All().empty());
    // A second store on the same file, opened while the first is still open, shows that the
    // deletion has reached the file and not just the first object.
    EXPECT_FALSE(Prefs(StorePath()).HasKey("D"));
}

TEST_F(PrefsTest, AllListsEveryEntrySortedByKey) {
    Prefs prefs(":memory:");
    prefs.SetString("b", "two");
    prefs.SetInt("a", 1);
    prefs.SetFloat("C", 3.5f);
    prefs.SetInt("-Coin", 200);

    std::vector<Prefs::Entry> all = prefs.All();
    ASSERT_EQ(all.size(), 4u);
    // Keys are ordered by their bytes, not as in a dictionary: '-' comes before the capitals and
    // the capitals before the small letters, so "C" precedes "a".
    EXPECT_EQ(all[0].Key, "-Coin");
    EXPECT_EQ(all[0].IntValue, 200);
    EXPECT_EQ(all[1].Key, "C");
    EXPECT_EQ(all[1].Type, Prefs::ValueType::Float);
    EXPECT_EQ(all[1].FloatValue, 3.5f);
    EXPECT_EQ(all[2].Key, "a");
    EXPECT_EQ(all[2].Type, Prefs::ValueType::Int);
    EXPECT_EQ(all[2].IntValue, 1);
    EXPECT_EQ(all[3].Key, "b");
    EXPECT_EQ(all[3].Type, Prefs::ValueType::String);
    EXPECT_EQ(all[3].StringValue, "two");
}

TEST_F(PrefsTest, UnusableFileIsMovedAsideAndAFreshStoreIsUsed) {
    // Make puts an unusable file at the given path. LeavesWal says whether a "-wal" file lies
    // beside it afterwards.
    struct Damage {
        const char* Name;
        std::function<void(const fs::path&)> Make;
        bool LeavesWal;
    };
    const Damage cases[] = {
        {"garbage bytes with a WAL beside them",
         [](const fs::path& file) {
             // The fixed seed gives the same garbage on every run, so a failure can be repeated.
             std::mt19937 random(1);
             std::string garbage(8192, '\0');
             for (char& c : garbage) c = static_cast<char>(random());
             WriteBytes(file, garbage);
             WriteBytes(file.string() + "-wal", garbage.substr(0, 1000));
         },
         true},
        {"truncated store",
         [](const fs::path& file) {
             // The temporary store closes at the end of this statement, so the file is complete
             // before it is cut. The long value makes it span many pages, and cutting it in half
             // loses whole ones.
             Prefs(file.string()).SetString("key0", std::string(50000, 'v'));
             fs::resize_file(file, fs::file_size(file) / 2);
         },
         false},
        {"another program's database",
         [](const fs::path& file) { RawExec(file, "CREATE TABLE scores(name TEXT, points INTEGER)"); }, false},
        {"another program's database with writes still in its WAL",
         [](const fs::path& file) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             // Closing the last connection normally copies the WAL into the database and deletes
             // it. With this switch the "-wal" file stays.
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); // as if it had been killed
             ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT)", nullptr,
                                    nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         },
         true},
        {"a store cut short by a few bytes",
         [](const fs::path& file) {
             Prefs(file.string()).SetString("key0", std::string(50000, 'v'));
             // Three bytes less leave a file that is no longer a whole number of pages.
             fs::resize_file(file, fs::file_size(file) - 3);
         },
         false},
        {"a table of the same name without a version",
         [](const fs::path& file) { RawExec(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); }, false},
    };

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Name);
        // Each case has its own file name, so the files moved aside by one are not counted for
        // another.
        const fs::path file = StorePath("case" + std::to_string(i) + ".db");
        cases[i].Make(file);
        // Makes sure the damage came out as planned before anything is concluded from it.
        ASSERT_EQ(fs::exists(file.string() + "-wal"), cases[i].LeavesWal);
        // Both files are read before Prefs opens them, because opening moves them away.
        const std::string original = ReadBytes(file);
        const std::string originalWal = ReadBytes(file.string() + "-wal");
        Log::Clear();

        {
            Prefs prefs(file.string());
            EXPECT_EQ(prefs.Path(), file.string());
            // Nothing is rescued from the damaged store. The fresh one takes over the same path
            // and starts empty.
            EXPECT_FALSE(prefs.HasKey("key0"));
            prefs.SetInt("Coin", 5);
        }
        // Opening once more shows that the fresh store was written to disk and is accepted as a
        // valid one.
        EXPECT_EQ(Prefs(file.string()).GetInt("Coin"), 5);

        std::vector<fs::path> aside = FilesNamedLike(_folder, file.filename().string() + ".corrupt-");
        // The side files that went along carry the same name with an ending, so they are dropped
        // to count one entry for each store.
        std::erase_if(aside, [](const fs::path& p) {
            return p.string().ends_with("-wal") || p.string().ends_with("-shm");
        });
        ASSERT_EQ(aside.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of bytes of binary
        // data.
        EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the file moved aside differs from the damaged one";
        if (cases[i].LeavesWal) {
            EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == originalWal) << "the WAL did not go along";
        }
        std::vector<std::string> errors = LoggedErrors();
        // One error for the two openings: the second found nothing to complain about. The message
        // names the place the old file went to.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
    }
}

TEST_F(PrefsTest, PathWhereNoFileCanBeMadeFallsBackToMemory) {
    // A plain file stands where the path needs a folder, so no database can be created below it.
    WriteBytes(_folder / "not-a-folder", "x");
    const std::string path = (_folder / "not-a-folder" / "profile.db").string();

    Prefs prefs(path);
    // Path tells which store is really in use, not the one asked for.
    EXPECT_EQ(prefs.Path(), ":memory:");
    ASSERT_EQ(LoggedErrors().size(), 1u);
    EXPECT_NE(LoggedErrors()[0].find(path), std::string::npos);
    prefs.SetInt("Coin", 3);
    EXPECT_EQ(prefs.GetInt("Coin"), 3);
    EXPECT_EQ(ReadBytes(_folder / "not-a-folder"), "x");
}

// Another process holding the file is no damage: the file stays where it is, untouched.
TEST_F(PrefsTest, StoreLockedByAnotherProgramIsNotMovedAside) {
    // Without the lock this foreign table would get the file moved aside, as in the damage test.
    // That it stays is therefore due to the lock alone.
    RawExec(StorePath(), "CREATE TABLE other(x)");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &holder), SQLITE_OK);
    // An exclusive transaction keeps other connections from writing and, outside WAL mode, from
    // reading as well.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    {
        Prefs prefs(StorePath());
        EXPECT_EQ(prefs.Path(), ":memory:");
        EXPECT_EQ(LoggedErrors().size(), 1u);
    }
    sqlite3_close(holder);
    EXPECT_TRUE(FilesNamedLike(_folder, ".corrupt-").empty());
    EXPECT_TRUE(fs::exists(StorePath()));
}

TEST_F(PrefsTest, WriteThatFailsIsLoggedAndTheOldValueStays) {
    Prefs prefs(StorePath());
    prefs.SetInt("Coin", 1);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &holder), SQLITE_OK);
    // This takes the write lock but lets others read, so the SetInt below fails while GetInt still
    // works.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    prefs.SetInt("Coin", 2);
    ASSERT_EQ(LoggedErrors().size(), 1u);
    EXPECT_NE(LoggedErrors()[0].find("\"Coin\""), std::string::npos) << LoggedErrors()[0];
    // The refused value must not show up in reads: what is read agrees with the file.
    EXPECT_EQ(prefs.GetInt("Coin"), 1);

    // Closing ends the open transaction and frees the lock. The same Prefs object can then write
    // again without being reopened.
    sqlite3_close(holder);
    prefs.SetInt("Coin", 3);
    EXPECT_EQ(prefs.GetInt("Coin"), 3);
}

// A whole file that only cannot be written is no damage: its values are read, it is left as it was.
TEST_F(PrefsTest, WholeFileThatCannotBeWrittenIsLeftAlone) {
    // CoinSeen is what the store should report: 7 where the file can still be read, and GetInt's
    // own default of 0 where it cannot.
    struct Case {
        const char* Name;
        fs::perms Mode;
        int CoinSeen;
    };
    for (const Case c : {Case{"read-only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, 7},
                         Case{"no permission at all", fs::perms::none, 0}}) {
        SCOPED_TRACE(c.Name);
        const std::string path = StorePath(std::string(c.Name) + ".db");
        Prefs(path).SetInt("Coin", 7);
        const std::string original = ReadBytes(path);
        fs::permissions(path, c.Mode);
        if (geteuid() == 0) {
            ASSERT_EQ(chown(_folder.c_str(), 65534, 65534), 0);  // the folder stays writable
        }

        // Permission bits do not stop root, so the check goes through RunUnprivileged. The lambda
        // returns the number of the first step that failed, or 0.
        const int failed = RunUnprivileged([&] {
            Log::Clear();
            Prefs prefs(path);
            if (prefs.Path() != ":memory:") return 1;
            // For the read-only file the store is in memory and yet knows the 7, so the file's
            // values were taken over into it.
            if (prefs.GetInt("Coin") != c.CoinSeen) return 2;
            if (LoggedErrors().size() != 1 || LoggedErrors()[0].find(path) == std::string::npos) return 3;
            // This write goes to the memory store only. The comparison of bytes below shows that
            // the file did not get it.
            prefs.SetInt("Coin", 9);
            return prefs.GetInt("Coin") == 9 ? 0 : 4;
        });
        EXPECT_EQ(failed, 0) << "1: a file in use, 2: values not read, 3: no clear error, 4: no memory store";
        EXPECT_TRUE(FilesNamedLike(_folder, ".corrupt-").empty());
        // The owner needs read access again, or ReadBytes would return an empty string.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(ReadBytes(path) == original) << "the file was changed";
    }
}

// A kill before the last write of a group leaves none of the group: coins are never paid without their flag.
TEST_F(PrefsTest, WritesMadeTogetherLandTogetherOrNotAtAll) {
    {
        Prefs prefs(StorePath());
        prefs.SetInt("Coin", 100);
        prefs.WriteTogether([&] {
            prefs.SetInt("Coin", 250);
            // The end of the inner group must not commit the outer one's writes early.
            prefs.WriteTogether([&] { prefs.SetInt("Paid", 1); });  // joins the outer one
            EXPECT_EQ(prefs.GetInt("Coin"), 250) << "reads inside see the writes made so far";
        });
    }
    EXPECT_EQ(Prefs(StorePath()).GetInt("Paid"), 1);
    EXPECT_EQ(Prefs(StorePath()).GetInt("Coin"), 250);

    // No store is open in the parent at this point. An SQLite connection must not be carried
    // across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs prefs(StorePath());
        prefs.WriteTogether([&] {
            prefs.SetInt("Coin", 400);
            prefs.SetInt("Paid", 2);
            prefs.SetInt("Lamps", 1);
            // The kill comes after three writes but before the group ends, and no destructor gets
            // to run.
            raise(SIGKILL);
        });
        // Reached only if the kill did not work, which the WIFSIGNALED check then reports. _exit
        // keeps the child from running the rest of the test program.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    Prefs prefs(StorePath());
    // All three keys are as they were before the group. The next opening discards the unfinished
    // writes without logging an error.
    EXPECT_EQ(prefs.GetInt("Coin"), 250);
    EXPECT_EQ(prefs.GetInt("Paid"), 1);
    EXPECT_FALSE(prefs.HasKey("Lamps"));
    EXPECT_TRUE(LoggedErrors().empty());
}

// A child process writes and reports each write once the call has returned; it is killed at a random
// moment, three times over. Every reported write must be there and the file must open cleanly.
TEST_F(PrefsTest, EveryReturnedWriteSurvivesTheProcessBeingKilled) {
    // Each value is written twice: under a key of its own, which is added, and into one of 50
    // slots, which is overwritten again and again. Value 137 goes to "n137" and "slot37".
    constexpr int Slots = 50;
    std::mt19937 random(std::random_device{}());
    // Carried over from round to round, so later rounds add to the same file and the final check
    // covers all three.
    int nextValue = 0;
    std::vector<int> acknowledged;
    std::vector<int> lastInSlot(Slots, -1);

    for (int round = 0; round < 3; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const int first = nextValue;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            Prefs prefs(StorePath());
            for (int value = first; value < first + 1000000; ++value) {
                prefs.SetInt("n" + std::to_string(value), value);
                prefs.SetString("slot" + std::to_string(value % Slots), std::to_string(value));
                // The report goes out only after both writes have returned, so the parent never
                // hears of a value whose write is still under way.
                if (write(channel[1], &value, sizeof value) != sizeof value) break;
            }
            _exit(0);
        }
        // The parent must give up its own writing end. Otherwise read would not see the end of the
        // pipe when the child dies, and the loop below would hang.
        close(channel[1]);
        const int killAfter = std::uniform_int_distribution<int>(20, 600)(random);
        int value = 0;
        int received = 0;
        bool killed = false;
        // The loop goes on after the kill and empties the pipe: reports sent before the child died
        // count as well.
        while (read(channel[0], &value, sizeof value) == sizeof value) {
            acknowledged.push_back(value);
            lastInSlot[value % Slots] = value;
            // If 137 was the last report, the next round begins at 138. Should 138 have been
            // stored unreported, it is simply written again with the same value.
            nextValue = value + 1;
            if (++received == killAfter && !killed) {
                // A pause of up to 2 milliseconds lets the kill fall at different points within a
                // write.
                usleep(std::uniform_int_distribution<int>(0, 2000)(random));
                kill(child, SIGKILL);
                killed = true;
            }
        }
        close(channel[0]);
        int status = 0;
        // Waiting for the child makes sure it no longer holds the file when the next round or the
        // final check opens it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    // Each round is killed after at least 20 reports, so three rounds give 60 or more.
    ASSERT_GE(acknowledged.size(), 60u);
    Prefs prefs(StorePath());
    EXPECT_EQ(prefs.Path(), StorePath());
    EXPECT_TRUE(LoggedErrors().empty());
    for (int value : acknowledged) ASSERT_EQ(prefs.GetInt("n" + std::to_string(value), -1), value);
    // A write may have landed after the last report, so a slot holds its last reported value or a later one.
    for (int slot = 0; slot < Slots; ++slot) {
        if (lastInSlot[slot] < 0) continue;
        // If the last report was 137, "slot38" was last reported with 88 but may already hold 138.
        EXPECT_GE(std::stoi(prefs.GetString("slot" + std::to_string(slot), "-1")), lastInSlot[slot]) << slot;
    }
    EXPECT_TRUE(FilesNamedLike(_folder, ".corrupt-").empty());
}

} // namespace
