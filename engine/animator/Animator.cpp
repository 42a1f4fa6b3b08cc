/*
 * Runs keyframed state machines on game objects, once a frame. AnimatorSystem registers a frame
 * step with the world and walks its animators; an active one takes at most one transition,
 * advances its clock, fires the events and on/off switches it has passed, then writes its alpha,
 * scale and offset tracks. A controller has to pass validation in SetController first, and without
 * one a step does nothing. State changes go through Enter, which bumps a counter so that a step in
 * progress notices when a handler has moved the machine. Offsets are added to wherever an object
 * stands and taken back later, so other code may move it too.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Ui.h"

namespace engine {
namespace {

// Maps linear progress 0..1 to eased progress with cubic curves that keep both ends fixed. At t =
// 0.5, In gives 0.125 and Out gives 0.875. InOut joins two half-size cubics at 0.5: t = 0.25 gives
// 0.0625 and t = 0.75 gives 0.9375.
float Eased(AnimationEase ease, float t) {
    switch (ease) {
    case AnimationEase::Linear: return t;
    case AnimationEase::In: return t * t * t;
    case AnimationEase::Out: {
        float u = 1 - t;
        return 1 - u * u * u;
    }
    case AnimationEase::InOut: {
        if (t < 0.5f) return 4 * t * t * t;
        float u = -2 * t + 2;
        return 1 - u * u * u / 2;
    }
    }
    return t;
}

// Holds the first value before the first key and the last value after the last one. The track
// needs at least one key and ascending times, which Validate checks. Two keys may share a time to
// make a jump: with keys at 0, 1, 1 and 2, time 1 still gives the first of the pair, and any later
// time blends on from the second.
Vec3 Evaluate(const AnimationTrack& track, float time) {
    const auto& keys = track.Keys;
    if (time <= keys.front().Time) return keys.front().Value;
    for (std::size_t k = 1; k < keys.size(); ++k) {
        if (time > keys[k].Time) continue;
        const Keyframe& a = keys[k - 1];
        const Keyframe& b = keys[k];
        float span = b.Time - a.Time;
        // The ease belongs to the key a segment starts from, so the last key's ease has no effect.
        float t = span > 0 ? Eased(a.Ease, (time - a.Time) / span) : 1;
        return a.Value + (b.Value - a.Value) * t;
    }
    return keys.back().Value;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

} // namespace

// Multiplies the clamped alphas from the object up to its root, so a group of 0.5 inside another
// of 0.5 gives 0.25. Objects without a group count as 1.
float HierarchyAlpha(const GameObject& object) {
    float alpha = 1;
    for (const GameObject* o = &object; o; o = o->Parent())
        if (auto* group = o->GetComponent<AlphaGroup>()) alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
    return alpha;
}

// ---- set-up

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Done first, while the record of the old controller's offsets still stands, so objects go
    // back to their own places even if the new controller is null or refused.
    TakeBackOffsets();
    _controller = nullptr;
    _states.clear();
    _anyStateTransitions.clear();
    _state = -1;
    if (!controller) return;
    // The code below uses StateIndex results as vector indices without a check, which holds only
    // because validation proved that the names exist. A refused controller leaves the animator
    // with none.
    if (std::string error = controller->Validate(); !error.empty()) {
        Log::Error(error + " (on " + Owner().Path() + ")");
        return;
    }
    _controller = std::move(controller);
    const AnimatorController& c = *_controller;
    _states.resize(c.States.size());
    for (std::size_t s = 0; s < c.States.size(); ++s) {
        // Events and Active keys share one list in time order, so Fire can walk both together. The
        // entries point into the controller, which _controller keeps alive.
        std::vector<Action>& actions = _states[s].Actions;
        for (auto& event : c.States[s].Events) actions.push_back({event.Time, nullptr, nullptr, &event});
        for (auto& track : c.States[s].Tracks)
            if (track.Property == TrackProperty::Active)
                for (auto& key : track.Keys) actions.push_back({key.Time, &track, &key, nullptr});
        // Stable, so at equal times events run before switches, having been pushed first, and
        // otherwise the controller's order is kept.
        std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) { return a.Time < b.Time; });
    }
    for (std::size_t t = 0; t < c.Transitions.size(); ++t) {
        // Pushed in the controller's order, which thereby becomes the priority TryTransition
        // follows.
        if (c.Transitions[t].From.empty()) _anyStateTransitions.push_back(int(t));
        else _states[StateIndex(c.Transitions[t].From)].Transitions.push_back(int(t));
    }
    Reset();
}

// Puts the parameters back to their defaults and enters the default state, or the first state when
// none is named. _values runs parallel to the controller's Parameters, so one index serves both.
void Animator::Reset() {
    if (!_controller) return;
    _values.clear();
    for (auto& p : _controller->Parameters) _values.push_back(p.Default);
    const std::string& start = _controller->DefaultState;
    Enter(start.empty() ? 0 : StateIndex(start));
}

void Animator::Awake() { AnimatorSystem::Of(GetWorld())._animators.push_back(this); }

void Animator::OnDisable() {
    // Only offsets are undone; scale and alpha keep the values last written. The Reset after it
    // means that an animator enabled again starts over from its default state and parameters.
    TakeBackOffsets();
    Reset();
}

void Animator::OnDestroy() {
    // FindModule rather than Of, which would add a new system to the world just to leave it.
    auto* system = GetWorld().FindModule<AnimatorSystem>();
    if (!system) return;
    // A step walking the list drops the empty place when it is done.
    if (system->_stepping) std::replace(system->_animators.begin(), system->_animators.end(), this, static_cast<Animator*>(nullptr));
    else std::erase(system->_animators, this);
}

// ---- parameters

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
    // Gives the parameter's index into _values, or -1 after a warning when there is no controller,
    // no such name, or another type under that name. The setters then do nothing and the getters
    // return false or 0. Types must match exactly, so SetBool does not reach a trigger.
    if (_controller) {
        const auto& params = _controller->Parameters;
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (params[i].Name != name) continue;
            if (params[i].Type == type) return int(i);
            Log::Warning("Animator on " + Owner().Path() + ": parameter \"" + std::string(name) + "\" is a " +
                         TypeName(params[i].Type) + ", not a " + TypeName(type));
            return -1;
        }
    }
    Log::Warning("Animator on " + Owner().Path() + ": no parameter \"" + std::string(name) + "\"");
    return -1;
}

// Flags are stored as 1 or 0 beside the numbers, so that Holds can test every type through one
// array.
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Bool); i >= 0) _values[i] = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && _values[i] != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Int); i >= 0) _values[i] = value;
}
int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Int);
    return i >= 0 ? int(_values[i]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Float); i >= 0) _values[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? float(_values[i]) : 0.0f;
}
// The trigger stays set over any number of steps until a transition that tests it is taken, or
// until ResetTrigger or Reset clears it.
void Animator::SetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) _values[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) _values[i] = 0;
}

// ---- states

int Animator::StateIndex(std::string_view name) const {
    if (!_controller) return -1;
    const auto& states = _controller->States;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].Name == name) return int(i);
    return -1;
}

const AnimatorState* Animator::State() const { return _state >= 0 ? &_controller->States[_state] : nullptr; }

// Restarts the state even if it is already playing. An unknown name leaves the current state
// running. Nothing is written to objects until the next step, which tries transitions before it
// advances.
void Animator::Play(std::string_view stateName) {
    int state = StateIndex(stateName);
    if (state < 0) {
        Log::Error("Animator on " + Owner().Path() + ": no state \"" + std::string(stateName) + "\"");
        return;
    }
    Enter(state);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return State() ? State()->Name : none;
}

bool Animator::IsInState(std::string_view stateName) const { return State() && State()->Name == stateName; }

// Whole passes plus the fraction of the current one: a 2 s loop that is 0.5 s into its fourth pass
// gives 3.25. A state that does not loop stops at 1.
float Animator::NormalizedTime() const {
    const AnimatorState* state = State();
    if (!state) return 0;
    // A state without length reads 0 until its first step and 1 from then on, so an exit time of 1
    // lets it be applied once before it is left.
    if (state->Duration <= 0) return _fresh ? 0.0f : 1.0f;
    return float(_passes + _time / state->Duration);
}

// Changes only the animator's own bookkeeping, so it can run inside an event handler or during
// teardown. _entries grows even when the same state is entered again, which comparing _state would
// miss. The targets are dropped because they point at the old state's tracks.
void Animator::Enter(int state) {
    _state = state;
    _time = 0;
    _passes = 0;
    _fresh = true;
    ++_entries;
    _targets.clear();
    _targetsStale = true;
}

// Looked up at the state's first step rather than on entry, which may happen while objects are torn down.
void Animator::ResolveTargets() {
    _targetsStale = false;
    for (auto& track : State()->Tracks) {
        // Active keys already sit in the action list, and Fire looks up their objects at the
        // moment they are due.
        if (track.Property == TrackProperty::Active) continue;
        GameObject* target = Owner().Find(track.Path);
        // Lookup happens once per entry, so a missing object warns once each time the state is
        // entered and not every frame.
        if (!target) {
            Log::Warning("Animator on " + Owner().Path() + ", state \"" + State()->Name + "\": no object \"" + track.Path +
                         "\" to animate");
            continue;
        }
        // Added before the CachedObject is made, so that its first Get already finds the group.
        if (track.Property == TrackProperty::Alpha && !target->GetComponent<AlphaGroup>()) target->AddComponent<AlphaGroup>();
        _targets.push_back({&track, CachedObject(*target)});
    }
}

// ---- the step

std::size_t Animator::ParameterSlot(const std::string& name) const {
    const auto& params = _controller->Parameters;
    auto it = std::find_if(params.begin(), params.end(), [&](const AnimatorParameter& p) { return p.Name == name; });
    return std::size_t(it - params.begin());  // the controller was validated: it is there
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    double value = _values[ParameterSlot(condition.Parameter)];
    switch (condition.Mode) {
    case AnimatorConditionMode::If: return value != 0;
    case AnimatorConditionMode::IfNot: return value == 0;
    case AnimatorConditionMode::Equals: return value == condition.Threshold;
    case AnimatorConditionMode::NotEqual: return value != condition.Threshold;
    case AnimatorConditionMode::Greater: return value > condition.Threshold;
    case AnimatorConditionMode::Less: return value < condition.Threshold;
    }
    return false;
}

// Tries any-state transitions first, then those of the current state, and takes the first that
// fits. At most one is taken per step, so a chain of states advances by one link a frame.
bool Animator::TryTransition() {
    const AnimatorController& c = *_controller;
    auto isTrigger = [&](const AnimatorCondition& k) {
        return c.Parameters[ParameterSlot(k.Parameter)].Type == AnimatorParameterType::Trigger;
    };
    auto take = [&](int index) {
        const AnimatorTransition& t = c.Transitions[index];
        // Finished passes count, so an exit time of 1.5 on a looping state opens halfway through
        // the second pass and stays open.
        if (t.ExitTime && NormalizedTime() < *t.ExitTime) return false;
        if (!std::all_of(t.Conditions.begin(), t.Conditions.end(), [&](const AnimatorCondition& k) { return Holds(k); }))
            return false;
        // Triggers are used up only once the exit time and all conditions have been met; a
        // transition that fails leaves them set for another one or a later step.
        for (auto& k : t.Conditions)
            if (isTrigger(k)) _values[ParameterSlot(k.Parameter)] = 0;
        Enter(StateIndex(t.To));
        return true;
    };
    for (int index : _anyStateTransitions) {
        const AnimatorTransition& t = c.Transitions[index];
        // Without a trigger to use up, an any-state transition into the playing state would restart it every frame.
        bool intoItself = StateIndex(t.To) == _state;
        if (intoItself && std::none_of(t.Conditions.begin(), t.Conditions.end(), isTrigger)) continue;
        if (take(index)) return true;
    }
    for (int index : _states[_state].Transitions)
        if (take(index)) return true;
    return false;
}

// Transitions are judged on the time the last step reached, and a newly entered state then
// receives the whole deltaTime.
void Animator::Step(float deltaTime) {
    if (!_controller) return;
    TryTransition();
    const AnimatorState& state = *State();
    // Remembered before it is cleared, so that Fire also includes actions at exactly time 0 on the
    // first step.
    bool fromStart = _fresh;
    _fresh = false;
    double from = _time, to = _time + deltaTime;
    // Each pass that ends within the step fires its own actions. With a 1 s loop at 0.9 and a
    // delta of 0.3, it fires (0.9, 1], then [0, 0.2], and _passes grows by one. The duration must
    // be above 0, or the inner loop would never end.
    if (state.Loop && state.Duration > 0) {
        while (to >= state.Duration) {
            if (!Fire(from, state.Duration, fromStart)) return;
            to -= state.Duration;
            from = 0;
            fromStart = true;
            ++_passes;
        }
    } else {
        // Holds at the end. Later steps have from equal to to, so actions at the end do not fire
        // again.
        to = std::min<double>(to, state.Duration);
    }
    // Leaves _time alone on an early return, as Enter has already set it for the new state.
    if (!Fire(from, to, fromStart)) return;
    _time = to;
    ApplyTracks();
}

// Actions in (after, upTo], or [after, upTo] at the start of a pass. False when a handler changed the state or
// switched the animator off: the rest of this step belongs to the old state and is dropped.
bool Animator::Fire(double after, double upTo, bool fromStart) {
    unsigned entries = _entries;
    for (const Action& action : _states[_state].Actions) {
        if (action.Time > upTo) break;
        if (action.Time < after || (action.Time == after && !fromStart)) continue;
        // Moves the clock to the action's own moment, so a handler that asks for NormalizedTime
        // gets the time of its event and not the end of the step.
        _time = action.Time;
        if (action.Event) {
            if (!Owner().SendMessage(action.Event->Handler))
                Log::Warning("Animation event \"" + action.Event->Handler + "\" on " + Owner().Path() + " has no receiver");
        } else if (GameObject* target = Owner().Find(action.Track->Path)) {
            target->SetActive(action.Key->Value.X != 0);
        } else {
            Log::Warning("Animator on " + Owner().Path() + ": no object \"" + action.Track->Path + "\" to switch");
        }
        if (_entries != entries || !IsActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::ApplyTracks() {
    if (_targetsStale) ResolveTargets();
    auto time = float(_time);
    // Cleared for every tracked object, so one that the current state no longer offsets ends up
    // with zero and goes back home below.
    for (auto& o : _offsets) o.Wanted = {};
    for (auto& [track, object] : _targets) {
        GameObject* target = object.Get();
        if (!target) continue;
        Vec3 value = Evaluate(*track, time);
        switch (track->Property) {
        case TrackProperty::Alpha:
            if (object.Group) object.Group->Alpha = value.X;
            break;
        case TrackProperty::Scale: target->LocalScale = value; break;
        case TrackProperty::Offset: {
            // Several offset tracks on one object add up: (10, 0) and (0, 5) move it by (10, 5).
            auto it = std::find_if(_offsets.begin(), _offsets.end(), [&](AppliedOffset& o) { return o.Object.Get() == target; });
            // Home and Written both start at the present place with nothing applied, so
            // CurrentHome returns that place unchanged.
            if (it == _offsets.end()) it = _offsets.insert(_offsets.end(), {object, object.PlacedAt(), object.PlacedAt(), {}, {}});
            it->Wanted = it->Wanted + value;
            break;
        }
        case TrackProperty::Active: break;  // fired as actions
        }
    }
    // Finds the home again on every step before adding the new offset, so movement by other code
    // is kept. With home 100 and offset 10, the object stands at 110; if other code moves it to
    // 130, home becomes 120, and an offset of 20 then puts it at 140.
    for (auto& o : _offsets) {
        if (o.Object.Get()) {
            o.Home = o.CurrentHome(o.Object.PlacedAt());
            o.Written = o.Home + o.Wanted;
            o.Object.PlaceAt(o.Written);
        }
        o.Applied = o.Wanted;
    }
    // Zero offsets go only after the loop above has put their objects back home.
    std::erase_if(_offsets, [](AppliedOffset& o) { return !o.Object.Get() || o.Applied == Vec3{}; });
}

void Animator::TakeBackOffsets() {
    for (auto& o : _offsets)
        if (o.Object.Get()) o.Object.PlaceAt(o.CurrentHome(o.Object.PlacedAt()));
    _offsets.clear();
}

Animator::CachedObject::CachedObject(GameObject& object) : Handle(object) { Get(); }

// Returns null once the object is gone. The component pointers are looked up again only when the
// object's component version has changed, so call this before using Group, Rect, PlacedAt or
// PlaceAt.
GameObject* Animator::CachedObject::Get() {
    GameObject* object = Handle.Get();
    if (object && object->ComponentsVersion() != Version) {
        Version = object->ComponentsVersion();
        Group = object->GetComponent<AlphaGroup>();
        Rect = object->GetComponent<RectTransform>();
    }
    return object;
}

// UI objects are placed by their RectTransform (canvas units); the rest by their transform. Both only
// after Get has found the object alive.
Vec3 Animator::CachedObject::PlacedAt() const {
    if (Rect) return {Rect->AnchoredPosition.X, Rect->AnchoredPosition.Y, 0};
    return Handle.Get()->LocalPosition;
}

void Animator::CachedObject::PlaceAt(Vec3 position) const {
    if (Rect) Rect->AnchoredPosition = {position.X, position.Y};
    else Handle.Get()->LocalPosition = position;
}

// Works per axis, so a move along X leaves the home on Y as it was. An axis that still holds
// exactly what was written keeps its stored home; subtracting the offset each frame instead would
// let float rounding creep in.
Vec3 Animator::AppliedOffset::CurrentHome(Vec3 position) const {
    auto axis = [](float now, float written, float home, float applied) { return now == written ? home : now - applied; };
    return {axis(position.X, Written.X, Home.X, Applied.X), axis(position.Y, Written.Y, Home.Y, Applied.Y),
            axis(position.Z, Written.Z, Home.Z, Applied.Z)};
}

// ---- the module

AnimatorSystem::AnimatorSystem(World& world)
    : _world(world), _stepId(world.AddFrameStep(FramePhase::Animation, [this](float dt) { Step(dt); })) {}

// The frame step captures this, so it must not outlive the system.
AnimatorSystem::~AnimatorSystem() { _world.RemoveFrameStep(_stepId); }

AnimatorSystem& AnimatorSystem::Of(World& world) {
    if (auto* system = world.FindModule<AnimatorSystem>()) return *system;
    return world.AddModule<AnimatorSystem>(world);
}

void AnimatorSystem::Step(float deltaTime) {
    // Walked in place: animators that event handlers wake join the end and start stepping next frame;
    // those they destroy leave an empty place, dropped after the walk.
    _stepping = true;
    const std::size_t count = _animators.size();
    // Goes by index because a handler that wakes an animator appends to the vector, which may move
    // its storage. The active check comes at each one's turn, so an animator switched off by an
    // earlier one is skipped in the same frame.
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* animator = _animators[i]; animator && animator->IsActiveAndEnabled()) animator->Step(deltaTime);
    _stepping = false;
    std::erase(_animators, nullptr);
}

// Loads each path once and shares the immutable result among its animators. Failures are not kept,
// so asking again reads the file again and logs again.
std::shared_ptr<const AnimatorController> AnimatorSystem::LoadController(const std::string& resourcePath) {
    for (auto& [path, controller] : _controllers)
        if (path == resourcePath) return controller;
    std::string error;
    auto json = _world.Resources().LoadJson(resourcePath, &error);
    if (!json) return nullptr;  // Resources logged why
    auto controller = AnimatorController::FromJson(*json, resourcePath, &error);
    if (!controller) {
        Log::Error(error);
        return nullptr;
    }
    auto shared = std::make_shared<const AnimatorController>(std::move(*controller));
    _controllers.emplace_back(resourcePath, shared);
    return shared;
}

} // namespace engine
