#include "story/ConversationOverlayBuilder.h"

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Ui.h"
#include "story/ConversationSystem.h"
#include "story/ConversationVision.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace Conversation {

namespace {

// Lighter than a page's shade: the room the characters talk about stays readable.
constexpr engine::Color Shade = Palette::Dim(0.45f);
constexpr engine::Vec2 BoxSize{1040, 400};
constexpr float BoxBottom = 40;             // above the screen's lower edge
constexpr float PortraitInset = 170;        // the portrait's centre from the box's side
constexpr engine::Vec2 TextInset{48, 56};   // the text's margins inside the box

ConversationVision& BuildBox(engine::GameObject& overlay, VisionAlign align) {
    const bool right = align == VisionAlign::Right;
    engine::GameObject& box = overlay.CreateChild(right ? "RightBox" : "LeftBox");
    auto& rect = box.AddComponent<engine::RectTransform>();
    rect.SetAnchorsAndPivot({0.5f, 0});
    rect.AnchoredPosition = {0, BoxBottom};
    rect.SizeDelta = BoxSize;
    Widgets::Paint(box, "Sprites/Ui/DialogueBox").RaycastTarget = false;

    // The portrait stands on the box's upper edge, on the speaker's side.
    engine::GameObject& place = box.CreateChild("AvatarPlace");
    auto& placeRect = place.AddComponent<engine::RectTransform>();
    placeRect.SetAnchorsAndPivot({right ? 1.0f : 0.0f, 1});
    placeRect.Pivot = {0.5f, 0};
    placeRect.AnchoredPosition = {right ? -PortraitInset : PortraitInset, -12};
    placeRect.SizeDelta = {0, 0};

    engine::GameObject& textObject = box.CreateChild("Text");
    auto& textRect = textObject.AddComponent<engine::RectTransform>();
    textRect.Stretch();
    textRect.SizeDelta = {-2 * TextInset.X, -2 * TextInset.Y};
    auto& text = textObject.AddComponent<engine::Text>();
    text.Color = Palette::Ink;

    auto& vision = box.AddComponent<ConversationVision>();
    vision.MyVision = align;
    vision.BoxRoot = &box;
    vision.AvatarPlaceRect = &placeRect;
    vision.MyText = &text;
    vision.AudioPlayer = &Widgets::AddSound(box, nullptr, engine::AudioGroup::Dialogue);
    vision.BaseAnimator = &Widgets::AddAnimator(box, "Animations/ConversationBox");
    box.SetActive(false);
    return vision;
}

} // namespace

ConversationSystem& BuildConversationOverlay(engine::GameObject& owner, engine::GameObject& canvas) {
    engine::GameObject& overlay = Widgets::AddLayer(canvas, "Conversation");
    overlay.AddComponent<engine::Image>().Color = Shade;  // the raycast target that takes the taps

    auto& system = owner.AddComponent<ConversationSystem>();
    system.OverlayRoot = &overlay;
    system.RightVision = &BuildBox(overlay, VisionAlign::Right);
    system.LeftVision = &BuildBox(overlay, VisionAlign::Left);
    overlay.SetActive(false);
    return system;
}

} // namespace Conversation
