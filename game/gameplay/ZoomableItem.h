#pragma once
// A room item that flies to the world origin and grows when tapped (a book also opens the book
// overlay with its text), or, when isFalling is set, plays its fall animation on every touch instead.
// The gameplay manager shrinks it back from the close button of the zoomed item.
//
// Needs on its object: a TouchPad (with its UiObject and collider) and a SpriteRenderer; a falling
// item also needs an Animator whose fall state ends with the event "OnEndAnimationFalling" and that
// starts disabled, so the item rests until it is first touched.
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Animator;
struct AnimatorController;
class SpriteRenderer;
}
class TouchPad;

class ZoomableItem : public engine::Component {
public:
    enum class State : std::int32_t { Big = 0, Small = 1 };

    static constexpr float LerpSeconds = 0.3f;

    // ---- Configured by the room
    engine::Ref<::TouchPad> TouchPad;
    engine::Ref<engine::GameObject> MyTransform;  // moved and scaled; usually the item's own object
    bool IsBook = false;
    std::string BookText;  // reading order; shaped by the gameplay manager
    float BigSize = 2;     // uniform scale when zoomed in
    engine::Ref<engine::GameObject> PreviewObject;  // optional: shown in place of the sprite while big
    bool isFalling = false;
    engine::Ref<engine::Animator> MyAnimator;  // plays the fall
    State CurrentState = State::Small;

    // ---- Runtime
    engine::Vec3 startPos;    // world position at start
    engine::Vec3 startScale;  // local scale at start
    engine::Ref<engine::SpriteRenderer> MySpriteRenderer;
    bool isLerp = false;
    engine::Vec3 lerpStartPos, lerpStartScale, lerpTargetPos, lerpTargetScale;
    float lerpT = 0;   // seconds
    float lerpDu = 0;  // seconds
    float LerpF = 0;   // the last eased progress
    std::function<void()> LerpOnEnd;

    // onEnd may be empty; it runs when the movement has arrived. A movement started while another
    // runs begins where the item is and drops the earlier callback.
    void GoBig(std::function<void()> onEnd);
    void GoSmall(std::function<void()> onEnd);
    // Sent by the fall animation at its end: the animator is disabled, back at rest.
    void OnEndAnimationFalling();

    // A fall for items that have no authored one: a drop and a bounce back home in 0.6 s, ending with
    // "OnEndAnimationFalling".
    static std::shared_ptr<const engine::AnimatorController> FallController();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GoLerp(State state, std::function<void()> onEnd);

    int _touchId = 0;
};
