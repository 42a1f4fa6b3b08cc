#pragma once
// The game's backend over HTTP, one JSON object in and out:
//   POST /v1/login               {"titleId", "customId", "createAccount"} -> {"sessionTicket", "playerId", "newlyCreated"}
//   POST /v1/title-data          {"keys": [...]} -> {"data": {key: value}}
//   POST /v1/functions/<Name>    the function's parameter object -> {"result": {...}, "logs": [{"message"}]}
//                                NewUserLogin, GetPlayersCount, GetLevelInfo
//   GET  /v1/health              {"status": "ok"} while the database answers
// Everything but login and health wants "Authorization: Bearer <sessionTicket>". An error is a
// non-2xx answer {"error": message}.
#include <cstddef>
#include <memory>
#include <string>

#include "backend/Store.h"
#include "backend/Tickets.h"

namespace httplib {
class Server;
}

namespace backend {

struct ServerSettings {
    std::string TitleId = "otagh";
    // Each open connection holds a thread while it is kept alive.
    int Threads = 32;
    std::size_t MaxBodyBytes = 16 * 1024;
};

class BackendServer {
public:
    BackendServer(Store& store, const Tickets& tickets, ServerSettings settings);
    ~BackendServer();

    // The port bound (the given one, or the one the system chose for 0), or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop; false when it could not.
    bool Listen();
    // Safe from any thread.
    void Stop();

private:
    void AddRoutes();

    Store& _store;
    const Tickets& _tickets;
    ServerSettings _settings;
    std::unique_ptr<httplib::Server> _http;
    int _listenSocket = -1;
};

} // namespace backend
