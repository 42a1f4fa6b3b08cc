#pragma once
// The full-screen black page of the scene changes. Show fades to black, Hide fades back to clear; each
// stores a callback that the end of its fade calls. The callbacks are kept after use (an extra end
// event runs the same one again) until the next Show or Hide replaces them.
#include <functional>

#include "engine/Object.h"

class BlackPage : public engine::Component {
public:
    engine::Ref<engine::GameObject> BlackObject; // active only while a fade is shown or running

    void Show(std::function<void()> end);
    void Hide(std::function<void()> end);
    bool IsBlack() const;

    // Called by the fade animations' end events.
    void OnAnimationShowEnd();
    void OnAnimationHideEnd();

protected:
    void Awake() override;

private:
    friend class BlackPageAnimatorHandler;
    std::function<void()> _showAnimation;
    std::function<void()> _hideAnimation;
    bool _show = false;  // becomes the fade animator's "Show" once the animator exists
};
