/*
 * Builds a portrait object from a character's template and then drives it. Create fills the
 * component and leaves the object inactive; Active moves it under a slot, shows it and hands the
 * face choice to SetMode. Both SetMode overloads end in the same animation track of Graphic.
 */
#include "story/ConversationAvatar.h"

#include "engine/Portrait.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace Conversation {

ConversationAvatar& ConversationAvatar::Create(engine::GameObject& parent, const AvatarTemplate& avatar) {
    engine::GameObject& root = parent.CreateChild(avatar.Name.empty() ? "Avatar" : avatar.Name);
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SizeDelta = avatar.Size;
    rect.Pivot = {0.5f, 0};  // portraits stand on the slot's bottom edge
    auto& graphic = root.AddComponent<engine::SkeletonGraphic>();
    graphic.Skeleton = avatar.Skeleton;
    graphic.RaycastTarget = false;
    auto& copy = root.AddComponent<ConversationAvatar>();
    copy.CharacterName = avatar.CharacterName;
    copy.MyRect = &rect;
    copy.Graphic = &graphic;
    copy.TextColor = avatar.TextColor;
    copy.NormalFace = avatar.NormalFace;
    copy.Faces = avatar.Faces;
    root.SetActive(false);
    return copy;
}

void ConversationAvatar::Active(engine::RectTransform& parent, const std::string& mode, bool isHidden) {
    Owner().SetParent(&parent.Owner());
    Owner().LocalScale = {1, 1, 1};
    if (MyRect) {
        MyRect->SetAnchorsAndPivot({0.5f, 0});
        MyRect->AnchoredPosition = {0, 0};
    }
    Owner().SetActive(true);
    SetMode(mode, isHidden);
}

void ConversationAvatar::SetMode(const std::string& name, bool isHidden) {
    if (!Graphic) return;
    const FaceClass* face = FindFace(Faces, name);
    // An empty or unknown name lands here too, so a line that names no face shows the normal one.
    if (!face || face->AnimName.empty()) face = &NormalFace;
    // Set on each call, so a silhouette's black does not stay on for the next visible line.
    Graphic->Color = isHidden ? engine::Color::Black() : engine::Color::White();
    Graphic->SetAnimation(0, face->AnimName, face->IsLoop);
}

void ConversationAvatar::SetMode(FaceMode mode) {
    if (!Graphic) return;
    const FaceClass* chosen = nullptr;
    for (const FaceClass& face : Faces)
        if (face.Mode == mode) chosen = &face;
    // Without a face of that mood the current animation runs on. The tint is left alone, and the
    // face's own IsLoop is not consulted.
    if (chosen) Graphic->SetAnimation(0, chosen->AnimName, true);
}

void ConversationAvatar::Deactive() { Owner().SetActive(false); }

void ConversationAvatar::Destroy() { GetWorld().Destroy(Owner()); }

} // namespace Conversation
