#pragma once
// One button of the level menu: a level index shown as locked (lock, no number), done (number and
// tick) or open (number), as the level database has it. A press on an unlocked one plays its level.
#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class UI_LevelsButton : public engine::Component {
public:
    engine::Ref<engine::RectTransform> MyRect;
    int currentIndex = 0;
    engine::Ref<engine::Text> LevelNumber;
    engine::Ref<engine::GameObject> LockObj;
    engine::Ref<engine::GameObject> TickObj;
    engine::Ref<engine::Animator> MyAnimator;  // the reveal, on the bool "Show"

    void Init(engine::GameObject& ParentOfButtons);
    void SetDetail(int index);
    void Show();
    void Deactive();
    void OnClick();
    void EndAnimation() {}

protected:
    void Awake() override;
};
