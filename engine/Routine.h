#pragma once
// Routines: work spread over frames, written as C++20 coroutines.
//
//   engine::Routine Blink() {
//       co_await engine::WaitSeconds{0.5f};   // seconds of game time
//       co_await engine::NextFrame{};
//       co_await engine::WaitUntil{[this] { return _ready; }};
//       co_await Other();                     // runs another routine to its end first
//   }
//   RoutineHandle h = StartRoutine(Blink());  // on a component; runs at once up to its first wait
//   StopRoutine(h);
//
// A routine belongs to the component that started it and is stopped when that component is disabled
// or destroyed. Waiting routines are resumed in the frame's routine step, after the updates.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the innermost running coroutine waits for.
    struct Wait {
        enum class Kind { None, Seconds, NextFrame, Until } What = Kind::None;
        double ResumeAt = 0;              // for Seconds: the world time to resume at
        std::uint64_t AfterFrame = 0;     // for NextFrame: resume in a later frame than this one
        std::function<bool()> Condition;  // for Until
    };

    struct promise_type {
        Wait Waiting;
        Handle Child;   // a routine this one awaits; it runs first
        Handle Parent;  // set on a child: who to resume when it ends

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives the coroutine up to whoever runs it (the scheduler, or a parent awaiting it).
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a child: the parent resumes after the child ends.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

struct WaitSeconds {
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> Condition;
    bool await_ready() const { return Condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Names a started routine; zero means none. Stays valid (and harmless) after the routine ended.
struct RoutineHandle {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

} // namespace engine
