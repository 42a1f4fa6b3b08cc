#pragma once
// The game's side of our backend's HTTP interface (see backend/BackendServer.h): the three operations
// the backend helper needs, each answered exactly once on the main thread, later.
//   LoginWithCustomID   keeps the session ticket for the calls after it
//   GetTitleData        values by key; a key without a value is left out
//   ExecuteFunction     the function's result object and the messages it logged
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Http.h"

struct BackendSettings {
    std::string BaseAddress;  // "http://host:port"; empty means offline
    std::string TitleId = "otagh";
    std::string GameUpdateLink;
    float ConnectTimeoutSeconds = 5;
    float TotalTimeoutSeconds = 10;
};

// Why a call failed: the server's or the transfer's words, and the HTTP status (0 when none came).
struct BackendError {
    std::string Message;
    int Status = 0;
};

class BackendClient {
public:
    using OnError = std::function<void(const BackendError&)>;

    // Requests belong to owner and go with it.
    BackendClient(engine::Http& http, engine::Component& owner, BackendSettings settings);

    void LoginWithCustomID(const std::string& customId, bool createAccount, std::function<void(bool newlyCreated)> done,
                           OnError failed);
    void GetTitleData(const std::vector<std::string>& keys, std::function<void(const std::map<std::string, std::string>&)> done,
                      OnError failed);
    // parameter: an object, or null for none.
    void ExecuteFunction(const std::string& name, const nlohmann::json& parameter,
                         std::function<void(const nlohmann::json& result, const std::vector<std::string>& logs)> done,
                         OnError failed);

private:
    void Post(const std::string& path, const nlohmann::json& body, std::function<void(const nlohmann::json&)> done,
              OnError failed);

    engine::Http& _http;
    engine::Component& _owner;
    BackendSettings _settings;
    std::string _ticket;
};
