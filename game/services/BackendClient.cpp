/*
 * Sends JSON requests to the backend and turns the answers into typed callbacks. The three public
 * calls go through Post, which adds the address, the timeouts and the session ticket, then check
 * the shape of the answer and call either done or failed. LoginWithCustomID stores the ticket that
 * later requests carry, so it has to finish before any call that needs a session.
 */
#include "services/BackendClient.h"

using nlohmann::json;

// Trailing slashes are cut from the base address because each path begins with one; otherwise the
// joined URL would have two in a row.
BackendClient::BackendClient(engine::Http& http, engine::Component& owner, BackendSettings settings)
    : _http(http), _owner(owner), _settings(std::move(settings)) {
    while (!_settings.BaseAddress.empty() && _settings.BaseAddress.back() == '/') _settings.BaseAddress.pop_back();
}

void BackendClient::Post(const std::string& path, const json& body, std::function<void(const json&)> done, OnError failed) {
    engine::HttpRequest request;
    request.Url = _settings.BaseAddress + path;
    // The player's name and the like are kept as typed: bytes that are not UTF-8 go out as U+FFFD.
    request.Body = body.dump(-1, ' ', false, json::error_handler_t::replace);
    request.ConnectTimeoutSeconds = _settings.ConnectTimeoutSeconds;
    request.TotalTimeoutSeconds = _settings.TotalTimeoutSeconds;
    // Before the first login there is no ticket and the header is left out. A repeated login still
    // sends the old one.
    if (!_ticket.empty()) request.Headers.push_back("Authorization: Bearer " + _ticket);
    // The callbacks are moved into the handler, as the answer may come after Post has returned.
    // Either may be empty, so each is tested before it is called.
    _http.SendJson(std::move(request), _owner, [done = std::move(done), failed = std::move(failed)](const engine::JsonAnswer& answer) {
        if (!answer.Ok()) {
            if (failed) failed({answer.Error, answer.Status});
        } else if (done) {
            done(answer.Body);
        }
    });
}

void BackendClient::LoginWithCustomID(const std::string& customId, bool createAccount, std::function<void(bool)> done,
                                      OnError failed) {
    json body = {{"titleId", _settings.TitleId}, {"customId", customId}, {"createAccount", createAccount}};
    // The handler writes to this client, so the client must still exist when the answer comes.
    Post("/v1/login", body, [this, done, failed](const json& answer) {
        auto ticket = answer.find("sessionTicket");
        auto created = answer.find("newlyCreated");
        if (ticket == answer.end() || !ticket->is_string() || created == answer.end() || !created->is_boolean()) {
            // An accepted answer of the wrong shape is reported as a failure with status 200,
            // unlike the failures from Post, which pass on the answer's own status.
            if (failed) failed({"the login answer lacks sessionTicket or newlyCreated", 200});
            return;
        }
        // Stored before done runs, so requests made from within done already carry the ticket.
        _ticket = ticket->get<std::string>();
        if (done) done(created->get<bool>());
    }, failed);
}

void BackendClient::GetTitleData(const std::vector<std::string>& keys,
                                 std::function<void(const std::map<std::string, std::string>&)> done, OnError failed) {
    Post("/v1/title-data", {{"keys", keys}}, [done, failed](const json& answer) {
        auto data = answer.find("data");
        if (data == answer.end() || !data->is_object()) {
            if (failed) failed({"the title data answer lacks data", 200});
            return;
        }
        // Values that are not strings are skipped, so a requested key may be missing from the map
        // and the caller must check for it.
        std::map<std::string, std::string> values;
        for (auto& [key, value] : data->items())
            if (value.is_string()) values[key] = value.get<std::string>();
        if (done) done(values);
    }, failed);
}

void BackendClient::ExecuteFunction(const std::string& name, const json& parameter,
                                    std::function<void(const json&, const std::vector<std::string>&)> done, OnError failed) {
    // A null parameter is sent as an empty object, so the body is never a bare null.
    Post("/v1/functions/" + name, parameter.is_null() ? json::object() : parameter, [done, failed](const json& answer) {
        auto result = answer.find("result");
        if (result == answer.end() || !result->is_object()) {
            if (failed) failed({"the function's answer lacks its result", 200});
            return;
        }
        // Logs are optional: without them the list is empty, and entries lacking a text message
        // are skipped. Only a missing result makes the call fail.
        std::vector<std::string> logs;
        if (auto list = answer.find("logs"); list != answer.end() && list->is_array())
            for (const json& entry : *list)
                if (entry.is_object() && entry.contains("message") && entry["message"].is_string())
                    logs.push_back(entry["message"].get<std::string>());
        if (done) done(*result, logs);
    }, failed);
}
