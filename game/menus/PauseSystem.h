#pragma once
// The pause panel of the gameplay scene. Pausing is refused while the game is frozen; resuming ends
// only when the resume animation has ended. The game clock keeps running while paused.
#include "engine/Animator.h"
#include "engine/Event.h"
#include "engine/Object.h"

class PauseSystem : public engine::Component {
public:
    using PauseEvent = engine::Event<bool>;  // the new pause state

    engine::Ref<engine::Animator> PauseAnimator;  // bool "Pause"; the resume ends with "EndResumeAnimation"
    PauseEvent OnPauseChange;

    bool IsPause() const { return isPause; }

    void OnClickPauseButton();
    void OnClickResume();
    // Called by the end event of the resume animation.
    void EndResumeAnimation();
    void OnClickMenu();
    void OnClickLevels();

protected:
    void Awake() override;

private:
    bool isPause = false;
};
