/*
 * Paints an image as a plain coloured rectangle when it has no sprite, otherwise as the sprite's
 * texture, requested for the pixels it will cover.
 */
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace engine {

void Image::Draw(UiPainter& painter, const UiPlacement& place, float alpha) { DrawSprite(painter, place, alpha, Sprite.get()); }

void Image::DrawSprite(UiPainter& painter, const UiPlacement& place, float alpha, engine::Sprite* sprite) const {
    engine::Color color = Multiply(Color, _tint);
    color.A *= alpha;
    Rect where = place.Local;
    if (color.A <= 0 || where.Width == 0 || where.Height == 0) return;
    if (!sprite) {
        painter.Fill(place, where, color);
        return;
    }
    Vec2 natural = sprite->NaturalSize();
    if (PreserveAspect && natural.X > 0 && natural.Y > 0) {
        // The smaller ratio keeps both sides inside: a 100x50 sprite in a 200x200 rectangle gets
        // min(2, 4) = 2, hence 200x100 with 50 free above and below.
        float fit = std::min(where.Width / natural.X, where.Height / natural.Y);
        Vec2 size = natural * fit;
        where = {where.X + (where.Width - size.X) / 2, where.Y + (where.Height - size.Y) / 2, size.X, size.Y};
    }
    Vec2 pixels = place.PixelScale();
    // A mirrored placement has a negative scale, hence the abs.
    auto texture = sprite->TextureForSize(static_cast<int>(std::ceil(std::abs(where.Width * pixels.X))),
                                          static_cast<int>(std::ceil(std::abs(where.Height * pixels.Y))));
    if (texture) painter.Draw(*texture, place, where, color);
}

} // namespace engine
