// otagh-backend as the game meets it: a real server process on a loopback port, on SQLite and on
// PostgreSQL alike.
#include <fstream>
#include <thread>

#include "BackendFixture.h"

using nlohmann::json;

namespace {

// The slot is the whole part of levelIndex / 240: level 239 gives slot 0 and level 240 gives slot
// 1. The server refuses a report whose two numbers disagree, so valid reports are built here
// rather than by hand.
json LevelReport(int levelIndex, bool addNumber) {
    return {{"slotIndex", levelIndex / 240}, {"levelIndex", levelIndex}, {"addNumber", addNumber}};
}

// Adds nothing to the fixture; the separate name lets this suite run on both dialects while
// BackendRequestTest runs on SQLite alone.
class BackendServerTest : public BackendFixture {};

// Two accounts are created in this test, by the first login and by "desk-2". The counts of 2 at
// the end also prove that the repeated login and both refused ones added no player.
TEST_P(BackendServerTest, LoginCreatesAPlayerOnceAndTheCountsFollow) {
    BackendProcess& server = StartServer();
    httplib::Client client = PatientClient(server.Port());
    auto health = client.Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);

    json login = {{"titleId", "otagh"}, {"customId", "Pixel 7-abc"}, {"createAccount", true}};
    // The same body is sent twice: the first reply reports a new account, the second finds it
    // again under the same playerId.
    Reply first = Post("/v1/login", login);
    Reply again = Post("/v1/login", login);
    ASSERT_EQ(first.Status, 200) << first.Body;
    EXPECT_TRUE(first.Body["newlyCreated"]);
    EXPECT_FALSE(again.Body["newlyCreated"]);
    EXPECT_EQ(first.Body["playerId"], again.Body["playerId"]);

    // With createAccount false an unknown customId is answered 404 instead of being created.
    Reply unknown = Post("/v1/login", {{"titleId", "otagh"}, {"customId", "nobody-1"}, {"createAccount", false}});
    EXPECT_EQ(unknown.Status, 404);
    // The title is checked even though this customId exists under the right one, and createAccount
    // does not get round it.
    Reply otherTitle = Post("/v1/login", {{"titleId", "another"}, {"customId", "Pixel 7-abc"}, {"createAccount", true}});
    EXPECT_EQ(otherTitle.Status, 404);

    std::string second = Login("desk-2");
    Reply joined = Call("NewUserLogin", nullptr, second);
    ASSERT_EQ(joined.Status, 200) << joined.Body;
    EXPECT_EQ(joined.Body["result"]["PlayerCount"], 2);
    ASSERT_EQ(joined.Body["logs"].size(), 1u);
    EXPECT_FALSE(joined.Body["logs"][0]["message"].get<std::string>().empty());
    // The first player's ticket still works after another login. The parameter is an empty object
    // here and null in other tests; the function takes both.
    EXPECT_EQ(Call("GetPlayersCount", json::object(), first.Body["sessionTicket"]).Body["result"]["PlayerCount"], 2);
}

TEST_P(BackendServerTest, ASolveCountsOncePerPlayerAndLevel) {
    StartServer();
    std::string a = Login("a-1"), b = Login("b-2");
    // The default of -1 is no possible count, so a result without LevelInfo fails the comparison
    // instead of passing for zero solvers.
    auto solvers = [&](const std::string& ticket, int level, bool add) {
        Reply reply = Call("GetLevelInfo", LevelReport(level, add), ticket);
        EXPECT_EQ(reply.Status, 200) << reply.Body;
        return reply.Body["result"].value("LevelInfo", -1);
    };
    EXPECT_EQ(solvers(a, 5, true), 1);
    EXPECT_EQ(solvers(a, 5, true), 1) << "a retried report counts once";
    // Player b reads the 1 that a left behind. Had this question counted, the answer would already
    // be 2 and the next report would not raise it.
    EXPECT_EQ(solvers(b, 5, false), 1) << "asking does not count";
    EXPECT_EQ(solvers(b, 5, true), 2);
    EXPECT_EQ(solvers(b, 6, false), 0);
    // Levels 239 and 240 lie on either side of a slot border, in slots 0 and 1. Each starts its
    // own count at 1, so neighbours across the border are not mixed up.
    EXPECT_EQ(solvers(a, 239, true), 1);
    EXPECT_EQ(solvers(a, 240, true), 1);
    // Logging in is what makes a player count: neither a nor b called NewUserLogin.
    EXPECT_EQ(Call("GetPlayersCount", nullptr, a).Body["result"]["PlayerCount"], 2);
}

