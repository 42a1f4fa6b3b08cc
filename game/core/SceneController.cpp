#include "core/SceneController.h"

#include "core/Core.h"

void SceneController::Start() {
    if (!Core::Instance()) {
        // Opened on its own: boot first; boot reopens this scene behind the fade.
        Scenes::SetCatchScene(MyScene);
        Scenes::Load(SceneEnum::Core, true);
        return;
    }
    Scenes::SceneLoaded(MyScene);
    if (!ManualBlackPageHiding) HideBlackPage();
}

void SceneController::HideBlackPage() { Scenes::HideBlackPage(); }
