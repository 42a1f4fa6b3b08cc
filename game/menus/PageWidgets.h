#pragma once
// Pieces the app-shell pages are built from, on top of the scene widgets. Points are those of the
// 1080 x 1920 art (x from the left, y down from the top; see content/Sprites/README.md), taken
// relative to the parent's centre; a page's card is 1080 x 1920, so its art points apply as they are.
#include <functional>
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ui.h"

namespace PageWidgets {

constexpr engine::Color Ink{0.231f, 0.165f, 0.184f, 1};      // #3B2A2F
constexpr engine::Color Cream{1.0f, 0.965f, 0.898f, 1};      // #FFF6E5
constexpr engine::Color Shade{0.118f, 0.078f, 0.094f, 0.6f};  // #1E1418, the dim behind pages

// A point of a w x h art, from its upper-left corner, as an anchored position from its centre.
engine::Vec2 ArtPoint(float x, float yDown, engine::Vec2 artSize);

// A full-screen page: Root is a shade that takes every press behind the page, Card the art over it
// (cardSize units, centred).
struct Page {
    engine::GameObject& Root;
    engine::GameObject& Card;
};
Page AddPage(engine::GameObject& parent, const char* name, const char* cardSprite,
             engine::Vec2 cardSize = {1080, 1920});

// A sprite at a point; a missing sprite leaves a plain rectangle of the fallback colour.
engine::Image& AddImage(engine::GameObject& parent, const char* name, const char* sprite, engine::Vec2 at,
                        engine::Vec2 size, engine::Color fallback = Cream);
// A label that takes no presses, centred, not wrapped (page texts carry their own line breaks).
engine::Text& AddLabel(engine::GameObject& parent, const char* name, const std::string& text, float fontSize,
                       engine::Vec2 at, engine::Vec2 size, engine::Color colour = Cream);
// A sprite button with a label on it, calling onClick.
engine::Button& AddButton(engine::GameObject& parent, const char* name, const char* sprite, engine::Vec2 at,
                          engine::Vec2 size, const std::string& label, std::function<void()> onClick);
// A round gold button with an icon, calling onClick.
engine::Button& AddIconButton(engine::GameObject& parent, const char* name, const char* icon, engine::Vec2 at,
                              std::function<void()> onClick);

// An audio source with a clip ("Audio/Sfx/Ding"), or none when clip is null (set later). Without audio it
// stays silent; a missing file is logged by the audio module.
engine::AudioSource& AddSound(engine::GameObject& object, const char* clip, engine::AudioGroup group);

// A controller from content/Animations; null (logged) when missing or invalid.
std::shared_ptr<const engine::AnimatorController> LoadController(engine::GameObject& object, const char* path);

} // namespace PageWidgets