// Sixteen players send three reports each for level 7, 48 requests in all, and the count must end
// at 16. A lost update would leave it lower, and a retry counted twice would push it higher.
TEST_P(BackendServerTest, SimultaneousFirstReportsEachCountOnce) {
    StartServer();
    constexpr int players = 16;
    std::vector<std::string> tickets;
    for (int i = 0; i < players; ++i) tickets.push_back(Login("device-" + std::to_string(i)));
    std::vector<std::thread> threads;
    // The threads only add to this shared counter; the expectation on it is made on the main
    // thread after the joins.
    std::atomic<int> failures = 0;
    for (const std::string& ticket : tickets)
        threads.emplace_back([&, ticket] {
            // Each thread has a client of its own, so the requests can overlap instead of waiting
            // for one connection.
            httplib::Client client = PatientClient(_servers.front()->Port());
            httplib::Headers headers = {{"Authorization", "Bearer " + ticket}};
            for (int repeat = 0; repeat < 3; ++repeat) {
                auto answer = client.Post("/v1/functions/GetLevelInfo", headers, LevelReport(7, true).dump(), "application/json");
                if (!answer || answer->status != 200) ++failures;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    // Asked with addNumber false, so that reading the count cannot change it.
    EXPECT_EQ(Call("GetLevelInfo", LevelReport(7, false), tickets[0]).Body["result"]["LevelInfo"], players);
    EXPECT_EQ(Call("GetPlayersCount", nullptr, tickets[0]).Body["result"]["PlayerCount"], players);
}

// Several servers behind a proxy share one database and one ticket key: a ticket from one is good
// at the other, and a server with another key refuses it.
TEST_P(BackendServerTest, TicketsAreCheckedByEveryServerThatSharesTheKey) {
    std::filesystem::path keyFile = _folder / "ticket.key";
    // The stream is a temporary that closes at the end of this statement, so the whole key is on
    // disk before a server reads it.
    std::ofstream(keyFile) << "a shared secret of more than thirty-two bytes\n";
    std::string database = NewDatabase();
    BackendProcess& one = StartServer(database, {"--ticket-key-file", keyFile.string()});
    BackendProcess& two = StartServer(database, {"--ticket-key-file", keyFile.string()});
    // Uses the same database but is given no key file, so only the key can explain its 401 below.
    BackendProcess& stranger = StartServer(database);

    std::string ticket = Login("shared-1");
    std::string report = LevelReport(3, true).dump();
    // Both servers get the same report from the same player. The second still answers 1, because
    // the solve recorded through the first is found in the shared database.
    EXPECT_EQ(Post(two, "/v1/functions/GetLevelInfo", report, ticket).Status, 200);
    EXPECT_EQ(Post(one, "/v1/functions/GetLevelInfo", report, ticket).Body["result"]["LevelInfo"], 1);
    EXPECT_EQ(Post(stranger, "/v1/functions/GetLevelInfo", report, ticket).Status, 401);

    std::string forged = ticket;
    // A ticket begins with the player's id, so this names another player under the old signature.
    // The choice between two digits makes sure the character really changes: 1 becomes 9, and 9
    // becomes 8.
    forged[0] = forged[0] == '9' ? '8' : '9';
    for (const std::string& bad : {std::string(), std::string("garbage"), forged, ticket + "0"})
        EXPECT_EQ(Post(two, "/v1/functions/GetPlayersCount", "{}", bad).Status, 401) << bad;
    EXPECT_EQ(Post(two, "/v1/title-data", R"({"keys": ["a"]})", forged).Status, 401);
}

TEST_P(BackendServerTest, TitleDataIsSetFromTheCommandLine) {
    std::string database = NewDatabase();
    // Runs the server's own program as a command-line tool and returns its exit code, 0 when the
    // value was stored.
    auto set = [&](const std::string& key, const std::string& value) {
        return ChildProcess::Run({OTAGH_BACKEND_PATH, "title-data", "set", key, value, "--database", database},
                                 (_folder / "cli.log").string());
    };
    ASSERT_EQ(set("versionForceUpdate", "8"), 0);
    StartServer(database);
    // One new key and one overwritten key are stored while the server runs. A server that read
    // title data only at its start would answer 8 for versionForceUpdate and leave the other key
    // out.
    ASSERT_EQ(set("versionAvailbleUpdate", "1.4.9"), 0) << "while the server runs";
    ASSERT_EQ(set("versionForceUpdate", "9"), 0);

    std::string ticket = Login("reader-1");
    // The third key was not set, and the reply leaves it out rather than giving null or an empty
    // value.
    Reply reply = Post("/v1/title-data", {{"keys", {"versionForceUpdate", "versionAvailbleUpdate", "OskelAdsDeactive"}}}, ticket);
    ASSERT_EQ(reply.Status, 200) << reply.Body;
    EXPECT_EQ(reply.Body["data"], (json{{"versionForceUpdate", "9"}, {"versionAvailbleUpdate", "1.4.9"}}));
    EXPECT_NE(set("", "1"), 0);
}

// The parameter doubles as the test's name suffix, so a new dialect needs a name of letters,
// digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Dialects, BackendServerTest, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// What a request may hold does not depend on the database, so it is checked on SQLite alone.
class BackendRequestTest : public BackendFixture {};

TEST_P(BackendRequestTest, RefusesMalformedRequestsAndCountsNothing) {
    BackendProcess& server = StartServer();
    std::string ticket = Login("checker-1");
    std::string level = "/v1/functions/GetLevelInfo";
    struct Case {
        std::string Path, Body;
        int Status;
    };
    // Most cases spoil one thing in an otherwise good request. Level 1000000 comes with its
    // matching slot, 1000000 / 240 = 4166, so only its size can be refused. 18446744073709551615
    // is the largest unsigned 64-bit number and would turn into -1 if forced into a signed one.
    // The last body is a correct report apart from 17000 bytes of padding, hence 413 instead of
    // 400.
    const Case cases[] = {
        {level, R"({"slotIndex": 0, "levelIndex": "5", "addNumber": true})", 400},
        {level, R"({"slotIndex": 0, "levelIndex": 5.0, "addNumber": true})", 400},
        {level, R"({"slotIndex": 0, "levelIndex": -1, "addNumber": true})", 400},
        {level, R"({"slotIndex": 4166, "levelIndex": 1000000, "addNumber": true})", 400},
        {level, R"({"slotIndex": 0, "levelIndex": 18446744073709551615, "addNumber": true})", 400},
        {level, R"({"slotIndex": 1, "levelIndex": 239, "addNumber": true})", 400},
        {level, R"({"slotIndex": 0, "levelIndex": 240, "addNumber": true})", 400},
        {level, R"({"levelIndex": 5, "addNumber": true})", 400},
        {level, R"({"slotIndex": 0, "levelIndex": 5})", 400},
        {level, R"({"slotIndex": 0, "levelIndex": 5, "addNumber": 1})", 400},
        {level, R"([0, 5, true])", 400},
        {level, R"({"slotIndex": 0,)", 400},
        {"/v1/functions/DropAllPlayers", "{}", 404},
        {"/v1/functions/Get_Level", "{}", 404},
        {"/v1/login", R"({"titleId": "otagh", "customId": "", "createAccount": true})", 400},
        {"/v1/login", R"({"titleId": "otagh", "customId": ")" + std::string(129, 'x') + R"(", "createAccount": true})", 400},
        {"/v1/login", R"({"titleId": "otagh", "customId": "a\nb", "createAccount": true})", 400},
        {"/v1/login", R"({"titleId": "otagh", "customId": "a-1", "createAccount": "yes"})", 400},
        {"/v1/login", R"({"titleId": 7, "customId": "a-1", "createAccount": true})", 400},
        {"/v1/title-data", R"({"keys": []})", 400},
        {"/v1/title-data", R"({"keys": "versionForceUpdate"})", 400},
        {"/v1/title-data", R"({"keys": [1]})", 400},
        {level, R"({"slotIndex": 0, "levelIndex": 5, "addNumber": true, "pad": ")" + std::string(17000, 'x') + R"("})", 413},
    };
    for (const Case& c : cases) {
        // The ticket is valid in each request, so a refusal comes from the path or the body and
        // not from a failed ticket check.
        Reply reply = Post(server, c.Path, c.Body, ticket);
        EXPECT_EQ(reply.Status, c.Status) << c.Path << " " << c.Body.substr(0, 80);
        // Whatever the status, a refusal carries a JSON object with a text under "error", which a
        // client can rely on.
        EXPECT_TRUE(reply.Body.is_object() && reply.Body["error"].is_string()) << c.Body.substr(0, 80);
    }
    // Level 5 is the one most of the refused reports name, so a report that was counted before
    // being refused would show here. The single player likewise shows that no refused login left
    // an account behind.
    EXPECT_EQ(Call("GetLevelInfo", LevelReport(5, false), ticket).Body["result"]["LevelInfo"], 0);
    EXPECT_EQ(Call("GetPlayersCount", nullptr, ticket).Body["result"]["PlayerCount"], 1);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, BackendRequestTest, testing::Values("sqlite"), [](const auto& info) { return info.param; });

} // namespace
