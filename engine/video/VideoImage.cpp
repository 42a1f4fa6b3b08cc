/*
 * Draws a player's film picture or poster, scaled to fit its area and centred; while nothing would
 * be visible it asks for no picture, and the decoder catches up at the next visible draw.
 */
#include <algorithm>
#include <cmath>

#include "engine/Video.h"
#include "engine/ui/UiSystem.h"

namespace engine {

VideoImage::VideoImage() { RaycastTarget = false; }

void VideoImage::Draw(UiPainter& painter, const UiPlacement& place, float alpha) {
    VideoPlayer* player = Player.Get();
    if (!player || !player->IsPlaying() || !player->Clip) return;
    engine::Color color = Multiply(Color, _tint);
    color.A *= alpha;
    const Rect& area = place.Local;
    if (color.A <= 0 || area.Width == 0 || area.Height == 0) return;

    const VideoClip& clip = *player->Clip;
    std::shared_ptr<Texture> texture;
    Vec2 natural{float(clip.Width), float(clip.Height)};
    if (!clip.File.empty()) {
        texture = player->CurrentTexture(painter.GetDisplay());
    } else if (!clip.Poster.empty()) {
        if (_posterPath != clip.Poster) {
            // Set before the load, so a poster that fails to load is not tried again on every
            // draw.
            _posterPath = clip.Poster;
            _poster = painter.GetDisplay().LoadSprite(clip.Poster);
        }
        if (_poster) natural = _poster->NaturalSize();
    }
    if (natural.X <= 0 || natural.Y <= 0) return;
    // The smaller ratio keeps the whole picture inside: 640x360 in an area of 800x600 gives 1.25,
    // so 800x450 with 75 left above and below.
    const float fit = std::min(area.Width / natural.X, area.Height / natural.Y);
    const Vec2 size = natural * fit;
    const Rect where{area.X + (area.Width - size.X) / 2, area.Y + (area.Height - size.Y) / 2, size.X, size.Y};
    // _poster may be left from an earlier clip and must not replace a film's picture.
    if (_poster && clip.File.empty()) {
        const Vec2 pixels = place.PixelScale();
        texture = _poster->TextureForSize(int(std::ceil(std::abs(where.Width * pixels.X))),
                                          int(std::ceil(std::abs(where.Height * pixels.Y))));
    }
    if (texture) painter.Draw(*texture, place, where, color);
}

} // namespace engine
