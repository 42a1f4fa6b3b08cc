/*
 * Builds interface objects in code out of engine components. The Add functions make a child or put
 * a component on an object they are given, and hand back references for the caller to adjust.
 * Place gives an object its rectangle and Paint its picture, and the cards, images and buttons are
 * made from these two. Art coordinates pass through ArtPoint, so positions can be read straight
 * off a drawing. Missing art does not stop the building: Paint falls back to a plain colour.
 */
#include "ui/Widgets.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "text/PersianChar.h"
#include "text/components/PersianLang.h"

namespace Widgets {

namespace {

// Where the icon sits on the round button's art, whose own size is this.
constexpr engine::Vec2 RoundArtSize{160, 160};
// The icon's centre in art points and the side of its square; 78 of 160 puts it 2 above the
// middle.
constexpr float IconArtX = 80, IconArtY = 78, IconArtSize = 96;

} // namespace

// Moves the origin from the top left corner to the centre and flips y: on a 1080 x 1920 page (0,
// 0) becomes (-540, 960).
engine::Vec2 ArtPoint(float x, float yDown, engine::Vec2 artSize) { return {x - artSize.X / 2, artSize.Y / 2 - yDown}; }

std::string Shaped(std::string_view readingOrder) {
    // Built on the first call and shared by later ones.
    static const PersianChar shaper;
    return ShapeForDisplay(shaper, std::string(readingOrder));
}

std::shared_ptr<engine::Sprite> LoadSprite(const std::string& resourcePath) {
    engine::Display* display = engine::Display::Current();
    if (!display) return nullptr;
    auto sprite = display->LoadSprite(resourcePath);
    if (!sprite) engine::Log::Error("Missing sprite: " + resourcePath);
    return sprite;
}

// Adds a new RectTransform rather than looking for one, so the helpers here call it once, right
// after CreateChild.
engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 at, engine::Vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchoredPosition = at;
    rect.SizeDelta = size;
    return rect;
}

engine::GameObject& AddLayer(engine::GameObject& parent, const char* name) {
    engine::GameObject& layer = parent.CreateChild(name);
    layer.AddComponent<engine::RectTransform>().Stretch();
    return layer;
}

engine::Image& Paint(engine::GameObject& object, const char* sprite, engine::Color fallback) {
    auto& image = object.AddComponent<engine::Image>();
    // The check comes first because LoadSprite takes a std::string, which must not be built from a
    // null pointer.
    image.Sprite = sprite ? LoadSprite(sprite) : nullptr;
    // The fallback is set only without a sprite; set on loaded art as well, it would tint it.
    if (!image.Sprite) image.Color = fallback;
    return image;
}

Page AddPage(engine::GameObject& parent, const char* name, const char* cardSprite, engine::Vec2 cardSize) {
    engine::GameObject& root = AddLayer(parent, name);
    root.AddComponent<engine::Image>().Color = Palette::PageShade;
    engine::GameObject& card = root.CreateChild("Card");
    Place(card, {0, 0}, cardSize);
    Paint(card, cardSprite);
    return {root, card};
}

engine::Image& AddImage(engine::GameObject& parent, const char* name, const char* sprite, engine::Vec2 at,
                        engine::Vec2 size, engine::Color fallback) {
    engine::GameObject& object = parent.CreateChild(name);
    Place(object, at, size);
    engine::Image& image = Paint(object, sprite, fallback);
    // Paint leaves the image taking presses, so this has to come after it.
    image.RaycastTarget = false;
    return image;
}

engine::Text& AddText(engine::GameObject& parent, const char* name, const std::string& text, float fontSize,
                      engine::Vec2 at, engine::Vec2 size, engine::Color colour) {
    engine::GameObject& object = parent.CreateChild(name);
    Place(object, at, size);
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.FontSize = fontSize;
    label.Color = colour;
    label.Alignment = engine::Alignment::MiddleCenter;
    label.Wrap = false;
    label.RaycastTarget = false;
    return label;
}

// The sprite must not be null here, although Paint accepts null: the label's colour is chosen by
// the end of the path.
engine::Button& AddButton(engine::GameObject& parent, const char* name, const char* sprite, engine::Vec2 at,
                          engine::Vec2 size, const std::string& label, std::function<void()> onClick) {
    engine::GameObject& object = parent.CreateChild(name);
    Place(object, at, size);
    Paint(object, sprite);
    auto& button = object.AddComponent<engine::Button>();
    button.OnClick.Add(std::move(onClick));
    // Cream reads on the green and red buttons but hardly on gold, which takes ink.
    const engine::Color colour = std::string_view(sprite).ends_with("Button_Gold") ? Palette::Ink : Palette::Cream;
    // Text size and lift follow the button's height: at 100 units the font is 36 and the label
    // sits 5 above the centre.
    if (!label.empty()) AddText(object, "Label", label, size.Y * 0.36f, {0, size.Y * 0.05f}, size, colour);
    return button;
}

engine::Button& AddIconButton(engine::GameObject& parent, const char* name, const char* icon, engine::Vec2 at,
                              std::function<void()> onClick, float diameter) {
    engine::GameObject& object = parent.CreateChild(name);
    Place(object, at, {diameter, diameter});
    Paint(object, "Sprites/Ui/Button_Round");
    auto& button = object.AddComponent<engine::Button>();
    button.OnClick.Add(std::move(onClick));

    // Art units to canvas units: a diameter of 150 gives 0.9375, so the icon is 90 wide and 1.875
    // above the centre.
    const float scale = diameter / RoundArtSize.X;
    const engine::Vec2 iconAt = ArtPoint(IconArtX, IconArtY, RoundArtSize);
    engine::GameObject& glyph = object.CreateChild("Icon");
    Place(glyph, {iconAt.X * scale, iconAt.Y * scale}, {IconArtSize * scale, IconArtSize * scale});
    engine::Image& image = Paint(glyph, icon, Palette::Ink);
    // An icon that is not square keeps its proportions inside the square box.
    image.PreserveAspect = true;
    // The icon lies over the button, so it must let presses through to it.
    image.RaycastTarget = false;
    return button;
}

Film AddFilm(engine::GameObject& parent, const char* name) {
    engine::GameObject& screen = AddLayer(parent, name);
    screen.AddComponent<engine::Image>().Color = engine::Color::Black();
    engine::GameObject& film = AddLayer(screen, "Film");
    auto& player = film.AddComponent<engine::VideoPlayer>();
    // The picture holds a plain pointer to the player; on the same object, the two live and go
    // together.
    film.AddComponent<engine::VideoImage>().Player = &player;
    auto& sound = film.AddComponent<engine::AudioSource>();
    sound.Group = engine::AudioGroup::Dialogue;
    return {screen, player, sound};
}

engine::AudioSource& AddSound(engine::GameObject& object, const char* clip, engine::AudioGroup group) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.Group = group;
    engine::Audio* audio = engine::Audio::Current();
    // The group is set above even when no clip is loaded, so a clip given later already plays in
    // the right one.
    if (audio && clip) source.Clip = audio->LoadClip(clip);
    return source;
}

engine::Animator& AddAnimator(engine::GameObject& object, const char* controller) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(engine::AnimatorSystem::Of(object.GetWorld()).LoadController(controller));
    return animator;
}

} // namespace Widgets
