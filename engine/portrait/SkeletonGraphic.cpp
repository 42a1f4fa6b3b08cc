#include "engine/Log.h"
#include "engine/Portrait.h"

namespace engine {

void SkeletonGraphic::SetAnimation(int track, std::string animationName, bool loop) {
    if (track != 0 || animationName.empty()) {
        Log::Error("Portrait " + Owner().Path() + ": cannot play \"" + animationName + "\" on track " + std::to_string(track) +
                   " (one track, 0, and a named animation)");
        return;
    }
    _animation = std::move(animationName);
    _loop = loop;
}

} // namespace engine
