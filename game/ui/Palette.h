#pragma once
// The colours of the art (content/Sprites/README.md), named, so that what the game draws itself (text,
// plates, a fallback where a sprite is missing) matches the sprites. Nothing else in game/ spells out
// a colour of its own.
#include <cstdint>

#include "engine/Math.h"

namespace Palette {

constexpr engine::Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

constexpr engine::Color WithAlpha(engine::Color colour, float alpha) { return {colour.R, colour.G, colour.B, alpha}; }

constexpr engine::Color Ink = Hex(0x3B2A2F);    // outlines, icons, text on cream and paper
constexpr engine::Color Cream = Hex(0xFFF6E5);  // cards, keys, text on dark or coloured ground
constexpr engine::Color Paper = Hex(0xFFFDF7);
constexpr engine::Color Gold = Hex(0xF7B733);
constexpr engine::Color GoldDark = Hex(0xD98E1F);
constexpr engine::Color GoldLight = Hex(0xFFD970);
constexpr engine::Color Green = Hex(0x4CAF6A);
constexpr engine::Color GreenDark = Hex(0x2F8A4E);
constexpr engine::Color GreenLight = Hex(0x8FD9A0);
constexpr engine::Color Red = Hex(0xE0523F);
constexpr engine::Color RedDark = Hex(0xB23A2C);
constexpr engine::Color RedLight = Hex(0xF59A8A);
constexpr engine::Color Teal = Hex(0x2A9D8F);
constexpr engine::Color TealDark = Hex(0x1F776D);
constexpr engine::Color TealLight = Hex(0x7FCBC1);
constexpr engine::Color Coral = Hex(0xF08A5D);
constexpr engine::Color Plum = Hex(0x6D4C7D);
constexpr engine::Color PlumLight = Hex(0xA98BB8);

// The shade behind every page, #1E1418; the art uses it at 45-70 %, plates under text darker.
constexpr engine::Color Dim(float alpha) { return Hex(0x1E1418, alpha); }
constexpr engine::Color PageShade = Dim(0.6f);
// A shade over the room that still shows it, under the answer keyboard's own card.
constexpr engine::Color KeyboardShade = Dim(0.55f);

// The lamp's faint letter beside a typed one in ink: gold-dark at 70 %.
constexpr engine::Color HintLetter = WithAlpha(GoldDark, 0.7f);

// Screens drawn before or around the art (please wait, the bands beside the title art in a wide
// window): a warm near-black with a light text on it.
constexpr engine::Color Backdrop{0.16f, 0.12f, 0.10f, 1};
constexpr engine::Color BackdropText{0.88f, 0.83f, 0.76f, 1};

// The settings page's switches, tinted pure red when muted and pure green when open: over the gold
// button art that makes a red or a green button.
constexpr engine::Color SwitchOff{1, 0, 0, 1};
constexpr engine::Color SwitchOn{0, 1, 0, 1};

// A picture as drawn, and the black silhouette of a room character whose room is not passed yet.
constexpr engine::Color AsDrawn{1, 1, 1, 1};
constexpr engine::Color Silhouette{0, 0, 0, 1};

// The coin board's popups: a gain, a loss.
constexpr engine::Color CoinGain{0.15f, 0.75f, 0.2f, 1};
constexpr engine::Color CoinLoss{0.85f, 0.15f, 0.15f, 1};

} // namespace Palette
