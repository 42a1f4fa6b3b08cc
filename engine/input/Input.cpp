/*
 * Turns queued mouse, touch, key and text events into state that holds still for a frame. The Push
 * methods only queue; Step, run in the input phase, clears the last frame's downs, ups and text
 * and applies the queue in order through the Apply overloads. A change that would hide an earlier
 * one of the same frame stays queued, along with what follows on that mouse, finger or key. A
 * quick press and release therefore shows as down in one frame and up in the next.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {
namespace {

// Folds only A to Z, whatever the locale; other bytes, such as those of UTF-8 letters, must match
// exactly. Names of different length never match.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, name); });
}

void Remove(std::vector<std::string>& names, std::string_view name) {
    std::erase_if(names, [&](const std::string& n) { return SameName(n, name); });
}

// Key names are stored in lower case from PushKey on; the getters accept either case through
// SameName.
std::string Lower(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

bool ValidButton(int button, int count) { return button >= 0 && button < count; }

} // namespace

// Per step: which buttons and keys already changed (a second change waits), and which devices have a
// change held back (everything after it on that device waits too). Fingers tell by their phase.
struct Input::FrameChanges {
    // Changes are noted per button, but one held back stops the whole mouse, so that clicks and
    // moves keep their order.
    std::array<bool, ButtonCount> ButtonChanged{};
    bool MouseHeld = false;
    std::vector<std::string> KeysChanged, KeysHeld;
    // Each finger waits on its own, so one that is held back does not delay the others.
    std::vector<int> FingersHeld;
};

Input::Input(World& world)
    : _world(world), _stepId(world.AddFrameStep(FramePhase::Input, [this](float) { Step(); })) {}

Input::~Input() { _world.RemoveFrameStep(_stepId); }

Input* Input::Current() { return World::Exists() ? World::Current().FindModule<Input>() : nullptr; }

bool Input::GetMouseButtonDown(int button) const { return ValidButton(button, ButtonCount) && _buttonDown[button]; }
bool Input::GetMouseButton(int button) const { return ValidButton(button, ButtonCount) && _buttonHeld[button]; }
bool Input::GetMouseButtonUp(int button) const { return ValidButton(button, ButtonCount) && _buttonUp[button]; }
Vec2 Input::MousePosition() const { return _mousePosition; }

bool Input::TouchSupported() const { return _touchSupported; }
void Input::SetTouchSupported(bool supported) { _touchSupported = supported; }
int Input::TouchCount() const { return int(_touches.size()); }

const Touch& Input::GetTouch(int index) const {
    // An index out of range gets this lasting placeholder, with finger -1. A reference to a real
    // touch holds only until Step next changes the list.
    static const Touch none{-1, TouchPhase::Canceled, {}};
    return index >= 0 && index < TouchCount() ? _touches[index] : none;
}

bool Input::GetKeyDown(std::string_view name) const { return Contains(_keysDown, name); }
bool Input::GetKey(std::string_view name) const { return Contains(_keysHeld, name); }
bool Input::GetKeyUp(std::string_view name) const { return Contains(_keysUp, name); }
// What was typed for this frame, several pieces joined in order; empty when nothing was.
const std::string& Input::InputString() const { return _text; }

void Input::PushMouseButton(int button, bool down, Vec2 position) {
    // Other numbers are dropped here, because Apply uses the button as an array index without a
    // check.
    if (ValidButton(button, ButtonCount)) _queue.emplace_back(MouseButtonChange{button, down, position});
}
void Input::PushMouseMove(Vec2 position) { _queue.emplace_back(MouseMove{position}); }
void Input::PushTouch(int fingerId, TouchPhase phase, Vec2 position) {
    _queue.emplace_back(TouchChange{fingerId, phase, position});
}
void Input::PushKey(std::string_view name, bool down) { _queue.emplace_back(KeyChange{Lower(name), down}); }
void Input::PushText(std::string utf8) { _queue.emplace_back(TextTyped{std::move(utf8)}); }

void Input::Step() {
    // Downs and ups last a single frame, whereas _buttonHeld and _keysHeld carry over.
    _buttonDown.fill(false);
    _buttonUp.fill(false);
    _keysDown.clear();
    _keysUp.clear();
    _text.clear();
    // A finger reported ended last frame is gone; the others stand still unless told otherwise.
    std::erase_if(_touches, [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
    // Besides telling callers that the finger rests, this marks it as free to take a new phase in
    // this step.
    for (Touch& t : _touches) t.Phase = TouchPhase::Stationary;

    FrameChanges frame;
    std::vector<Change> waiting;
    for (Change& change : _queue) {
        // The visit picks the Apply overload for the event's type; false means the change must
        // wait.
        bool applied = std::visit([&](const auto& c) { return Apply(c, frame); }, change);
        if (!applied) waiting.push_back(std::move(change));
    }
    // The waiting changes keep their order and come before whatever is pushed later, so the next
    // step resumes where this one stopped.
    _queue = std::move(waiting);
}

bool Input::Apply(const MouseButtonChange& change, FrameChanges& frame) {
    // With down, up and a move queued, the down applies, the up waits, and the move waits behind
    // it. The release is thus still reported at its own position in the next frame.
    if (frame.MouseHeld || frame.ButtonChanged[change.Button]) {
        frame.MouseHeld = true;
        return false;
    }
    _mousePosition = change.Position;
    // The position counts even for a repeat, but the button is not marked as changed, so a real
    // change can still follow in this step.
    if (_buttonHeld[change.Button] == change.Down) return true;  // nothing changes: a repeat
    _buttonHeld[change.Button] = change.Down;
    (change.Down ? _buttonDown : _buttonUp)[change.Button] = true;
    frame.ButtonChanged[change.Button] = true;
    return true;
}

bool Input::Apply(const MouseMove& change, FrameChanges& frame) {
    if (frame.MouseHeld) return false;
    // Several moves in one frame overwrite each other; the last one stands.
    _mousePosition = change.Position;
    return true;
}

bool Input::Apply(const TouchChange& change, FrameChanges& frame) {
    auto& held = frame.FingersHeld;
    if (std::find(held.begin(), held.end(), change.FingerId) != held.end()) return false;
    Touch* touch = FindTouch(change.FingerId);
    bool lifted = change.Phase == TouchPhase::Ended || change.Phase == TouchPhase::Canceled;
    // A finger that went down or up this frame (every finger starts the frame stationary) keeps that phase
    // for the frame; moves collapse into one.
    bool phaseTaken = touch && touch->Phase != TouchPhase::Stationary && touch->Phase != TouchPhase::Moved;
    // For Began, Moved, Ended in one step, Began applies and the other two wait. In the next step
    // both apply, leaving Ended at the last position. A new Began after Ended waits likewise,
    // until Step has removed the ended touch.
    if (phaseTaken) {
        held.push_back(change.FingerId);
        return false;
    }
    if (change.Phase == TouchPhase::Began) {
        // A finger still in the list starts over in its place, so no finger is listed twice.
        if (touch) *touch = {change.FingerId, TouchPhase::Began, change.Position};
        else _touches.push_back({change.FingerId, TouchPhase::Began, change.Position});
    } else if (touch) {  // a finger never seen going down has nothing to report
        touch->Position = change.Position;
        // A stationary report updates the position but does not erase a Moved phase from the same
        // frame.
        if (lifted || change.Phase == TouchPhase::Moved) touch->Phase = change.Phase;
    }
    return true;
}

bool Input::Apply(const KeyChange& change, FrameChanges& frame) {
    if (Contains(frame.KeysHeld, change.Name)) return false;
    // This key's second change in the frame: it and all later ones for the key wait. Down, up,
    // down therefore takes three frames.
    if (Contains(frame.KeysChanged, change.Name)) {
        frame.KeysHeld.push_back(change.Name);
        return false;
    }
    // The automatic repeats of a held key end here, so they cause no further GetKeyDown. They are
    // not noted as changes, and a release may still apply in the same step.
    if (Contains(_keysHeld, change.Name) == change.Down) return true;  // a repeat, or a release never pressed
    if (change.Down) {
        _keysHeld.push_back(change.Name);
        _keysDown.push_back(change.Name);
    } else {
        Remove(_keysHeld, change.Name);
        _keysUp.push_back(change.Name);
    }
    frame.KeysChanged.push_back(change.Name);
    return true;
}

// Text never waits, even when the key press that produced it is held back.
bool Input::Apply(const TextTyped& change, FrameChanges&) {
    _text += change.Utf8;
    return true;
}

// The pointer goes into _touches and holds only until that list next changes; null when the finger
// is not down.
Touch* Input::FindTouch(int fingerId) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.FingerId == fingerId; });
    return it == _touches.end() ? nullptr : &*it;
}

} // namespace engine
