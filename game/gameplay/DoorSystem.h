#pragma once
// The room's door: locked (a tap plays the lock sound, shows the door alert and shakes the door, at most
// once per 1.3 s) until the gameplay manager opens it on a win. Nothing closes it again within a level.
//
// DoorAnimator needs the trigger "Shake" (Animations/DoorShake); CostumAniamtor, used only when
// IsCustomAnimator is set, needs the trigger "Open" (Animations/DoorCustomOpen).
#include <memory>

#include "engine/Object.h"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
}
class TouchPad;

class DoorSystem : public engine::Component {
public:
    static constexpr float LockReactionSeconds = 1.3f;

    // ---- Configured by the room
    engine::Ref<engine::SpriteRenderer> DoorSpriteRenderer;
    std::shared_ptr<engine::Sprite> DoorOpenSprite;
    std::shared_ptr<engine::Sprite> DoorCloseSprite;
    engine::Ref<engine::Animator> DoorAnimator;  // plays the shake
    bool IsCustomAnimator = false;
    engine::Ref<engine::Animator> CostumAniamtor;  // plays a custom opening
    engine::Ref<TouchPad> MyTouchPad;

    // ---- Runtime
    bool CanTouch = false;         // the door is closed
    bool canShowLockDoor = false;  // false during the lock reaction

    void ChangeDoorState(bool open);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowLockReaction();

    int _touchId = 0;
};
