// Text: line breaking, rendering through SDL_ttf into one cached texture, and placing the block.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Caps both measuring and drawing; text that would need larger glyphs is rendered at this size.
constexpr int MaxPixelSize = 1000;

// Latin text (a Latin letter and no Arabic-script one) keeps DejaVu Sans and its Latin digits; all
// other text, digits and signs alone included, takes the main face.
bool TakesMainFace(const std::string& text) {
    // One Arabic-script letter settles the answer at once, while a Latin one only counts if the
    // scan ends without any: "abc" gives false, "123" gives true.
    bool latin = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A byte that cannot start a sequence counts as length 1, so the loop moves forward on
        // malformed text too.
        const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 1;
        if (i + length > text.size()) break;
        // The mask strips the length bits from the lead byte: for C3 A9 it is 0x1F, leaving 3, and
        // 3 << 6 | 0x29 gives 0xE9, a Latin letter.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if ((code >= 0x0600 && code <= 0x06FF) || (code >= 0x0750 && code <= 0x077F) || (code >= 0x08A0 && code <= 0x08FF) ||
            (code >= 0xFB50 && code <= 0xFDFF) || (code >= 0xFE70 && code <= 0xFEFF))
            return true;
        // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the letters of
        // this range.
        if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7))
            latin = true;
        i += length;
    }
    return !latin;
}

int WidthOf(TTF_Font* font, const std::string& line) {
    int width = 0, height = 0;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0) return 0;
    return width;
}

// Lines at '\n'; with a wrap width also before a word that would pass it.
std::vector<std::string> BreakLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    // There is at least one line in the result, an empty one for empty text, and Render relies on
    // that. A trailing '\n' adds an empty last line.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (wrapWidth <= 0) {
            lines.push_back(std::move(paragraph));
        } else {
            std::string line;
            std::size_t wordStart = 0;
            bool first = true;
            while (true) {
                std::size_t space = paragraph.find(' ', wordStart);
                std::string word = paragraph.substr(wordStart, space == std::string::npos ? std::string::npos : space - wordStart);
                std::string longer = first ? word : line + ' ' + word;
                // The first word is taken however wide it is, so a word beyond the wrap width gets
                // a line of its own and is not split. Testing first, not an empty line, keeps
                // leading spaces.
                if (first || WidthOf(font, longer) <= wrapWidth) {
                    line = std::move(longer);
                } else {
                    lines.push_back(std::move(line));
                    line = std::move(word);
                }
                first = false;
                if (space == std::string::npos) break;
                wordStart = space + 1;
            }
            lines.push_back(std::move(line));
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

float HorizontalFraction(Alignment alignment) {
    switch (alignment) {
    case Alignment::UpperLeft: case Alignment::MiddleLeft: case Alignment::LowerLeft: return 0;
    case Alignment::UpperCenter: case Alignment::MiddleCenter: case Alignment::LowerCenter: return 0.5f;
    default: return 1;
    }
}

// Of the free height, from the bottom (y up).
float VerticalFraction(Alignment alignment) {
    switch (alignment) {
    case Alignment::UpperLeft: case Alignment::UpperCenter: case Alignment::UpperRight: return 1;
    case Alignment::MiddleLeft: case Alignment::MiddleCenter: case Alignment::MiddleRight: return 0.5f;
    default: return 0;
    }
}

} // namespace

Rect AlignIn(const Rect& outer, Vec2 size, Alignment alignment) {
    // Free space may be negative: a block of 140 centred in 100 starts at -20 and sticks out
    // equally on both sides.
    return {outer.X + (outer.Width - size.X) * HorizontalFraction(alignment),
            outer.Y + (outer.Height - size.Y) * VerticalFraction(alignment), size.X, size.Y};
}

Text::Text() {
    Color = Color::Black();
    // RaycastAt skips the label unless this is turned on, so a press on a button's caption reaches
    // the graphic beneath it.
    RaycastTarget = false;
}

namespace {

// The face the text takes, at FontSize pixels so that its widths are canvas units.
TTF_Font* MeasuringFont(const Text& label, const std::string& text) {
    return UiSystem::Of(label.GetWorld())
        .Font(std::clamp(static_cast<int>(std::lround(label.FontSize)), 1, MaxPixelSize), label.Bold, TakesMainFace(text));
}

} // namespace

float Text::PreferredWidth() const {
    TTF_Font* font = MeasuringFont(*this, _text);
    if (!font) return 0;
    int widest = 0;
    for (const std::string& line : BreakLines(font, _text, 0)) widest = std::max(widest, WidthOf(font, line));
    return static_cast<float>(widest);
}

