#pragma once
// Inside the display: what a frame draws, recorded, so the next frame can tell where it differs and
// redraw only there. No file outside engine/display includes this.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

struct DrawOp {
    std::shared_ptr<const Texture> Image;  // null: a plain fill
    std::uint64_t Version = 0;             // of the image's pixels
    SDL_Rect Where{};
    SDL_Color Color{};
    int Flip = 0;
    double Rotation = 0;
    bool Copy = false;  // no blending
    SDL_Rect Clip{};
    SDL_Rect Bounds{};  // every pixel the op may touch: its turned rectangle within the clip

    // Everything but the bounds, which follow from the rest.
    bool SameAs(const DrawOp& other) const;
};

// The areas, in target pixels, where two frames' ops may leave different pixels: the bounds of every
// op of either frame that has no equal in the other at the same place in the order. Nearby areas are
// joined; empty when the frames draw the same.
std::vector<SDL_Rect> Damage(const std::vector<DrawOp>& last, const std::vector<DrawOp>& now);

} // namespace engine
