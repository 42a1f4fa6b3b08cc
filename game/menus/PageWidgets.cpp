/*
 * Makes the common parts of code-built pages: shaded page with card, picture, label, button,
 * sound. Each helper creates or fills an object and returns the component, so the caller can
 * adjust it further. Missing art does not stop a page from being built.
 */
#include "menus/PageWidgets.h"

#include <string_view>

#include "engine/Log.h"
#include "engine/World.h"
#include "scenes/SceneWidgets.h"

namespace PageWidgets {

namespace {

std::shared_ptr<engine::Sprite> LoadSprite(const char* path) {
    // The qualifier is needed: a bare LoadSprite would call this function itself. A missing sprite
    // is logged only when there is a display, and the null result goes back to the caller either
    // way.
    auto sprite = SceneWidgets::LoadSprite(path);
    if (!sprite && engine::Display::Current()) engine::Log::Error(std::string("Missing sprite: ") + path);
    return sprite;
}

engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 at, engine::Vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchoredPosition = at;
    rect.SizeDelta = size;
    return rect;
}

} // namespace

// Art positions count from the top left with y down, while the result counts from the centre with
// y up. In 900 x 600 art, (450, 470) gives (0, -170).
engine::Vec2 ArtPoint(float x, float yDown, engine::Vec2 artSize) { return {x - artSize.X / 2, artSize.Y / 2 - yDown}; }

Page AddPage(engine::GameObject& parent, const char* name, const char* cardSprite, engine::Vec2 cardSize) {
    engine::GameObject& root = parent.CreateChild(name);
    // The root fills its parent with the shade, and the card lies centred on it at its own size.
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::Image>().Color = Shade;
    engine::GameObject& card = root.CreateChild("Card");
    Place(card, {0, 0}, cardSize);
    auto& art = card.AddComponent<engine::Image>();
    art.Sprite = LoadSprite(cardSprite);
    if (!art.Sprite) art.Color = Cream;
    return {root, card};
}

engine::Image& AddImage(engine::GameObject& parent, const char* name, const char* sprite, engine::Vec2 at,
                        engine::Vec2 size, engine::Color fallback) {
    engine::GameObject& object = parent.CreateChild(name);
    Place(object, at, size);
    auto& image = object.AddComponent<engine::Image>();
    image.Sprite = sprite ? LoadSprite(sprite) : nullptr;
    if (!image.Sprite) image.Color = fallback;
    // Pictures let taps pass; a caller that puts a button on one turns this on again, as the
    // settings switches do.
    image.RaycastTarget = false;
    return image;
}

engine::Text& AddLabel(engine::GameObject& parent, const char* name, const std::string& text, float fontSize,
                       engine::Vec2 at, engine::Vec2 size, engine::Color colour) {
    engine::Text& label = SceneWidgets::AddText(parent, name, text, fontSize, at, size);
    label.Color = colour;
    label.Wrap = false;
    label.RaycastTarget = false;
    return label;
}

// The sprite path must not be null, since its ending also chooses the label's colour: a path
// ending in Button_Gold gets ink, others cream.
engine::Button& AddButton(engine::GameObject& parent, const char* name, const char* sprite, engine::Vec2 at,
                          engine::Vec2 size, const std::string& label, std::function<void()> onClick) {
    engine::GameObject& object = parent.CreateChild(name);
    Place(object, at, size);
    auto& image = object.AddComponent<engine::Image>();
    image.Sprite = LoadSprite(sprite);
    auto& button = object.AddComponent<engine::Button>();
    button.OnClick.Add(std::move(onClick));
    // Cream reads on the green and red buttons but hardly on gold, which takes ink.
    const engine::Color colour = std::string_view(sprite).ends_with("Button_Gold") ? Ink : Cream;
    // Text scales with the button's height: at 150 high the font is 54 and the label sits 7.5
    // above the centre. An empty label makes no text object.
    if (!label.empty()) AddLabel(object, "Label", label, size.Y * 0.36f, {0, size.Y * 0.05f}, size, colour);
    return button;
}

engine::Button& AddIconButton(engine::GameObject& parent, const char* name, const char* icon, engine::Vec2 at,
                              std::function<void()> onClick) {
    engine::Button& button = SceneWidgets::AddIconButton(parent, name, icon, at);
    button.OnClick.Add(std::move(onClick));
    return button;
}

engine::AudioSource& AddSound(engine::GameObject& object, const char* clip, engine::AudioGroup group) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.Group = group;
    engine::Audio* audio = engine::Audio::Current();
    // Without an audio system or a clip name the source is still returned, just with no clip, so
    // callers can store it as usual.
    if (audio && clip) source.Clip = audio->LoadClip(clip);
    return source;
}

std::shared_ptr<const engine::AnimatorController> LoadController(engine::GameObject& object, const char* path) {
    return engine::AnimatorSystem::Of(object.GetWorld()).LoadController(path);
}

} // namespace PageWidgets
