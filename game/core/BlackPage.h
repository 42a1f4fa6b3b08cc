#pragma once
// The full-screen black page of the scene changes. Show fades to black, Hide fades back to clear once
// the new scene is drawn whole (its sprites may take a few frames); each stores a callback that the
// end of its fade calls. The callbacks are kept after use (an extra end event runs the same one again)
// until the next Show or Hide replaces them.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Object.h"

namespace engine {
class Animator;
struct AnimatorController;
}

class BlackPage : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.35f;

    engine::Ref<engine::Animator> MyAnimator;    // bool "Show": true fades to black, false back to clear
    engine::Ref<engine::GameObject> BlackObject;  // active only while a fade is shown or running

    // The fade: Hidden -> FadeIn -> Black -> FadeOut -> Hidden, on the alpha of the animated object,
    // whose fade ends send "OnShowAnimationEnd" and "OnHideAnimationEnd".
    static std::shared_ptr<const engine::AnimatorController> FadeController();

    void Show(std::function<void()> end);
    void Hide(std::function<void()> end);
    bool IsBlack() const;

    // Called by the fade animations' end events.
    void OnAnimationShowEnd();
    void OnAnimationHideEnd();

protected:
    void Awake() override;
    void Update() override;

private:
    friend class BlackPageAnimatorHandler;
    std::function<void()> _showAnimation;
    std::function<void()> _hideAnimation;
    bool _hideWhenDrawn = false;  // hidden once a frame after this one left no sprite waiting
    std::uint64_t _hideAskedAtFrame = 0;
};
