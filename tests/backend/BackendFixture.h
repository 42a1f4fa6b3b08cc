#pragma once
// One otagh-backend process per test, on SQLite or on a private PostgreSQL cluster, and a small
// HTTP client to speak to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "support/BackendProcess.h"
#include "support/PostgresCluster.h"

struct Reply {
    int Status = 0;
    nlohmann::json Body;
};

// A client on the server's port that waits as long as a busy machine needs (httplib gives up after five
// seconds): these tests check answers, not speed.
httplib::Client PatientClient(int port);

class BackendFixture : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh database of this test's dialect; a second call gives another one.
    std::string NewDatabase();
    // Starts a server on the database (NewDatabase() when empty).
    BackendProcess& StartServer(const std::string& database = "", std::vector<std::string> extra = {});

    Reply Post(const BackendProcess& server, const std::string& path, const std::string& body, const std::string& ticket = "");
    Reply Post(const std::string& path, const nlohmann::json& body, const std::string& ticket = "");
    // Logs customId in (creating it) and returns the ticket.
    std::string Login(const std::string& customId);
    Reply Call(const std::string& function, const nlohmann::json& parameter, const std::string& ticket);

    std::filesystem::path _folder;
    std::unique_ptr<PostgresCluster> _cluster;
    std::vector<std::unique_ptr<BackendProcess>> _servers;
    int _databases = 0;
};
