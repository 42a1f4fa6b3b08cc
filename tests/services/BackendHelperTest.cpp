// The game's backend client against our own otagh-backend, and against a canned server for the
// faults ours never makes.
#include <gtest/gtest.h>

#include <filesystem>

#include "BackendRun.h"
#include "console/DebugConsole.h"
#include "core/UserData.h"
#include "services/BackendClient.h"
#include "economy/InterestialAdManager.h"
#include "support/BackendProcess.h"
#include "support/CannedServer.h"
#include "support/TempPath.h"

namespace {

namespace fs = std::filesystem;

// The folder holds both the server's database and the devices' profiles. It is removed after the
// test body, once the servers and runs declared there are gone.
struct BackendHelperTest : testing::Test {
    fs::path folder = TempPath("backend-helper");
    BackendHelperTest() { fs::create_directories(folder); }
    ~BackendHelperTest() override { fs::remove_all(folder); }
    // The name stands for a device: reusing it opens the same saved data as a later start would,
    // and a new name is a device the server has not met.
    std::string Profile(const std::string& name) { return (folder / (name + ".db")).string(); }
};

TEST_F(BackendHelperTest, AFirstRunJoinsLaterRunsAskAndSolvesCountOnce) {
    BackendProcess server("sqlite:" + (folder / "backend.db").string(), folder);
    ASSERT_NE(server.Port(), 0) << server.Log();
    {
        // Each start has its own block, so the previous run has closed the profile before the next
        // one opens it.
        BackendRun run(Profile("phone"), server.Url());
        ASSERT_TRUE(run.RunUntil([&] { return run.helper.GamesPlayerCount == 1; }));
        EXPECT_TRUE(run.helper.IsOnline());
        // The two log texts tell the paths apart: a first login logs "Player Count:" and a
        // returning device logs "Players:". The next start checks that the first text is absent.
        EXPECT_EQ(BackendRun::LogLinesWith("Player Count:1"), 1) << "NewUserLogin answered";
        EXPECT_EQ(BackendRun::LogLinesWith("Welcome, player"), 1) << "the function's own log line";

        EXPECT_EQ(run.Finish(0, true).Count, 1);
        // The second report of the same level by the same player is answered normally, with a
        // count and no error, but the stored number stays at 1.
        BackendRun::Report again = run.Finish(0, true);
        EXPECT_EQ(again.Counts, 1);
        EXPECT_EQ(again.Errors, 0);
        EXPECT_EQ(again.Count, 1) << "a repeated report counts once";
        EXPECT_EQ(run.Finish(239, true).Count, 1);
        EXPECT_EQ(run.Finish(240, true).Count, 1) << "the server checks the slot of 240";
    }
    {
        BackendRun run(Profile("phone"), server.Url());
        ASSERT_TRUE(run.RunUntil([&] { return run.helper.GamesPlayerCount == 1; }));
        run.Settle();
        EXPECT_EQ(BackendRun::LogLinesWith("Player Count:"), 0) << "the same device asks GetPlayersCount";
        EXPECT_EQ(BackendRun::LogLinesWith("Players:1"), 1);
        // Passing false only asks, so this 1 is what the server kept from the first start.
        EXPECT_EQ(run.Finish(0, false).Count, 1);
    }
    {
        // A different profile is a second player, so both the number of players and the solvers of
        // level 0 rise to 2.
        BackendRun run(Profile("tablet"), server.Url());
        ASSERT_TRUE(run.RunUntil([&] { return run.helper.GamesPlayerCount == 2; }));
        EXPECT_EQ(run.Finish(0, true).Count, 2);
    }
}

// Bytes that are not UTF-8 cannot go into JSON as they are: they go out as U+FFFD instead of throwing.
TEST_F(BackendHelperTest, AnIdentifierThatIsNotUtf8GoesOutWithReplacementCharacters) {
    BackendProcess server("sqlite:" + (folder / "backend.db").string(), folder);
    ASSERT_NE(server.Port(), 0) << server.Log();
    // With no address the run's own helper stays offline, so the only logins are those this test
    // makes through its own client on the run's HTTP queue.
    BackendRun run(Profile("phone"), "");
    BackendSettings settings;
    settings.BaseAddress = server.Url();
    BackendClient client(run.http, run.helper, settings);
    std::vector<bool> created;
    // The two identifiers end in different invalid bytes, and each byte is replaced by U+FFFD. The
    // server therefore sees one name twice: the first login creates the player and the second
    // finds it.
    for (const char* id : {"Pixel\xff", "Pixel\xfe"}) {
        client.LoginWithCustomID(id, true, [&](bool newlyCreated) { created.push_back(newlyCreated); },
                                 [](const BackendError& failure) { ADD_FAILURE() << failure.Message; });
        // Each login is finished before the next is sent, so the order of the collected answers is
        // certain.
        ASSERT_TRUE(run.RunUntil([&] { return run.http.Pending() == 0; }));
    }
    EXPECT_EQ(created, (std::vector<bool>{true, false})) << "both are the player \"Pixel\uFFFD\"";
}

TEST_F(BackendHelperTest, AWinMadeOfflineIsReportedAfterTheNextLogin) {
    {
        BackendRun run(Profile("phone"), "");
        EXPECT_FALSE(run.helper.IsOnline());
        int errors = 0;
        // The count callback may be null. Level 7 is a first win and is kept in the outbox, while
        // level 8, reported with false, gives the error but leaves nothing to send later.
        run.helper.FinishLevel(7, true, nullptr, [&] { ++errors; });
        EXPECT_EQ(errors, 1) << "offline: the error at once";
        run.helper.FinishLevel(8, false, nullptr, [&] { ++errors; });
        EXPECT_EQ(run.helper.Outbox(), std::vector<int>{7}) << "only a first win waits";
    }
    BackendProcess server("sqlite:" + (folder / "backend.db").string(), folder);
    // The first start sends level 7, saved in the profile by the offline run, together with level
    // 9. The second start reports 9 again, and both counts must still be 1, so a repeated delivery
    // does no harm.
    for (int start = 0; start < 2; ++start) {
        BackendRun run(Profile("phone"), server.Url());
        int early = 0;
        // No frame has run yet, so the login answer cannot have been handled and this win goes
        // through the outbox too.
        run.helper.FinishLevel(9, true, nullptr, [&] { ++early; });
        EXPECT_EQ(early, 1) << "before the login answer the client is offline";
        ASSERT_TRUE(run.RunUntil([&] { return run.helper.IsOnline(); }));
        run.Settle();
        // An empty outbox shows that the waiting wins were handed over after the login, and the
        // counts below show that the server stored them.
        EXPECT_TRUE(run.helper.Outbox().empty());
        EXPECT_EQ(run.Finish(7, false).Count, 1) << "start " << start;
        EXPECT_EQ(run.Finish(9, false).Count, 1) << "start " << start;
    }
}

// Each fault gives exactly one error, a log line, and the game goes on offline or without the count.
TEST_F(BackendHelperTest, EachFaultIsOneErrorAndALogLine) {
    struct Case {
        const char* Name;
        std::string Login;       // the login answer's body; "stall" never answers in time
        int LoginStatus;
        std::string LevelInfo;   // the GetLevelInfo result object
        std::string PlayerCount; // the GetPlayersCount result object
        const char* Logged;
        bool Online;
        int Count;               // the count FinishLevel gives, or -1 for its error
        int Players;             // GamesPlayerCount afterwards
    };
    const std::string ok = R"({"sessionTicket": "t", "newlyCreated": false})";
    // A count may come as a number or as a string of digits, so 12 and "12" are both taken. Signs,
    // fractions, trailing letters and 99999999999, which is beyond a 32-bit int, are refused. The
    // two functions fail separately: a bad level count still leaves 40 players, and a bad player
    // count still lets FinishLevel give 12.
    const Case cases[] = {
        {"login 500", R"({"error": "storage unavailable"})", 500, "{}", "{}", "Login Error:storage unavailable", false, -1, 0},
        {"login stalls", "stall", 200, "{}", "{}", "Login Error:", false, -1, 0},
        {"login malformed", R"({"sessionTicket": )", 200, "{}", "{}", "Login Error:", false, -1, 0},
        {"level info 12a", ok, 200, R"({"LevelInfo": "12a"})", R"({"PlayerCount": "40"})", "LevelInfo", true, -1, 40},
        {"level info -3", ok, 200, R"({"LevelInfo": "-3"})", R"({"PlayerCount": 40})", "LevelInfo", true, -1, 40},
        {"level info negative number", ok, 200, R"({"LevelInfo": -3})", R"({"PlayerCount": 40})", "LevelInfo", true, -1, 40},
        {"level info too big", ok, 200, R"({"LevelInfo": "99999999999"})", R"({"PlayerCount": 40})", "LevelInfo", true, -1, 40},
        {"level info fraction", ok, 200, R"({"LevelInfo": 1.5})", R"({"PlayerCount": 40})", "LevelInfo", true, -1, 40},
        {"level info missing", ok, 200, R"({"Other": 1})", R"({"PlayerCount": 40})", "LevelInfo", true, -1, 40},
        {"player count 12a", ok, 200, R"({"LevelInfo": "12"})", R"({"PlayerCount": "12a"})", "PlayerCount", true, 12, 0},
        {"player count missing", ok, 200, R"({"LevelInfo": 12})", "{}", "PlayerCount", true, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The gate is declared before the server because the handler waits on it by reference, so
        // it must be destroyed after the server.
        Gate stall;
        CannedServer server([&](const httplib::Request& request, httplib::Response& response) {
            std::string body;
            if (request.path == "/v1/login") {
                // The handler holds its answer back until the gate opens, which happens after the
                // client's own timeout has ended the login.
                if (c.Login == "stall") stall.Wait();
                // The malformed case keeps status 200, so the client can only notice the fault
                // when it parses the body.
                response.status = c.LoginStatus;
                body = c.Login;
            } else if (request.path == "/v1/functions/GetLevelInfo") {
                body = R"({"result": )" + c.LevelInfo + R"(, "logs": []})";
            } else if (request.path == "/v1/functions/GetPlayersCount") {
                body = R"({"result": )" + c.PlayerCount + R"(, "logs": []})";
            } else {
                body = R"({"data": {}})";
            }
            response.set_content(body, "application/json");
        });
        // Only the stall waits for the timeout; a short one elsewhere would fail on a busy machine.
        BackendRun run(Profile("phone"), server.Url(), c.Login == "stall" ? 0.3f : 10.0f);
        // An empty queue alone would also be true of a client that had asked nothing, so the
        // server must have received a request as well.
        run.RunUntil([&] { return !server.Received().empty() && run.http.Pending() == 0; });
        run.Settle();
        stall.Open();  // the login has failed or been answered: a stalled handler may end
        EXPECT_EQ(run.helper.IsOnline(), c.Online);
        EXPECT_EQ(run.helper.GamesPlayerCount, c.Players);
        BackendRun::Report report = run.Finish(3, false);
        // Exactly one callback must come even when the login failed: offline that is the error,
        // with Count left at -1.
        EXPECT_EQ(report.Counts + report.Errors, 1) << "exactly one callback";
        EXPECT_EQ(report.Count, c.Count);
        EXPECT_GE(BackendRun::LogLinesWith(c.Logged), 1) << c.Logged;
    }
}

TEST_F(BackendHelperTest, ARefusedConnectionLeavesTheGameOffline) {
    int port = 0;
    {
        CannedServer gone([](const httplib::Request&, httplib::Response&) {});
        // The port is taken from a server that closes at the end of this block, so nothing listens
        // there when the run connects.
        port = gone.Port();
    }
    BackendRun run(Profile("phone"), "http://127.0.0.1:" + std::to_string(port));
    run.Settle();
    EXPECT_FALSE(run.helper.IsOnline());
    EXPECT_EQ(BackendRun::LogLinesWith("Login Error:"), 1);
    // A win reported after the refused login must end in its error callback and not wait for an
    // answer.
    EXPECT_EQ(run.Finish(3, true).Errors, 1);
}

TEST_F(BackendHelperTest, PublishedVersionsShowTheirPage) {
    std::string database = "sqlite:" + (folder / "backend.db").string();
    // The backend's own command writes the value into the database that the running server uses,
    // and the exit status is returned so that a failed write stops the test.
    auto publish = [&](const char* key, const char* value) {
        return ChildProcess::Run({OTAGH_BACKEND_PATH, "title-data", "set", key, value, "--database", database}, "/dev/null");
    };
    BackendProcess server(database, folder);
    struct Case {
        const char* Force;
        const char* Available;
        bool ForcePage, AvailablePage;
    };
    // The installed version is this build's, engine::Device::ApplicationVersion().
    const std::string installed = engine::Device::ApplicationVersion();
    // A page shows only for a published version above the installed one: 999.0.0 shows it, while
    // "0" and the installed version itself do not. The c_str pointers stay valid because the
    // string they point into lives until the loop is done.
    const Case cases[] = {{"0", "0", false, false}, {"999.0.0", "0", true, false}, {"0", "999.0.0", false, true},
                          {installed.c_str(), installed.c_str(), false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Force) + " " + c.Available);
        // The keys must be written exactly as the game asks for them, including the spelling of
        // versionAvailbleUpdate.
        ASSERT_EQ(publish("versionForceUpdate", c.Force), 0);
        ASSERT_EQ(publish("versionAvailbleUpdate", c.Available), 0);
        // Every case is a new start, since the published versions are read when the game logs in.
        BackendRun run(Profile("phone"), server.Url());
        auto& force = run.world.CreateObject("Force");
        auto& available = run.world.CreateObject("Available");
        // Attached after the helper started, which hides its pages: these start hidden.
        force.SetActive(false);
        available.SetActive(false);
        // The pages must be attached before the frames that deliver the server's answers, or there
        // would be nothing to show.
        run.helper.ForceUpdatePage = &force;
        run.helper.AvailbleUpdatePage = &available;
        run.RunUntil([&] { return run.helper.IsOnline(); });
        run.Settle();
        EXPECT_EQ(force.ActiveSelf(), c.ForcePage);
        EXPECT_EQ(available.ActiveSelf(), c.AvailablePage);
    }
}

// An adapter that never has an ad: only its switches matter here.
class IdleAdapter : public InterestialAdSystemBase {
public:
    bool IsAdAvailable() const override { return false; }
    bool IsRewardAdAvailable() const override { return false; }
    // The callback is called at once with Failed, so a caller never waits for an ad that cannot
    // come.
    void ShowAd(AdDone done, bool) override { done(AdShowResult::Failed, systemName); }
};

TEST_F(BackendHelperTest, ThePublishedAdMaskTurnsAdNetworksOff) {
    std::string database = "sqlite:" + (folder / "backend.db").string();
    // The mask is published before the game starts, so the first answer already carries it.
    ASSERT_EQ(ChildProcess::Run({OTAGH_BACKEND_PATH, "title-data", "set", "OskelAdsDeactive", "5", "--database", database},
                                "/dev/null"),
              0);
    BackendProcess server(database, folder);
    BackendRun run(Profile("phone"), server.Url());
    std::vector<IdleAdapter*> adapters;
    {
        engine::World::ConstructionScope scope(run.world);
        auto& ads = run.world.CreateObject("Ads").AddComponent<InterestialAdManager>();
        for (int i = 0; i < 3; ++i) {
            adapters.push_back(&run.world.CreateObject("Adapter" + std::to_string(i)).AddComponent<IdleAdapter>());
            // The position in this list is what ties an adapter to its bit in the mask, so the
            // order of adding matters.
            ads.adSystems.push_back(adapters.back());
        }
    }
    ASSERT_TRUE(run.RunUntil([&] { return run.helper.OskelAdsDeactive == 5; }));
    // 5 is binary 101: bits 0 and 2 are set, so the first and third adapters are off and the
    // second stays on.
    EXPECT_EQ((std::vector<bool>{adapters[0]->systemEnabled, adapters[1]->systemEnabled, adapters[2]->systemEnabled}),
              (std::vector<bool>{false, true, false}));
    // The mask is also written to the preferences, so it is kept on the device beyond this answer.
    EXPECT_EQ(run.world.Prefs().GetInt(InterestialAdManager::DisabledKey, 0), 5);
}

// The developers' space bar asks for level 245 without counting anyone; a release build has no such key.
TEST_F(BackendHelperTest, TheSpaceBarAsksOnlyInADevelopmentBuildAndNotIntoTheConsole) {
    // A canned server is used because it keeps the requests it received, and what matters here is
    // whether a question was sent at all.
    CannedServer server([](const httplib::Request& request, httplib::Response& response) {
        if (request.path == "/v1/login") response.set_content(R"({"sessionTicket": "t", "newlyCreated": false})", "application/json");
        else if (request.path == "/v1/functions/GetLevelInfo") response.set_content(R"({"result": {"LevelInfo": 5}})", "application/json");
        else response.set_content(R"({"result": {}, "data": {}})", "application/json");
    });
    BackendRun run(Profile("phone"), server.Url());
    ASSERT_TRUE(run.RunUntil([&] { return run.helper.IsOnline(); }));
    run.Settle();
    // Press and release each get their own fixed step, so the game sees the key go down and come
    // up again before the next press.
    auto pressSpace = [&] {
        run.input.PushKey("space", true);
        run.world.TickFixed();
        run.input.PushKey("space", false);
        run.world.TickFixed();
        run.Settle();
    };
    // Other traffic such as the login is left out, so the result counts only the questions about a
    // level.
    auto asked = [&] {
        std::vector<httplib::Request> asked;
        for (const httplib::Request& request : server.Received())
            if (request.path == "/v1/functions/GetLevelInfo") asked.push_back(request);
        return asked;
    };
    pressSpace();
#ifdef OTAGH_DEVELOPMENT
    ASSERT_EQ(asked().size(), 1u);
    // The body is parsed before comparing, so the order of its keys does not matter. addNumber
    // must be false, or the developers' question would itself count as a solve.
    EXPECT_EQ(nlohmann::json::parse(asked()[0].body),
              (nlohmann::json{{"slotIndex", 1}, {"levelIndex", 245}, {"addNumber", false}}));
    EXPECT_EQ(BackendRun::LogLinesWith("Levels player:5"), 1);
#else
    EXPECT_TRUE(asked().empty());
#endif
    // This is 1 in a development build and 0 otherwise. Comparing against it lets the console
    // check hold in both.
    const std::size_t before = asked().size();
    auto& console = run.world.CreateObject("Console").AddComponent<DebugConsole>();
    console.Panel = &console.Owner().CreateChild("Panel");  // shown: the console is open
    ASSERT_TRUE(DebugConsole::IsOpen());
    pressSpace();
    EXPECT_EQ(asked().size(), before) << "a space typed into the open console asks nothing";
}

} // namespace
