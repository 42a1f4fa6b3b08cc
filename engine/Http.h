#pragma once
// HTTP requests over one libcurl multi handle that the frame drives: no thread of ours, no lock,
// and every answer is delivered on the main thread at the frame's Input step, in the order the
// transfers finished.
//
//   Http(world, settings)        the module; registers its FramePhase::Input step
//   Http::Current()              the world's HTTP module, or null (offline)
//   Send(request, owner, done)   one request; done gets exactly one HttpAnswer, never during Send
//   SendJson(request, owner, done)  the same, the answer's body read as a JSON object
//   Cancel(id)                   drops a request; its callback is never called
//   Pending()                    requests not answered yet
//
// A request belongs to a component: when the owner is destroyed, the request is cancelled.
// Only http and https are spoken; https verifies the peer against the system's certificates.
// Redirects are not followed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/World.h"

namespace engine {

struct HttpSettings {
    // Bigger answers are cut off and reported as an error.
    std::size_t MaxAnswerBytes = 1024 * 1024;
};

struct HttpRequest {
    std::string Url;
    std::string Method = "POST";        // "GET" or "POST"
    std::vector<std::string> Headers;   // "Name: value"
    std::string Body;                   // sent with POST
    float ConnectTimeoutSeconds = 5;
    float TotalTimeoutSeconds = 10;
};

struct HttpAnswer {
    int Status = 0;      // the HTTP status; 0 when no answer came
    std::string Body;
    // Empty for a 2xx answer; else why not: the transfer's failure, or "HTTP <status>".
    std::string Error;
    bool Ok() const { return Error.empty(); }
};

struct JsonAnswer {
    int Status = 0;
    nlohmann::json Body;  // an object when Ok
    // Empty when Ok; for a non-2xx answer the server's own message (the body's "error" text) when it
    // sent one.
    std::string Error;
    bool Ok() const { return Error.empty(); }
};

using HttpRequestId = std::uint64_t;

class Http : public Module {
public:
    Http(World& world, HttpSettings settings = {});
    ~Http() override;
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;
    static Http* Current();

    HttpRequestId Send(HttpRequest request, Component& owner, std::function<void(const HttpAnswer&)> done);
    // Adds "Content-Type: application/json" and "Accept: application/json".
    HttpRequestId SendJson(HttpRequest request, Component& owner, std::function<void(const JsonAnswer&)> done);
    void Cancel(HttpRequestId id);
    std::size_t Pending() const { return _transfers.size(); }

private:
    struct Transfer;
    // libcurl's write callback.
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* transfer);
    void Step();
    void Remove(Transfer& transfer);

    World& _world;
    HttpSettings _settings;
    int _step = 0;
    void* _multi = nullptr;  // CURLM
    std::map<HttpRequestId, std::unique_ptr<Transfer>> _transfers;
    HttpRequestId _nextId = 1;
};

} // namespace engine
