/*
 * Manages ownership of coroutine frames and records what a suspended routine waits for. Nothing
 * here resumes a routine: the awaiters only fill in the promise, and World::Advance reads it
 * later, following the Child links down to the innermost routine.
 */
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Nothing is thrown to the engine: the routine ends here and the rest of the game goes on.
    Log::Error("A routine ended with an exception");
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// Release takes the frame away from this Routine, whose destructor would otherwise destroy a child
// that is still to run. From here on the frame is reached only through the parent's Child link.
void Routine::await_suspend(Handle parent) noexcept {
    Handle child = Release();
    child.promise().Parent = parent;
    parent.promise().Child = child;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& wait = h.promise().Waiting;
    wait.What = Routine::Wait::Kind::Seconds;
    // Awaiting 2 seconds at time 10 gives ResumeAt 12.
    wait.ResumeAt = World::Current().Time().TimeSinceStart + Seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& wait = h.promise().Waiting;
    wait.What = Routine::Wait::Kind::NextFrame;
    // Awaited in frame 7, this becomes ready once FrameCount reaches 8, not later in the same
    // frame.
    wait.AfterFrame = World::Current().Time().FrameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& wait = h.promise().Waiting;
    wait.What = Routine::Wait::Kind::Until;
    wait.Condition = Condition;
}

} // namespace engine
