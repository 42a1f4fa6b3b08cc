/*
 * Moves and sizes the camera from a room's bounds, or does nothing while either reference is
 * unset.
 */
#include "core/CameraAspectChecker.h"

#include "engine/Graphics.h"

void CameraAspectChecker::RefreshAspectCamera(const engine::Bounds& bound) {
    if (!CameraTransform || !MyCamera) return;
    const engine::Vec3 at = CameraTransform->Position();
    CameraTransform->SetPosition({bound.Center.X, bound.Center.Y, at.Z});
    // The size is half the visible height: a half width of 8 at aspect 2 gives 4.
    MyCamera->OrthographicSize = bound.Extents.X / MyCamera->Aspect();
}
