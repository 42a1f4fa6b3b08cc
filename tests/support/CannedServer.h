#pragma once
// A tiny HTTP server inside the test process, on a loopback port the system picks, that answers as
// the test says: for faults the real backend never makes (a stall, a broken body, a wrong number).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

// Holds a handler's answer back until the test opens it: a stall that lasts until the client has given
// up, however slow the machine, instead of a sleep that a busy machine may outlast. Thirty seconds at
// most, so a test that fails before opening it still ends.
class Gate {
public:
    void Wait() {
        std::unique_lock lock(_mutex);
        _opened.wait_for(lock, std::chrono::seconds(30), [this] { return _open; });
    }
    void Open() {
        {
            std::lock_guard lock(_mutex);
            _open = true;
        }
        _opened.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _opened;
    bool _open = false;
};

class CannedServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Every method and path goes to handler. With a certificate and key it speaks HTTPS.
    explicit CannedServer(Handler handler, const std::string& certificate = "", const std::string& key = "")
        : _handler(std::move(handler)) {
        if (certificate.empty()) _server = std::make_unique<httplib::Server>();
        else _server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
        auto record = [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(_mutex);
                _received.push_back(request);
            }
            _handler(request, response);
        };
        _server->Get(".*", record);
        _server->Post(".*", record);
        _server->set_tcp_nodelay(true);
        // One request a connection: a kept-alive one would hold the stop back for seconds. (A keep-alive
        // timeout of 0 instead would drop a request whose bytes had not arrived when it was polled.)
        _server->set_keep_alive_max_count(1);
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // A stop before the loop runs would be missed, and the loop would never end.
        while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CannedServer() {
        _server->stop();
        _thread.join();
    }
    CannedServer(const CannedServer&) = delete;
    CannedServer& operator=(const CannedServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    std::vector<httplib::Request> Received() const {
        std::lock_guard lock(_mutex);
        return _received;
    }

private:
    Handler _handler;
    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<httplib::Request> _received;
};
