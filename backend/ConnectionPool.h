#pragma once
// Connections made on demand up to a limit and handed to one thread at a time.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace backend {

template <typename Connection>
class ConnectionPool {
public:
    ConnectionPool(int limit, std::function<std::unique_ptr<Connection>()> connect)
        : _limit(limit), _connect(std::move(connect)) {}

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection) : _pool(pool), _connection(std::move(connection)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { _pool.Return(std::move(_connection)); }
        Connection& operator*() { return *_connection; }
        Connection* operator->() { return _connection.get(); }
        // A connection found broken is dropped instead of going back to the pool.
        void Discard() { _connection.reset(); }

    private:
        ConnectionPool& _pool;
        std::unique_ptr<Connection> _connection;
    };

    // Blocks while every connection is in use. Throws what connect throws.
    Lease Acquire() {
        std::unique_lock lock(_mutex);
        _available.wait(lock, [this] { return !_idle.empty() || _made < _limit; });
        if (!_idle.empty()) {
            auto connection = std::move(_idle.back());
            _idle.pop_back();
            return Lease(*this, std::move(connection));
        }
        ++_made;
        lock.unlock();
        try {
            return Lease(*this, _connect());
        } catch (...) {
            Return(nullptr);
            throw;
        }
    }

private:
    void Return(std::unique_ptr<Connection> connection) {
        {
            std::lock_guard lock(_mutex);
            if (connection) _idle.push_back(std::move(connection));
            else --_made;
        }
        _available.notify_one();
    }

    int _limit;
    std::function<std::unique_ptr<Connection>()> _connect;
    std::mutex _mutex;
    std::condition_variable _available;
    std::vector<std::unique_ptr<Connection>> _idle;
    int _made = 0;
};

} // namespace backend
