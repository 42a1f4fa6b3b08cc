#pragma once
// The page kit: what every page, overlay and scene built in code is made of.
//
// Points are those of the art (content/Sprites/README.md): x from the left, y down from the top, in
// pixels of the 1080 x 1920 reference. ArtPoint turns one into an anchored position from the centre of
// the art's own rectangle (the page's, or a card's or a key's of the given size), in canvas units with
// y up. Sprites and clips are resource paths ("Sprites/Ui/Button", "Audio/Sfx/Ding").
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/Video.h"
#include "ui/Palette.h"

namespace Widgets {

constexpr engine::Vec2 PageSize = engine::Canvas::DefaultReferenceResolution;

engine::Vec2 ArtPoint(float x, float yDown, engine::Vec2 artSize = PageSize);

// A literal Persian text, written in reading order, shaped for the text widgets (which draw what they
// get, left to right).
std::string Shaped(std::string_view readingOrder);

// Null when there is no display (logged when there is one but not the sprite).
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& resourcePath);

// Centred on a point of the parent, at a size in canvas units.
engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 at, engine::Vec2 size);

// A child that covers the whole parent: a layer of a page (its root, a group shown together).
engine::GameObject& AddLayer(engine::GameObject& parent, const char* name);

// The sprite on the object, or a plain rectangle of the fallback colour when it cannot be loaded.
// It takes presses (what a button or a blocking backdrop needs).
engine::Image& Paint(engine::GameObject& object, const char* sprite, engine::Color fallback = Palette::Cream);

// A full-screen page: Root is a shade that takes every press behind the page, Card the art over it
// (cardSize units, centred).
struct Page {
    engine::GameObject& Root;
    engine::GameObject& Card;
};
Page AddPage(engine::GameObject& parent, const char* name, const char* cardSprite, engine::Vec2 cardSize = PageSize);

// A picture that takes no presses; a null sprite makes a plain rectangle of the fallback colour.
engine::Image& AddImage(engine::GameObject& parent, const char* name, const char* sprite, engine::Vec2 at,
                        engine::Vec2 size, engine::Color fallback = Palette::Cream);

// A text that takes no presses, centred, not wrapped: display-order Persian comes broken into lines.
engine::Text& AddText(engine::GameObject& parent, const char* name, const std::string& text, float fontSize,
                      engine::Vec2 at, engine::Vec2 size, engine::Color colour = Palette::Cream);

// A sprite button calling onClick, with a label when one is given (cream, ink on the gold art).
engine::Button& AddButton(engine::GameObject& parent, const char* name, const char* sprite, engine::Vec2 at,
                          engine::Vec2 size, const std::string& label, std::function<void()> onClick);

// A round gold button with an icon, calling onClick.
engine::Button& AddIconButton(engine::GameObject& parent, const char* name, const char* icon, engine::Vec2 at,
                              std::function<void()> onClick, float diameter = 150);

// An audio source with a clip, or none when clip is null (set later). Without audio it stays silent; a
// missing file is logged by the audio module.
engine::AudioSource& AddSound(engine::GameObject& object, const char* clip, engine::AudioGroup group);

// A full-screen black screen showing a film: Screen/Film holds the player, its picture and its sound,
// which follows the sound switch (the dialogue group), as the films' voices do.
struct Film {
    engine::GameObject& Screen;
    engine::VideoPlayer& Player;
    engine::AudioSource& Sound;
};
Film AddFilm(engine::GameObject& parent, const char* name);

// An animator playing a controller of content/Animations ("Animations/HintBox"); a missing or invalid
// one is logged and leaves it idle.
engine::Animator& AddAnimator(engine::GameObject& object, const char* controller);

} // namespace Widgets
