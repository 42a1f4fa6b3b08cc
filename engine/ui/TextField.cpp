/*
 * Edits a text in place from the keyboard and draws a caret after its last line. Update does
 * nothing without focus; with it, typed characters are taken first, then backspace, then the text
 * is written back once, and the keys that end editing come last. Draw calls Text::Draw before it
 * reads _rendered for the caret.
 */
#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Counts the bytes that begin a character: "é" is 0xC3 0xA9, and only 0xC3 counts, so the result
// is 1.
std::size_t CodePoints(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char b) { return !IsContinuation(b); }));
}

// Continuation bytes stand behind their lead byte, so they go first: "aé" loses 0xA9, then 0xC3,
// and "a" is left.
void DropLastCodePoint(std::string& utf8) {
    while (!utf8.empty() && IsContinuation(utf8.back())) utf8.pop_back();
    if (!utf8.empty()) utf8.pop_back();
}

constexpr float CaretPixels = 2;

} // namespace

TextField::TextField() { RaycastTarget = true; }

void TextField::SetFocused(bool focused) {
    if (focused == _focused) return;
    if (focused && (!Interactable || !IsActiveAndEnabled())) return;
    // _focused is not written here; the event system is asked to move the focus, with null to give
    // it up.
    EventSystem::Of(GetWorld()).SetFocus(focused ? this : nullptr);
}

void TextField::OnDisable() { SetFocused(false); }

void TextField::Update() {
    if (!_focused) return;
    if (!Interactable) {
        SetFocused(false);
        return;
    }
    Input* input = GetWorld().FindModule<Input>();
    if (!input) return;
    std::string text = GetText();
    std::size_t count = CodePoints(text);
    bool changed = false;
    const std::string& typed = input->InputString();
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t end = i + 1;
        while (end < typed.size() && IsContinuation(typed[end])) ++end;
        bool control = static_cast<unsigned char>(typed[i]) < 0x20;
        // The limit counts characters, not bytes, and zero or less means none. With a limit of 3
        // and "ab" present, typing "cd" adds c and drops d.
        if (!control && (CharacterLimit <= 0 || count < static_cast<std::size_t>(CharacterLimit))) {
            text.append(typed, i, end - i);
            ++count;
            changed = true;
        }
        i = end;
    }
    if (input->GetKeyDown("backspace") && !text.empty()) {
        DropLastCodePoint(text);
        changed = true;
    }
    if (changed) {
        SetText(text);
        OnValueChanged.Raise(GetText());
    }
    if (input->GetKeyDown("return") || input->GetKeyDown("keypad enter") || input->GetKeyDown("escape")) SetFocused(false);
}

void TextField::Draw(UiPainter& painter, const UiPlacement& place, float alpha) {
    Text::Draw(painter, place, alpha);
    Vec2 pixels = place.PixelScale();
    if (!_focused || _rendered.LineHeight == 0 || pixels.X == 0 || pixels.Y == 0) return;
    engine::Color color = Multiply(Color, _tint);
    color.A *= alpha;
    Rect block = BlockRect(place);
    float perPixelX = 1 / std::abs(pixels.X), perPixelY = 1 / std::abs(pixels.Y);
    // The metrics are in pixels and y points up, so they are divided by the scale and taken off
    // the block's top. At 2 pixels per unit the caret is 1 unit wide.
    float top = block.Max().Y - _rendered.LastLineTop * perPixelY;
    float height = _rendered.LineHeight * perPixelY;
    painter.Fill(place, {block.X + _rendered.LastLineEnd * perPixelX, top - height, CaretPixels * perPixelX, height}, color);
}

} // namespace engine
