/*
 * Turns JSON into animator controllers and checks that they can be played. FromJson works in two
 * passes: the Read functions check the shape and type of each field, and Validate then checks what
 * the fields mean together, such as names that refer to states or parameters. A bad field throws
 * BadField, which carries the path built up on the way down and is turned into an error text in
 * FromJson. Validate also stands alone, as the animator code relies on its rules when it indexes
 * states and walks keys without further checks.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Animator.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

const AnimatorParameter* FindParameter(const AnimatorController& c, const std::string& name) {
    for (auto& p : c.Parameters)
        if (p.Name == name) return &p;
    return nullptr;
}

bool HasState(const AnimatorController& c, const std::string& name) {
    return std::any_of(c.States.begin(), c.States.end(), [&](const AnimatorState& s) { return s.Name == name; });
}

// Triggers can only be tested for being set, bools for true or false, and numbers only by
// comparison. An "equals" with a number on a bool parameter is refused here, since ReadCondition
// does not know the parameter's type.
bool ModeFits(Mode mode, Type type) {
    switch (type) {
    case Type::Trigger: return mode == Mode::If;
    case Type::Bool: return mode == Mode::If || mode == Mode::IfNot;
    case Type::Int:
    case Type::Float: return mode != Mode::If && mode != Mode::IfNot;
    }
    return false;
}

// Returns the first problem as text, or an empty string. Evaluate depends on these rules: it reads
// the first key without checking that there is one, and finds its segment by ascending times.
std::string ValidateState(const AnimatorState& state) {
    std::string where = "state \"" + state.Name + "\": ";
    // Zero is allowed and makes a state that is a single pose; its keys and events must then all
    // be at time 0.
    if (!std::isfinite(state.Duration) || state.Duration < 0) return where + "duration must be a number of seconds >= 0";
    for (auto& track : state.Tracks) {
        if (track.Keys.empty()) return where + "a track has no keys";
        for (std::size_t k = 0; k < track.Keys.size(); ++k) {
            float t = track.Keys[k].Time;
            // The finite test is needed as well, because NaN compares false with both bounds and
            // would pass them.
            if (!std::isfinite(t) || t < 0 || t > state.Duration)
                return where + "key time " + std::to_string(t) + " is outside 0.." + std::to_string(state.Duration);
            // Equal times are let through on purpose of a jump: two keys at 0.5 switch from one
            // value to the other there.
            if (k > 0 && t < track.Keys[k - 1].Time) return where + "key times must ascend";
        }
    }
    for (auto& event : state.Events) {
        if (event.Handler.empty()) return where + "an event has no handler";
        if (!std::isfinite(event.Time) || event.Time < 0 || event.Time > state.Duration)
            return where + "event \"" + event.Handler + "\" at " + std::to_string(event.Time) + " s is outside the state";
    }
    return {};
}

} // namespace

// Stops at the first error and returns an empty string for a valid controller. Parameters and
// states come before transitions, which refer to both by name.
std::string AnimatorController::Validate() const {
    std::string prefix = "Animator controller \"" + Name + "\": ";
    if (States.empty()) return prefix + "has no states";
    std::set<std::string> names;
    // Names must be unique because the lookups return the first match, so a second one of the same
    // name could never be reached.
    for (auto& p : Parameters)
        if (p.Name.empty() || !names.insert(p.Name).second) return prefix + "parameter name \"" + p.Name + "\" is empty or repeated";
    // Parameters and states are named separately, so a trigger and a state may both be called
    // "Jump".
    names.clear();
    for (auto& s : States) {
        if (s.Name.empty() || !names.insert(s.Name).second) return prefix + "state name \"" + s.Name + "\" is empty or repeated";
        if (std::string error = ValidateState(s); !error.empty()) return prefix + error;
    }
    // An empty name is valid and stands for the first state, which the check for at least one
    // state guarantees.
    if (!DefaultState.empty() && !HasState(*this, DefaultState)) return prefix + "no default state \"" + DefaultState + "\"";
    for (std::size_t i = 0; i < Transitions.size(); ++i) {
        const AnimatorTransition& t = Transitions[i];
        std::string where = prefix + "transition " + std::to_string(i) + " (" + (t.From.empty() ? "any state" : t.From) + " -> " + t.To + "): ";
        if (!t.From.empty() && !HasState(*this, t.From)) return where + "no state \"" + t.From + "\"";
        if (!HasState(*this, t.To)) return where + "no state \"" + t.To + "\"";
        // There is no upper bound, as exit times count passes: 2.5 on a looping state means two
        // and a half of them.
        if (t.ExitTime && (!std::isfinite(*t.ExitTime) || *t.ExitTime < 0)) return where + "exit time must be >= 0";
        for (auto& c : t.Conditions) {
            const AnimatorParameter* p = FindParameter(*this, c.Parameter);
            if (!p) return where + "no parameter \"" + c.Parameter + "\"";
            if (!ModeFits(c.Mode, p->Type)) return where + "parameter \"" + c.Parameter + "\" cannot be tested that way";
        }
    }
    return {};
}

// ---- JSON

namespace {

// Thrown inside FromJson only, to unwind to its single catch with the field's path.
struct BadField {
    // The field's path followed by the complaint. Paths grow from an empty root, so a first state
    // without a name gives ".states[0].name: missing".
    std::string Message;
};

// For required fields; optional ones are tested with contains by their readers. The result refers
// into the parsed document, which has to outlive it.
const Json& Field(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object()) throw BadField{where + ": expected an object"};
    auto it = object.find(key);
    if (it == object.end()) throw BadField{where + "." + key + ": missing"};
    return *it;
}

std::string String(const Json& j, const std::string& where) {
    if (!j.is_string()) throw BadField{where + ": expected a string"};
    return j.get<std::string>();
}

double Number(const Json& j, const std::string& where) {
    if (!j.is_number()) throw BadField{where + ": expected a number"};
    return j.get<double>();
}

bool Bool(const Json& j, const std::string& where) {
    if (!j.is_boolean()) throw BadField{where + ": expected true or false"};
    return j.get<bool>();
}

const Json& Array(const Json& j, const std::string& where) {
    if (!j.is_array()) throw BadField{where + ": expected an array"};
    return j;
}

// Reads an optional array by passing each element to read along with its path, such as
// ".states[0].tracks[2]". A missing key gives an empty list, while a value that is not an array is
// an error.
template <class T, class Read>
std::vector<T> Items(const Json& object, const char* key, const std::string& where, Read read) {
    std::vector<T> out;
    if (!object.contains(key)) return out;
    // Indexing a const Json with a key it lacks is undefined, so the contains test has to come
    // first.
    const Json& list = Array(object[key], where + "." + key);
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(read(list[i], where + "." + key + "[" + std::to_string(i) + "]"));
    return out;
}

// Matches the text exactly, including case, against a table of names. The error lists the names
// allowed, so the table is the one place to extend.
template <class E, std::size_t N>
E Choice(const Json& j, const std::string& where, const std::pair<const char*, E> (&choices)[N]) {
    std::string text = String(j, where);
    for (auto& [name, value] : choices)
        if (text == name) return value;
    std::string allowed;
    for (auto& [name, value] : choices) allowed += std::string(allowed.empty() ? "" : ", ") + name;
    throw BadField{where + ": \"" + text + "\" is not one of " + allowed};
}

// Takes two or three numbers, with z filling in for a missing third. [2, 3] becomes (2, 3, 1) as a
// scale, which leaves depth alone, and (2, 3, 0) as an offset.
Vec3 Vector(const Json& j, const std::string& where, float z) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) throw BadField{where + ": expected [x, y] or [x, y, z]"};
    return {float(Number(j[0], where + "[0]")), float(Number(j[1], where + "[1]")),
            j.size() == 3 ? float(Number(j[2], where + "[2]")) : z};
}

// Packs each kind of value into a Vec3, so that one key type serves all tracks. Alpha and Active
// use X alone, with Active as 1 or 0, which Fire tests against zero. A scale may be a single
// number: 2 becomes (2, 2, 1).
Vec3 KeyValue(const Json& j, TrackProperty property, const std::string& where) {
    switch (property) {
    case TrackProperty::Alpha: return {float(Number(j, where)), 0, 0};
    case TrackProperty::Scale:
        if (j.is_number()) {
            auto v = float(j.get<double>());
            return {v, v, 1};
        }
        return Vector(j, where, 1);
    case TrackProperty::Offset: return Vector(j, where, 0);
    case TrackProperty::Active: return {Bool(j, where) ? 1.0f : 0.0f, 0, 0};
    }
    return {};
}

AnimationTrack ReadTrack(const Json& j, const std::string& where) {
    AnimationTrack track;
    // Read before the keys, because the property decides what form their values take.
    track.Property = Choice(Field(j, "property", where), where + ".property",
                            {std::pair{"alpha", TrackProperty::Alpha}, {"scale", TrackProperty::Scale},
                             {"offset", TrackProperty::Offset}, {"active", TrackProperty::Active}});
    if (j.contains("path")) track.Path = String(j["path"], where + ".path");
    track.Keys = Items<Keyframe>(j, "keys", where, [&](const Json& k, const std::string& at) {
        Keyframe key;
        key.Time = float(Number(Field(k, "time", at), at + ".time"));
        key.Value = KeyValue(Field(k, "value", at), track.Property, at + ".value");
        // Shapes the stretch from this key to the next one.
        if (k.contains("ease"))
            key.Ease = Choice(k["ease"], at + ".ease",
                              {std::pair{"linear", AnimationEase::Linear}, {"in", AnimationEase::In},
                               {"out", AnimationEase::Out}, {"inout", AnimationEase::InOut}});
        return key;
    });
    return track;
}

// Only the form is checked here; whether key and event times fit the duration is left to
// ValidateState, so the order of the fields in the file does not matter.
AnimatorState ReadState(const Json& j, const std::string& where) {
    AnimatorState state;
    state.Name = String(Field(j, "name", where), where + ".name");
    if (j.contains("duration")) state.Duration = float(Number(j["duration"], where + ".duration"));
    if (j.contains("loop")) state.Loop = Bool(j["loop"], where + ".loop");
    state.Tracks = Items<AnimationTrack>(j, "tracks", where, ReadTrack);
    state.Events = Items<AnimationEvent>(j, "events", where, [](const Json& e, const std::string& at) {
        return AnimationEvent{float(Number(Field(e, "time", at), at + ".time")), String(Field(e, "handler", at), at + ".handler")};
    });
    return state;
}

AnimatorCondition ReadCondition(const Json& j, const std::string& where) {
    AnimatorCondition c;
    c.Parameter = String(Field(j, "parameter", where), where + ".parameter");
    const std::pair<const char*, Mode> operators[] = {
        {"equals", Mode::Equals}, {"notEqual", Mode::NotEqual}, {"greater", Mode::Greater}, {"less", Mode::Less}};
    // A condition stores a single test, so a range such as above 1 and below 5 takes two
    // conditions on the transition.
    for (auto& [key, mode] : operators) {
        if (!j.contains(key)) continue;
        const Json& v = j[key];
        // "equals" with true or false becomes If or IfNot, the only modes a bool parameter
        // accepts; with a number it stays a comparison against Threshold.
        if (mode == Mode::Equals && v.is_boolean()) c.Mode = v.get<bool>() ? Mode::If : Mode::IfNot;
        else {
            c.Mode = mode;
            c.Threshold = Number(v, where + "." + key);
        }
    }
    return c;
}

AnimatorTransition ReadTransition(const Json& j, const std::string& where) {
    AnimatorTransition t;
    if (j.contains("from")) t.From = String(j["from"], where + ".from");
    // "*" and a missing "from" come to the same thing: an empty From, meaning any state.
    if (t.From == "*") t.From.clear();
    t.To = String(Field(j, "to", where), where + ".to");
    // When absent, ExitTime stays empty and the transition may be taken at any time its conditions
    // hold.
    if (j.contains("exitTime")) t.ExitTime = float(Number(j["exitTime"], where + ".exitTime"));
    t.Conditions = Items<AnimatorCondition>(j, "conditions", where, ReadCondition);
    return t;
}

AnimatorParameter ReadParameter(const Json& j, const std::string& where) {
    AnimatorParameter p;
    p.Name = String(Field(j, "name", where), where + ".name");
    p.Type = Choice(Field(j, "type", where), where + ".type",
                    {std::pair{"bool", Type::Bool}, {"int", Type::Int}, {"float", Type::Float}, {"trigger", Type::Trigger}});
    if (j.contains("default")) {
        const Json& d = j["default"];
        bool flag = p.Type == Type::Bool || p.Type == Type::Trigger;
        // Flags need a JSON true or false and numbers need a number, so 1 is refused as the
        // default of a bool.
        p.Default = flag ? (Bool(d, where + ".default") ? 1 : 0) : Number(d, where + ".default");
        // Drops the fraction toward zero, so 2.7 becomes 2 and -2.7 becomes -2. Conditions then
        // compare the same whole number that GetInteger returns.
        if (p.Type == Type::Int) p.Default = std::trunc(p.Default);
    }
    return p;
}

} // namespace

// Returns nothing on failure and writes the reason to error, which may be null. A controller that
// comes back has passed Validate.
std::optional<AnimatorController> AnimatorController::FromJson(const Json& json, const std::string& name, std::string* error) {
    AnimatorController c;
    c.Name = name;
    try {
        if (!json.is_object()) throw BadField{"the definition: expected an object"};
        c.Parameters = Items<AnimatorParameter>(json, "parameters", "", ReadParameter);
        c.States = Items<AnimatorState>(json, "states", "", ReadState);
        if (json.contains("defaultState")) c.DefaultState = String(json["defaultState"], ".defaultState");
        c.Transitions = Items<AnimatorTransition>(json, "transitions", "", ReadTransition);
    } catch (const BadField& bad) {
        // Removes the dot left by the empty root path, so the message reads "states[0].name:
        // missing".
        std::string where = bad.Message.starts_with(".") ? bad.Message.substr(1) : bad.Message;
        if (error) *error = "Animator controller \"" + name + "\": " + where;
        return std::nullopt;
    }
    if (std::string invalid = c.Validate(); !invalid.empty()) {
        if (error) *error = invalid;
        return std::nullopt;
    }
    return c;
}

} // namespace engine
