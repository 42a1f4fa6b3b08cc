#pragma once
// Fits the gameplay camera to the room: the visible width becomes the room sprite's full width,
// centred on it. Taller screens show bands above and below the room; wider ones cut its top and bottom.
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Camera;
}

class CameraAspectChecker : public engine::Component {
public:
    engine::Ref<engine::GameObject> CameraTransform;
    engine::Ref<engine::Camera> MyCamera;  // orthographic

    // bound: the room's base sprite in world units. The camera keeps its own depth.
    void RefreshAspectCamera(const engine::Bounds& bound);
};
