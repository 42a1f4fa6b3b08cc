#include "backend/BackendServer.h"

#include <chrono>
#include <cstdio>

#include <sys/socket.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "backend/GameFunctions.h"
#include "backend/RequestFields.h"

namespace backend {
namespace {

using nlohmann::json;

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void AnswerError(httplib::Response& response, int status, const std::string& message) {
    Answer(response, status, json{{"error", message}});
}

// Runs a handler, turning what it throws into the matching answer; the database's own words stay in
// the server's log, the player's client hears only that storage failed.
template <typename Handler>
httplib::Server::Handler Guarded(Handler handler) {
    return [handler](const httplib::Request& request, httplib::Response& response) {
        try {
            handler(request, response);
        } catch (const RequestError& error) {
            AnswerError(response, error.Status(), error.what());
        } catch (const DatabaseError& error) {
            std::fprintf(stderr, "otagh-backend: %s %s: %s\n", request.method.c_str(), request.path.c_str(), error.what());
            AnswerError(response, 503, "storage unavailable");
        }
    };
}

} // namespace

BackendServer::BackendServer(Store& store, const Tickets& tickets, ServerSettings settings)
    : _store(store), _tickets(tickets), _settings(std::move(settings)), _http(std::make_unique<httplib::Server>()) {
    int threads = _settings.Threads;
    _http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // Without it a small answer waits for the client's delayed acknowledgement.
    _http->set_tcp_nodelay(true);
    _http->set_payload_max_length(_settings.MaxBodyBytes);
    _http->set_keep_alive_max_count(1000);
    // A stop waits for idle kept-alive connections to time out, so the wait is kept short.
    _http->set_keep_alive_timeout(1);
    _http->set_read_timeout(5, 0);
    _http->set_write_timeout(5, 0);
    // SO_REUSEADDR only: the library's default also sets SO_REUSEPORT, which would let a second
    // server on the same port take half of this one's connections.
    _http->set_socket_options([this](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        _listenSocket = socket;
    });
    AddRoutes();
}

BackendServer::~BackendServer() = default;

int BackendServer::Bind(const std::string& host, int port) {
    int bound = port == 0 ? _http->bind_to_any_port(host) : _http->bind_to_port(host, port) ? port : -1;
    // The library listens with a backlog of 5: a burst of new connections overflows it, and the
    // system drops their first packets, which the clients send again only after a second.
    if (bound > 0 && _listenSocket >= 0) listen(_listenSocket, SOMAXCONN);
    return bound;
}

bool BackendServer::Listen() { return _http->listen_after_bind(); }

void BackendServer::Stop() { _http->stop(); }

void BackendServer::AddRoutes() {
    _http->Get("/v1/health", Guarded([this](const httplib::Request&, httplib::Response& response) {
        _store.Ping();
        Answer(response, 200, json{{"status", "ok"}});
    }));

    _http->Post("/v1/login", Guarded([this](const httplib::Request& request, httplib::Response& response) {
        json body = ParseBody(request.body);
        std::string titleId = StringField(body, "titleId", 64);
        std::string customId = StringField(body, "customId", 128);
        bool create = BoolField(body, "createAccount");
        if (titleId != _settings.TitleId) throw RequestError(404, "unknown title " + titleId);
        auto login = _store.Login(customId, create);
        if (!login) throw RequestError(404, "no player with that custom id");
        Answer(response, 200, json{{"sessionTicket", _tickets.Issue(login->PlayerId, NowSeconds())},
                                   {"playerId", std::to_string(login->PlayerId)},
                                   {"newlyCreated", login->NewlyCreated}});
    }));

    _http->Post("/v1/title-data", Guarded([this](const httplib::Request& request, httplib::Response& response) {
        SessionPlayer(request, _tickets, NowSeconds());
        std::vector<std::string> keys = KeysField(ParseBody(request.body));
        json data = json::object();
        for (auto& [key, value] : _store.TitleData(keys)) data[key] = value;
        Answer(response, 200, json{{"data", data}});
    }));

    _http->Post(R"(/v1/functions/([A-Za-z]+))", Guarded([this](const httplib::Request& request, httplib::Response& response) {
        std::int64_t player = SessionPlayer(request, _tickets, NowSeconds());
        FunctionAnswer answer = RunGameFunction(_store, player, request.matches[1], ParseBody(request.body, true));
        Answer(response, 200, json{{"result", answer.Result}, {"logs", answer.Logs}});
    }));

    // Answers the library makes itself (an unknown path, a body over the cap) speak JSON too.
    _http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        std::string reason = response.status == 404   ? "no such path"
                             : response.status == 413 ? "request body too large"
                                                      : "request refused (HTTP " + std::to_string(response.status) + ")";
        AnswerError(response, response.status, reason);
    });
    _http->set_exception_handler([](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
        std::fprintf(stderr, "otagh-backend: %s %s failed\n", request.method.c_str(), request.path.c_str());
        AnswerError(response, 500, "internal error");
    });
}

} // namespace backend
