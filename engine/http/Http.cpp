/*
 * Runs HTTP requests through curl's multi interface without blocking a frame. Send only prepares a
 * transfer and queues it; Step, run in each frame's input phase, moves all transfers on, collects
 * the finished ones and then calls their callbacks. _transfers owns each Transfer while curl holds
 * plain pointers into it, so a Transfer must stay at one address until Remove has detached it. A
 * request whose owner has gone ends without its callback.
 */
#include "engine/Http.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

// Everything curl refers to during a request, kept on the heap so that its address survives
// changes to the map.
struct Http::Transfer {
    HttpRequestId Id = 0;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    std::string RequestBody;
    Ref<Component> Owner;
    std::function<void(const HttpAnswer&)> Done;
    std::string Answer;
    std::size_t MaxBytes = 0;
    bool TooLarge = false;
    // Stays empty when curl has no details; Step then uses curl's general text for the result
    // code.
    char ErrorText[CURL_ERROR_SIZE] = {};
};

// Curl calls this for each piece of the body as it arrives, with the Transfer as user.
std::size_t Http::Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Http::Transfer*>(user);
    std::size_t bytes = size * count;
    // Checked before appending, so Answer never grows past the limit: with 90 of 100 bytes held, a
    // piece of 20 is refused whole. TooLarge lets Step tell this stop from other write errors.
    if (transfer.Answer.size() + bytes > transfer.MaxBytes) {
        transfer.TooLarge = true;
        return 0;  // makes curl stop this transfer
    }
    transfer.Answer.append(data, bytes);
    return bytes;
}

namespace {

// Zero or less becomes 0, which curl takes as its default for connecting and as no limit for the
// total time; 2.5 becomes 2500.
long Milliseconds(float seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000.0f) : 0; }

} // namespace

Http::Http(World& world, HttpSettings settings) : _world(world), _settings(settings) {
    // Curl's global setup belongs to the process, so all Http instances share one call.
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
    _step = _world.AddFrameStep(FramePhase::Input, [this](float) { Step(); });
}

Http::~Http() {
    // The step captures this and goes first. Then the easy handles must leave the multi handle
    // before it is cleaned up; callbacks still pending are not called.
    _world.RemoveFrameStep(_step);
    while (!_transfers.empty()) Remove(*_transfers.begin()->second);
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

Http* Http::Current() { return World::Exists() ? World::Current().FindModule<Http>() : nullptr; }

// No traffic happens here, so done cannot run before Send has returned the id. It runs at most
// once, from a later Step.
HttpRequestId Http::Send(HttpRequest request, Component& owner, std::function<void(const HttpAnswer&)> done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->Id = _nextId++;
    transfer->Owner = owner;
    transfer->Done = std::move(done);
    transfer->MaxBytes = _settings.MaxAnswerBytes;
    transfer->RequestBody = std::move(request.Body);
    CURL* easy = transfer->Easy = curl_easy_init();
    // Curl copies this string, so it need not outlive the request.
    curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; it ends as an error such as "HTTP 302".
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.ConnectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.TotalTimeoutSeconds));
    // Refuses an answer whose announced length is too large before its body is read; Receive
    // catches those that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_settings.MaxAnswerBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->ErrorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (request.Method == "POST") {
        // Setting this turns the request into a POST; otherwise curl's default, GET, stands. Curl
        // does not copy the body, hence RequestBody in the Transfer. The explicit size allows zero
        // bytes inside it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->RequestBody.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->RequestBody.size()));
    }
    // Curl reads the list during the transfer, so it is freed only in Remove.
    for (const std::string& header : request.Headers) transfer->Headers = curl_slist_append(transfer->Headers, header.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->Headers);
    curl_multi_add_handle(static_cast<CURLM*>(_multi), easy);
    HttpRequestId id = transfer->Id;
    _transfers.emplace(id, std::move(transfer));
    return id;
}

