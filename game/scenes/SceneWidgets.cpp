/*
 * Builds canvas widgets for scenes made in code. Each Add function makes a child object, places it
 * with a RectTransform, adds what it draws, and returns the component so that the caller can set
 * it further. AddText draws its text as given, so Persian literals go through Shaped first.
 */
#include "scenes/SceneWidgets.h"

#include "text/PersianChar.h"

namespace SceneWidgets {

std::string Shaped(const char* readingOrder) {
    static const PersianChar shaper;
    // When shaping gives no value, the text is returned as it was written.
    return shaper.OskelPersianText(std::string_view(readingOrder)).value_or(readingOrder);
}

engine::Vec2 PagePoint(float x, float yDown) {
    // With a 1080 x 1920 reference, (540, 960) becomes (0, 0) and (230, 1790) becomes (-310,
    // -830).
    return {x - engine::Canvas::DefaultReferenceResolution.X / 2, engine::Canvas::DefaultReferenceResolution.Y / 2 - yDown};
}

std::shared_ptr<engine::Sprite> LoadSprite(const std::string& resourcePath) {
    engine::Display* display = engine::Display::Current();
    return display ? display->LoadSprite(resourcePath) : nullptr;
}

engine::Text& AddText(engine::GameObject& parent, const char* name, const std::string& text, float fontSize,
                      engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchoredPosition = at;
    rect.SizeDelta = size;
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.FontSize = fontSize;
    label.Alignment = engine::Alignment::MiddleCenter;
    return label;
}

engine::Button& AddIconButton(engine::GameObject& parent, const char* name, const char* icon, engine::Vec2 at) {
    engine::GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchoredPosition = at;
    rect.SizeDelta = {150, 150};
    object.AddComponent<engine::Image>().Sprite = LoadSprite("Sprites/Ui/Button_Round");
    auto& button = object.AddComponent<engine::Button>();

    engine::GameObject& glyph = object.CreateChild("Icon");
    auto& glyphRect = glyph.AddComponent<engine::RectTransform>();
    glyphRect.SizeDelta = {90, 90};
    auto& image = glyph.AddComponent<engine::Image>();
    image.Sprite = LoadSprite(icon);
    image.PreserveAspect = true;
    // The icon lies over the button, so it is left out of raycasts and presses go to the round
    // image below.
    image.RaycastTarget = false;
    return button;
}

} // namespace SceneWidgets
