/*
 * Gives a test its own temporary folder, databases and server processes, on PostgreSQL when the
 * parameter says so and on SQLite files otherwise. StartServer has to come before Login, Call and
 * the short Post, which talk to the first server started.
 */
#include "BackendFixture.h"

#include <libpq-fe.h>

void BackendFixture::SetUp() {
    char pattern[] = "/tmp/otagh-backend-test-XXXXXX";
    // mkdtemp writes the final name into pattern, which therefore has to be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    _folder = pattern;
    if (GetParam() == "postgresql") {
        if (PostgresCluster::ServerPrograms().empty())
            GTEST_SKIP() << "PostgreSQL's server programs (initdb, pg_ctl) are not installed under /usr/lib/postgresql";
        // Without fsync the cluster does not wait for the disk; its data need not outlive the
        // test.
        _cluster = std::make_unique<PostgresCluster>("-c fsync=off");
        ASSERT_TRUE(_cluster->Running()) << "the test's PostgreSQL cluster did not start:\n" << _cluster->Problem();
    }
}

void BackendFixture::TearDown() {
    // Servers stop before the cluster they are connected to, and the folder with the SQLite files
    // goes last.
    _servers.clear();
    _cluster.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

std::string BackendFixture::NewDatabase() {
    // The counter keeps names apart within a test: backend1, backend2.
    std::string name = "backend" + std::to_string(++_databases);
    if (!_cluster) return "sqlite:" + (_folder / (name + ".db")).string();
    PGconn* connection = PQconnectdb(_cluster->Address().c_str());
    PGresult* result = PQexec(connection, ("CREATE DATABASE " + name).c_str());
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    return _cluster->Address(name);
}

BackendProcess& BackendFixture::StartServer(const std::string& database, std::vector<std::string> extra) {
    _servers.push_back(std::make_unique<BackendProcess>(database.empty() ? NewDatabase() : database, _folder, std::move(extra)));
    EXPECT_NE(_servers.back()->Port(), 0) << _servers.back()->Log();
    // The reference survives later starts, because the vector moves only the pointers when it
    // grows.
    return *_servers.back();
}

httplib::Client PatientClient(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(60);
    client.set_read_timeout(60);
    client.set_write_timeout(60);
    return client;
}

Reply BackendFixture::Post(const BackendProcess& server, const std::string& path, const std::string& body, const std::string& ticket) {
    httplib::Client client = PatientClient(server.Port());
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
    auto answer = client.Post(path.c_str(), headers, body, "application/json");
    // No answer at all, such as a refused connection or a timeout, gives a default Reply.
    if (!answer) return {};
    // With false, a body that is not JSON becomes a discarded value instead of an exception.
    return {answer->status, nlohmann::json::parse(answer->body, nullptr, false)};
}

Reply BackendFixture::Post(const std::string& path, const nlohmann::json& body, const std::string& ticket) {
    return Post(*_servers.front(), path, body.dump(), ticket);
}

std::string BackendFixture::Login(const std::string& customId) {
    Reply reply = Post("/v1/login", {{"titleId", "otagh"}, {"customId", customId}, {"createAccount", true}});
    EXPECT_EQ(reply.Status, 200) << reply.Body;
    // An object without a ticket gives an empty string, for which Post sends no Authorization
    // header.
    return reply.Body.value("sessionTicket", "");
}

Reply BackendFixture::Call(const std::string& function, const nlohmann::json& parameter, const std::string& ticket) {
    return Post("/v1/functions/" + function, parameter, ticket);
}
