#pragma once
// Illustrated characters, in place of a skeletal animation runtime: named flip-book animations of
// layered sprite frames.
//
//   FlipBook          frames (each a stack of sprite layers), seconds per frame, loop, and the layers
//                     that change while the mouth is open
//   SkeletonData      the animations of one character by name; FromJson reads the avatar file's form
//   SkeletonGraphic   a UI graphic that plays one of them: SetAnimation(0, name, loop), Color as its
//                     tint (white shows the portrait as drawn, black its silhouette), MouthOpen
//
// Without SkeletonData the graphic is drawn as its Sprite, like any Image (engine/Ui.h), and an animation
// is only recorded. Every layer fills the graphic's rectangle, so a character's layers share one size.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Ui.h"

namespace engine {

struct FlipBook {
    std::vector<std::vector<std::string>> Frames;  // sprite resource paths, the lowest layer first
    float SecondsPerFrame = 0.1f;
    bool Loop = true;  // the character's own intention; SetAnimation's flag decides how it plays
    std::map<std::string, std::string> OpenMouth;  // layer -> the layer drawn instead while the mouth is open
};

struct SkeletonData {
    std::map<std::string, FlipBook> Animations;

    const FlipBook* Find(const std::string& name) const;

    // The file's form; nullopt and *error (naming the field) when it is malformed:
    //   { "Sprites": "Sprites/Portraits/Tornik/",          prefix of every layer name
    //     "Animations": { "Idle": { "SecondsPerFrame": 0.4, "Loop": true,
    //                               "Frames": [ ["Body", "Eyes_Open", "Mouth_Closed"], ... ],
    //                               "OpenMouth": { "Mouth_Closed": "Mouth_Open" } } } }
    static std::optional<SkeletonData> FromJson(const nlohmann::json& json, std::string* error);
};

class SkeletonGraphic : public Image {
public:
    std::shared_ptr<const SkeletonData> Skeleton;
    bool MouthOpen = false;  // set every frame by whoever plays the voice

    // Starts the animation on track 0 from its first frame. Another track, an empty name, or a name the
    // skeleton does not have is refused with a logged error: the portraits have a single track.
    void SetAnimation(int track, std::string animationName, bool loop);
    // The animation of track 0; empty before the first.
    const std::string& AnimationName() const { return _animation; }
    bool IsLooping() const { return _loop; }
    // The frame on show: a looping animation cycles, another holds its last frame. -1 without one.
    int FrameIndex() const;
    // The layers drawn now, the mouth applied; empty without an animation.
    std::vector<std::string> CurrentLayers() const;

protected:
    void Update() override;

private:
    void Draw(UiPainter& painter, const UiPlacement& place, float alpha) override;
    const FlipBook* Playing() const;

    std::string _animation;
    bool _loop = false;
    float _time = 0;
    std::map<std::string, std::shared_ptr<engine::Sprite>> _layers;  // loaded on first draw; null: missing
};

} // namespace engine