HttpRequestId Http::SendJson(HttpRequest request, Component& owner, std::function<void(const JsonAnswer&)> done) {
    request.Headers.push_back("Content-Type: application/json");
    request.Headers.push_back("Accept: application/json");
    return Send(std::move(request), owner, [done = std::move(done)](const HttpAnswer& http) {
        JsonAnswer answer;
        answer.Status = http.Status;
        answer.Error = http.Error;
        // Without exceptions, text that cannot be parsed gives a discarded value, which is not an
        // object and so takes the same path as a wrong type.
        nlohmann::json body = nlohmann::json::parse(http.Body, nullptr, /*allow_exceptions=*/false);
        // A successful answer of [1] keeps its status but becomes an error. A failed one carrying
        // {"error": "busy"} reports "busy" in place of the general HTTP text.
        if (http.Ok() && !body.is_object()) answer.Error = "the answer is not a JSON object";
        else if (http.Ok()) answer.Body = std::move(body);
        else if (body.is_object() && body.contains("error") && body["error"].is_string()) answer.Error = body["error"];
        if (done) done(answer);
    });
}

// An id that is unknown or already finished does nothing. The callback of a cancelled request is
// not called.
void Http::Cancel(HttpRequestId id) {
    auto found = _transfers.find(id);
    if (found != _transfers.end()) Remove(*found->second);
}

void Http::Remove(Transfer& transfer) {
    // The order matters: the easy handle leaves the multi handle before its cleanup, and the
    // headers it refers to go after it. Erasing destroys the Transfer, so the caller's reference
    // is dead on return.
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), transfer.Easy);
    curl_easy_cleanup(transfer.Easy);
    curl_slist_free_all(transfer.Headers);
    _transfers.erase(transfer.Id);
}

void Http::Step() {
    // Requests whose owner has gone are dropped before they cost another frame.
    for (auto it = _transfers.begin(); it != _transfers.end();) {
        // The iterator moves on first, because Remove erases the entry it pointed to.
        Transfer& transfer = *(it++)->second;
        if (!transfer.Owner) Remove(transfer);
    }
    if (_transfers.empty()) return;
    auto* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    // Does what is possible without waiting, and returns.
    curl_multi_perform(multi, &running);

    // Collected first and called after, so a callback may send or cancel requests freely.
    std::vector<std::pair<HttpRequestId, HttpAnswer>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        // The pointer stored by Send leads from curl's handle back to the Transfer.
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        HttpAnswer answer;
        long status = 0;
        curl_easy_getinfo(transfer->Easy, CURLINFO_RESPONSE_CODE, &status);
        answer.Status = static_cast<int>(status);
        CURLcode result = message->data.result;
        // Tested first, since curl reports a stop made by Receive as a mere write error.
        if (transfer->TooLarge || result == CURLE_FILESIZE_EXCEEDED)
            answer.Error = "the answer is larger than " + std::to_string(_settings.MaxAnswerBytes) + " bytes";
        else if (result != CURLE_OK)
            answer.Error = transfer->ErrorText[0] ? transfer->ErrorText : curl_easy_strerror(result);
        else if (status < 200 || status > 299)
            answer.Error = "HTTP " + std::to_string(status);
        // A status may have arrived before the transfer broke off, so 200 followed by a timeout is
        // reported as 0.
        if (result != CURLE_OK) answer.Status = 0;
        answer.Body = std::move(transfer->Answer);
        // The Transfer itself stays in the map, so an earlier callback can still cancel it by id.
        finished.emplace_back(transfer->Id, std::move(answer));
    }
    for (auto& [id, answer] : finished) {
        auto found = _transfers.find(id);
        if (found == _transfers.end()) continue;  // cancelled by an earlier callback
        // The callback and the owner's state are taken out before Remove destroys them. The owner
        // is tested again here because an earlier callback may have ended it.
        auto done = std::move(found->second->Done);
        bool ownerAlive = static_cast<bool>(found->second->Owner);
        Remove(*found->second);
        if (ownerAlive && done) done(answer);
    }
}

} // namespace engine
