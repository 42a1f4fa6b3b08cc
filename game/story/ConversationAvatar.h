#pragma once
// A character's portrait on screen: made as a copy of its template, moved into a dialogue box's slot
// (or the level menu's), and told which face to show.
//
//   Create(parent, template)   a new, hidden copy under parent
//   Active(slot, face, hidden) into the slot (scale 1, centred), shown, SetMode(face, hidden)
//   SetMode(name, isHidden)    the last face named so (trimmed, case-blind), else NormalFace; tinted
//                              white, or black for a silhouette
//   Deactive / Destroy         hide it / destroy its object
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "story/AvatarTemplate.h"

namespace engine {
class RectTransform;
class SkeletonGraphic;
}

namespace Conversation {

class ConversationAvatar : public engine::Component {
public:
    std::string CharacterName;
    engine::Ref<engine::RectTransform> MyRect;
    engine::Ref<engine::SkeletonGraphic> Graphic;  // null: a static portrait
    engine::Color TextColor = engine::Color::White();
    FaceClass NormalFace;
    std::vector<FaceClass> Faces;

    static ConversationAvatar& Create(engine::GameObject& parent, const AvatarTemplate& avatar);

    void Active(engine::RectTransform& parent, const std::string& mode, bool isHidden);
    void SetMode(const std::string& name, bool isHidden);
    // Loops the last face of that mood.
    void SetMode(FaceMode mode);
    void Deactive();
    void Destroy();
};

} // namespace Conversation
