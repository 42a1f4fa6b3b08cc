#pragma once
// Animation state machines on objects.
//
//   AnimatorController    a definition: parameters, states (duration, loop, tracks, events), transitions;
//                         read from JSON (content/Animations/<Name>.json) or built in code
//   Animator              component: runs one controller on its object; parameters, Play(state), state queries
//   AnimatorSystem        the module that steps every animator at FramePhase::Animation; joins the world with
//                         the first animator; LoadController caches definitions by resource path
//   AlphaGroup            opacity of an object and everything under it, which alpha tracks animate;
//                         drawing multiplies HierarchyAlpha(object) into what it draws
//
// Each frame an animator takes at most one transition (any-state transitions first, then the current
// state's, in their order), then advances the state by the frame step: timed actions (events and child
// activity) whose time is passed fire once per pass, and the tweens are applied. Triggers stay set until a
// transition that tests them is taken. Disabling an animator (or its object) puts it back in the default
// state with default parameters, and its position offsets are taken back.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

// ---- The definition

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    double Default = 0;  // bools and triggers: 0 or 1
};

enum class AnimatorConditionMode {
    If,        // bool true, or trigger set
    IfNot,     // bool false
    Equals,    // int or float equal to Threshold (bool: equal to 0 or 1)
    NotEqual,
    Greater,   // int or float
    Less,
};

struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    double Threshold = 0;
};

// What a track animates on its target (the owner, or a descendant by Path).
enum class TrackProperty {
    Alpha,   // AlphaGroup.Alpha (Value.X), added to the target when missing
    Scale,   // LocalScale
    Offset,  // added to the position (a RectTransform's AnchoredPosition in canvas units, else LocalPosition);
             // the object returns home when the offset does
    Active,  // SetActive(Value.X != 0) at each key's time, once per pass
};

enum class AnimationEase { Linear, In, Out, InOut };  // cubic curves

struct Keyframe {
    float Time = 0;  // seconds into the state
    Vec3 Value;
    AnimationEase Ease = AnimationEase::Linear;  // of the segment that starts here
};

struct AnimationTrack {
    TrackProperty Property = TrackProperty::Alpha;
    std::string Path;            // relative to the owner, empty for the owner
    std::vector<Keyframe> Keys;  // ascending times
};

struct AnimationEvent {
    float Time = 0;       // seconds into the state; the duration for an end event
    std::string Handler;  // sent to the owner: Owner().SendMessage(Handler)
};

struct AnimatorState {
    std::string Name;
    float Duration = 0;  // seconds
    bool Loop = false;
    std::vector<AnimationTrack> Tracks;
    std::vector<AnimationEvent> Events;
};

struct AnimatorTransition {
    std::string From;  // empty: from any state (taken into the current state only on a trigger)
    std::string To;
    std::vector<AnimatorCondition> Conditions;  // all must hold
    std::optional<float> ExitTime;              // normalized state time that must be reached first
};

struct AnimatorController {
    std::string Name;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorState> States;
    std::string DefaultState;  // empty: the first state
    std::vector<AnimatorTransition> Transitions;

    // Empty when sound, else what is wrong, naming the state, transition or parameter.
    std::string Validate() const;
    // The JSON form; nullopt and *error (naming the field) on a malformed or invalid definition:
    //   { "parameters": [ {"name": "Show", "type": "bool" | "int" | "float" | "trigger", "default": false} ],
    //     "defaultState": "Hidden",
    //     "states": [ {"name": "FadeIn", "duration": 0.5, "loop": false,
    //                  "tracks": [ {"property": "alpha" | "scale" | "offset" | "active", "path": "Child/Name",
    //                               "keys": [ {"time": 0, "value": 0, "ease": "linear" | "in" | "out" | "inout"} ]} ],
    //                  "events": [ {"time": 0.5, "handler": "OnAnimationShowEnd"} ]} ],
    //     "transitions": [ {"from": "Hidden" | "*", "to": "FadeIn", "exitTime": 1,
    //                       "conditions": [ {"parameter": "Show", "equals": true} ]} ] }
    // Values: alpha a number; scale a number (uniform) or [x, y(, z)]; offset [x, y(, z)]; active true/false.
    // A condition with no operator tests a trigger or a bool for true; "equals", "notEqual", "greater" and
    // "less" take a number ("equals" also a bool).
    static std::optional<AnimatorController> FromJson(const nlohmann::json& json, const std::string& name, std::string* error);
};

