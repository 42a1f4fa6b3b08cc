#pragma once
// Inside the display: an SVG rasterized at one size, a band of rows at a time when it is too large for
// what a frame may spend, so no frame stalls on it. No file outside engine/display includes this.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"

namespace engine {

class Display;
class Texture;

class SvgRaster {
public:
    // Drawn at width x height as SDL_image draws a whole file: scaled to fit, its aspect kept.
    SvgRaster(Display& display, std::string path, int width, int height);
    // The size the file's root element states in pixels, as SDL_image takes it; nothing when it states
    // none, or in other units. Read from the file's start, so learning it rasterizes nothing.
    static std::optional<Vec2> StatedSize(const std::string& path);
    ~SvgRaster();
    SvgRaster(const SvgRaster&) = delete;
    SvgRaster& operator=(const SvgRaster&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Rasterizes about pixels more, or the whole file at once when it is small enough, cannot be cut
    // into bands or mayExceed is set (else nothing yet). The pixels it spent.
    std::int64_t Advance(std::int64_t pixels, bool mayExceed);
    bool Done() const { return _done; }
    // The finished texture; null when the file could not be drawn.
    std::shared_ptr<Texture> Take();

private:
    bool StartBands();
    void RasterizeBand(int rows);

    Display& _display;
    std::string _path;
    int _width, _height;
    bool _done = false;
    std::shared_ptr<Texture> _made;
    // Bands go straight into the texture, so the image is never held twice: the file around its root
    // element, the natural width, the scale, the next row and whether every band so far was opaque.
    SDL_Texture* _texture = nullptr;
    int _textureWidth = 0, _textureHeight = 0;
    std::string _before, _rootAttributes, _after;
    int _naturalWidth = 0;  // -1: cannot be cut
    float _scale = 0;
    bool _widthFits = false;  // the width, not the height, sets the scale
    int _nextRow = 0;
    bool _opaque = true;
};

} // namespace engine
