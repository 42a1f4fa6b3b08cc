#pragma once
// Device input: mouse, touches, physical keys and typed text, as seen by one frame.
//
//   Input(world)                          the module; registers its FramePhase::Input step
//   Input::Current()                      the world's input module, or null
//   GetMouseButtonDown / GetMouseButton / GetMouseButtonUp, MousePosition
//   TouchSupported, TouchCount, GetTouch  touches of this frame, in the order their fingers went down
//   GetKeyDown / GetKey / GetKeyUp        physical keys by SDL's lower-case name
//   InputString                           UTF-8 text typed this frame
//   Push...                               feeding between frames: the window backend, scripts, tests
//   PushSdlEvent(input, event, ...)       the window backend's feed of one SDL event
//
// Positions are screen pixels of the window's drawable, origin top-left, y down.
// The state read during a frame is fixed at that frame's Input step; pushes made during the frame
// show from the next one.
#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/World.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
struct Touch { int FingerId; TouchPhase Phase; Vec2 Position; };   // screen pixels

class Input : public Module {
public:
    explicit Input(World& world);          // registers its FramePhase::Input step
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    static Input* Current();               // World::Current().FindModule<Input>(), may be null

    // ---- This frame's state, fixed for the whole frame (applied at the frame's Input step).
    // Buttons: 0 primary, 1 secondary, 2 middle; any other index reads as never pressed.
    bool GetMouseButtonDown(int button) const;   // went down this frame
    bool GetMouseButton(int button) const;       // held
    bool GetMouseButtonUp(int button) const;     // released this frame
    Vec2 MousePosition() const;
    bool TouchSupported() const;  void SetTouchSupported(bool);   // decided by the backend, settable in tests
    int TouchCount() const;
    // index in 0..TouchCount()-1; any other index gives a canceled touch with FingerId -1.
    const Touch& GetTouch(int index) const;
    // Key names are SDL's, lower-case: "c", "v", "1", "backspace", "z", "escape", "return", "`".
    // Compared without regard to ASCII case.
    bool GetKeyDown(std::string_view name) const; bool GetKey(std::string_view name) const; bool GetKeyUp(std::string_view name) const;
    const std::string& InputString() const;      // UTF-8 text typed this frame

    // ---- Feeding, between frames.
    // Queued changes are applied at the next Input step; a press and a release of the same button (or key,
    // or finger) queued together take two frames, so a tap always has a down frame and an up frame.
    // Later changes of a device wait behind a held-back one, so their order is kept.
    void PushMouseButton(int button, bool down, Vec2 position);
    void PushMouseMove(Vec2 position);
    void PushTouch(int fingerId, TouchPhase phase, Vec2 position);
    void PushKey(std::string_view name, bool down);
    void PushText(std::string utf8);

private:
    static constexpr int ButtonCount = 3;
    struct MouseButtonChange { int Button; bool Down; Vec2 Position; };
    struct MouseMove { Vec2 Position; };
    struct TouchChange { int FingerId; TouchPhase Phase; Vec2 Position; };
    struct KeyChange { std::string Name; bool Down; };
    struct TextTyped { std::string Utf8; };
    using Change = std::variant<MouseButtonChange, MouseMove, TouchChange, KeyChange, TextTyped>;
    struct FrameChanges;  // what this step already changed, so a second change waits a frame

    void Step();
    bool Apply(const MouseButtonChange& change, FrameChanges& frame);
    bool Apply(const MouseMove& change, FrameChanges& frame);
    bool Apply(const TouchChange& change, FrameChanges& frame);
    bool Apply(const KeyChange& change, FrameChanges& frame);
    bool Apply(const TextTyped& change, FrameChanges& frame);
    Touch* FindTouch(int fingerId);

    World& _world;
    int _stepId;
    std::vector<Change> _queue;

    std::array<bool, ButtonCount> _buttonHeld{}, _buttonDown{}, _buttonUp{};
    Vec2 _mousePosition;
    bool _touchSupported = false;
    std::vector<Touch> _touches;
    std::vector<std::string> _keysHeld, _keysDown, _keysUp;  // lower-case names
    std::string _text;
};

// Turns one SDL input event into pushes: mouse buttons and motion, finger events, key presses (repeats
// ignored) and text input. Window coordinates are scaled by drawableSize / windowSize; finger positions
// (0..1 in SDL) by drawableSize. Returns false for events that are not input.
bool PushSdlEvent(Input& input, const SDL_Event& event, Vec2 windowSize, Vec2 drawableSize);

} // namespace engine
