#pragma once
// A multicast callback list. Add returns an id to Remove by; handlers may add or remove handlers
// (themselves included) while the event is being raised: a handler removed during a raise that
// has not been called yet is not called, and one added during a raise waits for the next.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        int id = _nextId++;
        _handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    void Remove(int id) {
        std::erase_if(_handlers, [id](const Entry& e) { return e.Id == id; });
    }

    void Clear() { _handlers.clear(); }
    bool IsEmpty() const { return _handlers.empty(); }
    std::size_t Count() const { return _handlers.size(); }

    void Raise(Args... args) {
        auto snapshot = _handlers;
        for (const Entry& entry : snapshot) {
            if (!Contains(entry.Id)) continue;
            (*entry.Call)(args...);
        }
    }

private:
    struct Entry {
        int Id;
        std::shared_ptr<Handler> Call;  // shared so a running handler survives its own removal
    };

    bool Contains(int id) const {
        for (const Entry& e : _handlers)
            if (e.Id == id) return true;
        return false;
    }

    std::vector<Entry> _handlers;
    int _nextId = 1;
};

} // namespace engine
