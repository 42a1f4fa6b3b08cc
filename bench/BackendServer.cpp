// otagh-backend on loopback: reports a second with 16 in flight, each request a player's first report
// of a level (a solve is written) or a repeat of one (counted before), on SQLite and on PostgreSQL.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "support/BackendProcess.h"
#include "support/PostgresCluster.h"

namespace {

constexpr int InFlight = 16;
constexpr int RequestsPerClient = 64;  // per benchmark iteration

// One server per database kind for the whole run, with one logged-in player per client.
struct Backend {
    explicit Backend(bool postgres) {
        char pattern[] = "/tmp/otagh-bench-XXXXXX";
        folder = mkdtemp(pattern);
        std::string database = "sqlite:" + folder + "/backend.db";
        if (postgres) {
            // Like SQLite's synchronous=NORMAL: a crash may lose the newest commits, never corrupt.
            cluster = std::make_unique<PostgresCluster>("-c synchronous_commit=off");
            if (!cluster->Running()) return;
            database = cluster->Address();
        }
        server = std::make_unique<BackendProcess>(database, folder);
        for (int i = 0; i < InFlight && server->Port(); ++i) {
            httplib::Client client("127.0.0.1", server->Port());
            nlohmann::json login = {{"titleId", "otagh"}, {"customId", "bench-" + std::to_string(i)}, {"createAccount", true}};
            auto answer = client.Post("/v1/login", login.dump(), "application/json");
            if (!answer || answer->status != 200) return;
            tickets.push_back(nlohmann::json::parse(answer->body)["sessionTicket"]);
        }
    }
    ~Backend() {
        server.reset();
        cluster.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    bool Ready() const { return server && tickets.size() == InFlight; }

    std::string folder;
    std::unique_ptr<PostgresCluster> cluster;
    std::unique_ptr<BackendProcess> server;
    std::vector<std::string> tickets;
};

Backend& Get(bool postgres) {
    static Backend sqlite(false);
    if (!postgres) return sqlite;
    static Backend postgresql(true);
    return postgresql;
}

// first: every request a level this player has not reported yet; otherwise the same level again.
void Reports(benchmark::State& state, bool postgres, bool first) {
    Backend& backend = Get(postgres);
    if (!backend.Ready()) {
        state.SkipWithError(postgres ? "no PostgreSQL cluster or server" : "the server did not start");
        return;
    }
    static std::atomic<int> nextLevel = 0;
    std::atomic<int> failures = 0;
    for (auto _ : state) {
        std::vector<std::thread> clients;
        for (int c = 0; c < InFlight; ++c)
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", backend.server->Port());
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                httplib::Headers headers = {{"Authorization", "Bearer " + backend.tickets[c]}};
                for (int i = 0; i < RequestsPerClient; ++i) {
                    int level = first ? nextLevel++ % 1'000'000 : 7;
                    nlohmann::json report = {{"slotIndex", level / 240}, {"levelIndex", level}, {"addNumber", true}};
                    auto answer = client.Post("/v1/functions/GetLevelInfo", headers, report.dump(), "application/json");
                    if (!answer || answer->status != 200) ++failures;
                }
            });
        for (std::thread& client : clients) client.join();
    }
    if (failures > 0) state.SkipWithError("some requests failed");
    state.SetItemsProcessed(state.iterations() * InFlight * RequestsPerClient);
}

void BM_SqliteFirstReports(benchmark::State& state) { Reports(state, false, true); }
void BM_SqliteRepeats(benchmark::State& state) { Reports(state, false, false); }
void BM_PostgresFirstReports(benchmark::State& state) { Reports(state, true, true); }
void BM_PostgresRepeats(benchmark::State& state) { Reports(state, true, false); }

BENCHMARK(BM_SqliteFirstReports)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteRepeats)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresFirstReports)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostgresRepeats)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
