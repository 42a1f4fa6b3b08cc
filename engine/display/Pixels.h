#pragma once
// Inside the display: the pixel format every texture is made in, and reading a surface's coverage. No
// file outside engine/display includes this.
#include <SDL.h>

namespace engine {

// The headless target's format, and what the window's renderers take without converting.
constexpr Uint32 TextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Whether every pixel of the surface's top-left width x height, in TextureFormat, is fully covered.
inline bool IsOpaque(SDL_Surface& surface, int width, int height) {
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < height && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return opaque;
}

} // namespace engine
