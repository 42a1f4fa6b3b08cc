/*
 * Loads an image into one fixed pixel layout and finds the bright parts of it. The constructor
 * converts the file, At reads a colour, Inked judges its brightness, and InkIn scans an area with
 * Inked to get a bounding box. A failed load leaves no pixels, so check Loaded before any other
 * call.
 */
#pragma once
// The pixels of a saved screenshot, for tests that read back what was drawn.
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engine/Display.h"

class Shot {
public:
    explicit Shot(const std::string& path) {
        if (SDL_Surface* file = IMG_Load(path.c_str())) {
            // At counts on this layout: four bytes a pixel, red first.
            _pixels = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(file);
        }
    }
    ~Shot() {
        if (_pixels) SDL_FreeSurface(_pixels);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    bool Loaded() const { return _pixels != nullptr; }
    int Width() const { return _pixels->w; }
    int Height() const { return _pixels->h; }
    std::array<int, 3> At(int x, int y) const {
        // Rows are stepped by pitch, as they may be padded beyond four bytes a pixel. x and y are
        // not checked here.
        const Uint8* p = static_cast<const Uint8*>(_pixels->pixels) + y * _pixels->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    bool Inked(int x, int y) const {
        auto c = At(x, y);
        // The sum must pass 192: (64, 64, 64) is not ink, while (200, 0, 0) is.
        return c[0] + c[1] + c[2] > 3 * 64;
    }
    // The box around every inked pixel inside the area; empty (Width 0) when there is none.
    engine::ScreenRect InkIn(const engine::ScreenRect& area) const {
        // maxX stays -1 until a pixel is found, which marks the empty result.
        int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
        for (int y = std::max(0, int(area.Y)); y < std::min(Height(), int(area.Y + area.Height)); ++y)
            for (int x = std::max(0, int(area.X)); x < std::min(Width(), int(area.X + area.Width)); ++x)
                if (Inked(x, y)) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        if (maxX < 0) return {};
        // Both edges count: ink in columns 10 to 12 is 3 wide.
        return {float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1)};
    }
    engine::ScreenRect Ink() const { return InkIn({0, 0, float(Width()), float(Height())}); }

private:
    SDL_Surface* _pixels = nullptr;
};