std::vector<std::string> Text::BreakIntoLines(const std::string& text, float width) const {
    TTF_Font* font = MeasuringFont(*this, text);
    // Width is held to at least 1, because 0 means no wrapping to BreakLines. With no font 0 is
    // passed on purpose: that path breaks at '\n' and never measures.
    return BreakLines(font, text, font ? std::max(1, static_cast<int>(width)) : 0);
}

void Text::Render(UiPainter& painter, int pixelSize, int wrapWidth) {
    float lineSpacing = std::max(0.0f, LineSpacing);
    Rendered& r = _rendered;
    // LineHeight stays 0 when no font was found, so such a result is not reused and the next draw
    // tries again. Colour is not compared, as it is applied when the texture is drawn.
    if (r.LineHeight > 0 && r.Text == _text && r.PixelSize == pixelSize && r.Bold == Bold && r.Alignment == Alignment &&
        r.LineSpacing == lineSpacing && r.WrapWidth == wrapWidth)
        return;
    TTF_Font* font = painter.System().Font(pixelSize, Bold, TakesMainFace(_text));
    // Reset before the font check, so a failure leaves no texture of the previous text behind.
    r = Rendered{};
    r.Text = _text;
    r.PixelSize = pixelSize;
    r.Bold = Bold;
    r.Alignment = Alignment;
    r.LineSpacing = lineSpacing;
    r.WrapWidth = wrapWidth;
    if (!font) return;
    r.LineHeight = TTF_FontHeight(font);
    int lineStep = static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing));

    std::vector<std::string> lines = BreakLines(font, _text, wrapWidth);
    std::vector<int> widths;
    for (const std::string& line : lines) widths.push_back(WidthOf(font, line));
    r.Width = *std::max_element(widths.begin(), widths.end());
    // Steps lie between lines and the last one takes its full height: three lines with a step of
    // 30 and a line height of 24 make 84.
    r.Height = static_cast<int>(lines.size() - 1) * lineStep + r.LineHeight;
    float across = HorizontalFraction(Alignment);
    r.LastLineTop = static_cast<int>(lines.size() - 1) * lineStep;
    // Where the last line ends, in pixels from the block's left: a line of 80 centred in 200
    // starts at 60 and ends at 140.
    r.LastLineEnd = static_cast<int>(std::lround((r.Width - widths.back()) * across)) + widths.back();
    // Text with no visible width still keeps the line metrics set above; it just gets no texture.
    if (r.Width == 0) return;

    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, r.Width, r.Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return;
    // White with no coverage: blending white glyphs over it keeps every pixel white, so the texture
    // carries coverage in alpha alone and close lines (spacing below 1) overlap cleanly.
    SDL_FillRect(block, nullptr, 0x00FFFFFF);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The row stays reserved, since positions come from i and not from the number of lines
        // drawn.
        if (widths[i] == 0) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_Rect at{static_cast<int>(std::lround((r.Width - glyphs->w) * across)), static_cast<int>(i) * lineStep, 0, 0};
        SDL_BlitSurface(glyphs, nullptr, block, &at);
        SDL_FreeSurface(glyphs);
    }
    r.Texture = painter.GetDisplay().CreateTexture(block);
    SDL_FreeSurface(block);
}

Rect Text::BlockRect(const UiPlacement& place) const {
    Vec2 pixels = place.PixelScale();
    if (pixels.X == 0 || pixels.Y == 0) return {};
    // The texture is measured in screen pixels and the rectangle in canvas units: 300 pixels at a
    // scale of 2 cover 150 units.
    Vec2 size{_rendered.Width / std::abs(pixels.X), _rendered.Height / std::abs(pixels.Y)};
    return AlignIn(place.Local, size, Alignment);
}

void Text::Draw(UiPainter& painter, const UiPlacement& place, float alpha) {
    Vec2 pixels = place.PixelScale();
    if (FontSize <= 0 || pixels.Y == 0) return;
    // Glyphs are rendered at their size on screen, not stretched afterwards: FontSize 24 at a
    // scale of 1.5 asks for 36 pixels.
    int pixelSize = std::clamp(static_cast<int>(std::lround(FontSize * std::abs(pixels.Y))), 1, MaxPixelSize);
    // Wrapping is measured in screen pixels here but at FontSize in BreakIntoLines, so rounding
    // can make the two break a line at different words.
    int wrapWidth = Wrap ? std::max(1, static_cast<int>(std::lround(std::abs(place.Local.Width * pixels.X)))) : 0;
    // Comes before the alpha test, so the cached measurements are brought up to date even for text
    // that is fully transparent.
    Render(painter, pixelSize, wrapWidth);
    engine::Color color = Multiply(Color, _tint);
    color.A *= alpha;
    if (_rendered.Texture && color.A > 0) painter.Draw(*_rendered.Texture, place, BlockRect(place), color);
}

} // namespace engine
