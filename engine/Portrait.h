#pragma once
// Illustrated characters, as a stand-in for a skeletal animation runtime.
//
//   SkeletonGraphic   a UI image of the character (Sprite, Color as its tint) and the animation it plays:
//                     SetAnimation(0, name, loop), AnimationName(), IsLooping()
//
// It is drawn as its sprite multiplied by its colour, like any Image (engine/Ui.h): white shows the portrait
// as drawn, black its silhouette. The animation is recorded, not posed: there are no bones to move.
#include <string>

#include "engine/Ui.h"

namespace engine {

class SkeletonGraphic : public Image {
public:
    // Starts the animation on track 0 from its beginning. Another track, or an empty name, is refused with a
    // logged error: the portraits have a single track.
    void SetAnimation(int track, std::string animationName, bool loop);
    // The animation of track 0; empty before the first.
    const std::string& AnimationName() const { return _animation; }
    bool IsLooping() const { return _loop; }

private:
    std::string _animation;
    bool _loop = false;
};

} // namespace engine