// ---- Opacity

class RectTransform;

class AlphaGroup : public Component {
public:
    float Alpha = 1;  // 0..1
};
// The product of the AlphaGroup alphas of the object and its ancestors.
float HierarchyAlpha(const GameObject& object);

// ---- The component

class Animator : public Component {
public:
    // Starts in the default state with default parameters. Null stops the animator.
    // A controller that does not validate is refused with a logged error.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    // Unknown names, or a parameter of another type, log a warning and change nothing (reads give 0/false).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Jumps to the state at its start; its actions at time 0 fire at the next step. Unknown: logged, no change.
    void Play(std::string_view stateName);
    // Empty when there is no controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    // Passes through the state so far: 0.5 halfway through the first, 2.25 a quarter into the third of a loop.
    float NormalizedTime() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimatorSystem;
    struct Action {
        float Time;
        const AnimationTrack* Track;  // an Active key, or
        const Keyframe* Key;
        const AnimationEvent* Event;  // an event
    };
    struct StateRuntime {
        std::vector<Action> Actions;  // by time
        std::vector<int> Transitions;  // indices into the controller's transitions, from this state
    };
    // An object the tweens write, with the components they write through: looked up when its components
    // change, not every frame.
    struct CachedObject {
        explicit CachedObject(GameObject& object);
        GameObject* Get();  // null once the object is destroyed
        Vec3 PlacedAt() const;
        void PlaceAt(Vec3 position) const;

        Ref<GameObject> Handle;
        std::uint64_t Version = ~std::uint64_t(0);  // of the object's components when they were looked up; none yet
        AlphaGroup* Group = nullptr;
        RectTransform* Rect = nullptr;
    };
    struct TrackTarget {
        const AnimationTrack* Track;
        CachedObject Object;
    };
    // The home position is kept apart, so an offset back at zero puts the object exactly home; an axis the
    // game moved since our last write takes the game's position as its new home.
    struct AppliedOffset {
        CachedObject Object;
        Vec3 Home;
        Vec3 Written;  // the position we last set
        Vec3 Applied;  // Written - Home
        Vec3 Wanted;   // by this step's tracks
        Vec3 CurrentHome(Vec3 position) const;
    };

    void Step(float deltaTime);
    bool TryTransition();
    bool Holds(const AnimatorCondition& condition) const;
    void Enter(int state);
    void Reset();
    bool Fire(double after, double upTo, bool fromStart);
    void ResolveTargets();
    void ApplyTracks();
    void TakeBackOffsets();
    int ParameterIndex(std::string_view name, AnimatorParameterType type) const;  // -1 with a warning
    std::size_t ParameterSlot(const std::string& name) const;  // of a name the controller is known to have
    int StateIndex(std::string_view name) const;
    const AnimatorState* State() const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<StateRuntime> _states;
    std::vector<int> _anyStateTransitions;
    std::vector<double> _values;  // by parameter
    int _state = -1;
    double _time = 0;   // seconds into the current pass
    int _passes = 0;
    bool _fresh = true;  // entered and not yet stepped: actions at time 0 are still due
    unsigned _entries = 0;  // counts state entries, so a step notices a handler that changed the state
    std::vector<TrackTarget> _targets;  // of the current state's tweens
    bool _targetsStale = true;
    std::vector<AppliedOffset> _offsets;
};

// ---- The module

class AnimatorSystem : public Module {
public:
    explicit AnimatorSystem(World& world);
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;
    // The world's animator system, added on first use.
    static AnimatorSystem& Of(World& world);

    // "Animations/BlackPage" -> <content>/Animations/BlackPage.json, read once; null with a logged error.
    std::shared_ptr<const AnimatorController> LoadController(const std::string& resourcePath);

private:
    friend class Animator;
    void Step(float deltaTime);

    World& _world;
    int _stepId;
    std::vector<Animator*> _animators;  // awake and not destroyed, in waking order; null: destroyed during a step
    bool _stepping = false;
    std::vector<std::pair<std::string, std::shared_ptr<const AnimatorController>>> _controllers;
};

} // namespace engine
