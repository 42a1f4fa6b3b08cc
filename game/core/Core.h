#pragma once
// The boot component on the core object, the one object that lives for the whole run. When it starts
// it keeps the core object through every scene change, prepares the level database behind the
// please-wait overlay and opens the first scene behind the black page.
//
// Content that cannot be read stops the boot there: the message is shown on the overlay, logged as
// an error, and a headless run quits with exit code 1.
#include <string>

#include "core/Scenes.h"
#include "engine/Object.h"

class BlackPage;
namespace engine {
class Text;
}

class Core : public engine::Component {
public:
    static Core* Instance() { return _refrence.Get(); }

    engine::Ref<BlackPage> BlackPageRefrence;
    SceneEnum FirstScene = SceneEnum::Menu;
    engine::Ref<engine::GameObject> PleaseWaitObj;
    engine::Ref<engine::Text> PleaseWaitText;  // on the overlay; shows why the boot stopped

    // Set by the scene builder when other content of the core object failed to load; the boot then
    // stops with it.
    std::string BootError;

protected:
    void Awake() override { _refrence = this; }
    void Start() override;

private:
    void FailBoot(const std::string& message);

    static engine::Ref<Core> _refrence;
};
