#pragma once
// The video scene's controller: plays the film the main manager asked for, skippable, then runs the
// manager's continuation. With no film (or one that does not load) the continuation follows after a
// second; with no continuation the main menu opens. The coin board stays hidden while the scene is open:
// nothing is drawn over a film.
#include "core/SceneController.h"

class VideoScene : public SceneController {
public:
    static constexpr float NoClipWait = 1;  // seconds

    static VideoScene* Instance() { return _refrence.Get(); }

    VideoScene() { MyScene = SceneEnum::Video; }

protected:
    void Awake() override { _refrence = this; }
    void Start() override;
    void OnDestroy() override;

private:
    void endVideo();

    engine::Ref<engine::GameObject> _hiddenBoard;

    static engine::Ref<VideoScene> _refrence;
};
