/*
 * Links a component to its owner and world. Its own flag and the owner's activity together decide
 * whether it is active, while routines and timers are passed to the world with the component as
 * their owner. Messages are matched by name against handlers kept here.
 */
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

World& Component::GetWorld() const { return _owner->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is stored even when no life call follows, so IsActiveAndEnabled can combine it with
    // the owner's activity later.
    if (_inConstruction || !_owner->ActiveInHierarchy()) return;
    if (enabled) GetWorld().Activate(*this);
    else GetWorld().Deactivate(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _owner->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return GetWorld().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { GetWorld().StopRoutine(handle); }
void Component::StopAllRoutines() { GetWorld().StopRoutinesOf(*this); }

std::uint64_t Component::Invoke(float seconds, std::function<void()> action) {
    return GetWorld().AddTimer(*this, seconds, std::move(action));
}
void Component::CancelInvoke(std::uint64_t id) { GetWorld().CancelTimer(id); }
void Component::CancelAllInvokes() { GetWorld().CancelTimersOf(*this); }

void Component::AddMessageHandler(std::string name, std::function<void()> handler) {
    _messageHandlers.emplace_back(std::move(name), std::move(handler));
}

// The first handler of that name wins; a later duplicate is not run.
bool Component::HandleMessage(std::string_view name) {
    for (auto& [handlerName, handler] : _messageHandlers) {
        if (handlerName == name) {
            // A copy: the handler may destroy this component's handler list by adding handlers.
            auto call = handler;
            call();
            return true;
        }
    }
    return false;
}

} // namespace engine
