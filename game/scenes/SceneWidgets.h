#pragma once
// Small helpers for the scenes built in code: shaped literal texts, labels, icon buttons and sprites.
//
// Positions are anchored positions from the parent's centre, in canvas units (y up). PagePoint turns
// a point of the 1080 x 1920 art (from the top-left corner, y down) into one from the screen's centre.
#include <memory>
#include <string>

#include "engine/Display.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ui.h"

namespace SceneWidgets {

// Literal Persian texts are written in reading order and shaped once, as widgets draw what they get.
std::string Shaped(const char* readingOrder);

engine::Vec2 PagePoint(float x, float yDown);

// Null when there is no display or no such sprite.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& resourcePath);

engine::Text& AddText(engine::GameObject& parent, const char* name, const std::string& text, float fontSize,
                      engine::Vec2 at, engine::Vec2 size);

// A round button with an icon on it, 150 units wide.
engine::Button& AddIconButton(engine::GameObject& parent, const char* name, const char* icon, engine::Vec2 at);

} // namespace SceneWidgets
