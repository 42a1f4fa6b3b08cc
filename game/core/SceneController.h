#pragma once
// Base of the top-level scene controllers (menu, gameplay, video). Its start step reports the scene
// loaded and fades the black page out, unless the controller does that itself later
// (ManualBlackPageHiding). A scene opened without the core object boots first and is reopened after.
#include "core/Scenes.h"
#include "engine/Object.h"

class SceneController : public engine::Component {
public:
    SceneEnum MyScene = SceneEnum::Menu;
    bool ManualBlackPageHiding = false;

    virtual void HideBlackPage();

protected:
    // Derived controllers that override Start call this in the middle of their own start step.
    void Start() override;
};
