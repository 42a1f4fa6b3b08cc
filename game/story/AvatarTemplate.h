#pragma once
// A character as authored: what every copy of its portrait is made from (content/Story/Avatars/<Name>.json).
//   { "CharacterName": "Tornik", "TextColor": [1, 0.96, 0.9, 1], "Size": [380, 440],
//     "NormalFace": { "Mode": "Normal", "AnimName": "Idle" },
//     "Faces": [ { "Mode": "Smile", "AnimName": "Smile", "IsLoop": true }, ... ],
//     "Skeleton": { ...the flip-book animations, engine/Portrait.h... } }
// A face's IsLoop, when left out, is its animation's own Loop.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Portrait.h"
#include "story/ConversationData.h"

namespace Conversation {

struct FaceClass {
    FaceMode Mode = FaceMode::Normal;
    std::string AnimName;
    bool IsLoop = true;
};

struct AvatarTemplate {
    std::string Name;  // the file's name
    std::string CharacterName;
    engine::Color TextColor = engine::Color::White();
    engine::Vec2 Size{380, 440};  // the portrait, canvas units
    FaceClass NormalFace;
    std::vector<FaceClass> Faces;
    std::shared_ptr<const engine::SkeletonData> Skeleton;  // null: a portrait without animations
};

// The last face whose AnimName matches name, both trimmed of blanks and compared case-blind; null when
// none does. A face with an empty AnimName never matches.
const FaceClass* FindFace(const std::vector<FaceClass>& faces, const std::string& name);

} // namespace Conversation
