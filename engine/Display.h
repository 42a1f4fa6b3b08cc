#pragma once
// The display: a window, or an offscreen target when headless. Nothing above it knows which.
//
//   Display(world, settings)   the module; a window (540 x 960, resizable) or headless (1080 x 1920)
//   Display::Current()         the world's display, or null
//   ScreenSize()               the game's screen: the 9:16 area inside the window, in pixels
//   AddDrawPass(order, fn)     what is drawn each frame, lower orders first (world 0, UI 100)
//   Renderer                   what a draw pass draws with: textures and rectangles in screen pixels
//   LoadTexture / LoadSprite   textures from SVG or PNG, cached per file (SVG rasterized at the size drawn,
//                              when first drawn); a sprite nothing else holds is forgotten
//   SaveScreenshot(path)       a PNG of exactly what the window shows
//
// Screen pixels: origin at the top-left of the game's 9:16 area, y down. The window's own events
// (mouse, touch, keys, text, close) reach the input module already in these coordinates.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "engine/World.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SvgRaster;

struct DisplaySettings {
    bool Headless = true;
    int Width = 0;   // 0: 1080 headless, 540 in a window
    int Height = 0;  // 0: 1920 headless, 960 in a window
    std::string Title = "Otagh";
};

// A GPU (or software) texture; owned through shared pointers from the display's caches.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(SDL_Texture* texture, int width, int height, bool opaque = false)
        : _texture(texture), _width(width), _height(height), _opaque(opaque) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    SDL_Texture* Native() const { return _texture; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Every pixel fully covered: drawn at full strength, it is copied rather than blended.
    bool Opaque() const { return _opaque; }
    std::size_t Bytes() const { return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4; }
    // Whoever writes new pixels into the texture says so, or the frame is not redrawn where it shows.
    void PixelsChanged() { ++_version; }
    std::uint64_t Version() const { return _version; }

private:
    SDL_Texture* _texture;
    int _width, _height;
    bool _opaque;
    std::uint64_t _version = 0;
};

// An image file with its natural size. SVGs are rasterized at the size they are drawn, so they stay sharp
// and their blits are not scaled.
class Sprite {
public:
    ~Sprite();
    const std::string& Path() const { return _path; }
    Vec2 NaturalSize() const { return _naturalSize; }  // pixels, as the file states
    float PixelsPerUnit = 100;                           // world size = natural size / pixels per unit
    Vec2 WorldSize() const { return _naturalSize * (1.0f / PixelsPerUnit); }
    // The texture for drawing at about this many pixels; null when the file cannot be read. A size asked
    // for in two frames running gets a texture of exactly that size; while the size keeps changing (a
    // tween) a kept one near it is stretched, so a tween rasterizes a few times, not every frame.
    std::shared_ptr<Texture> TextureForSize(int width, int height);
    // The bytes of the textures this sprite keeps.
    std::size_t TextureBytes() const;

private:
    friend class Display;
    Sprite(class Display& display, std::string path, bool isSvg, Vec2 naturalSize);
    // Forgets the sizes not asked for since that frame.
    void DropSizesUnusedSince(std::uint64_t frame);

    struct Sized {
        std::shared_ptr<engine::Texture> Made;  // null for a size asked for once and drawn from a near one
        std::uint64_t LastAsked = 0;       // the display's frame, drawn at this size or standing in for another
        std::uint64_t LastOwn = 0;         // the display's frame it was last asked for at this size
    };
    class Display* _display;
    std::string _path;
    bool _isSvg;
    bool _unreadable = false;
    Vec2 _naturalSize;
    std::map<std::pair<int, int>, Sized> _sizes;  // SVG: by width and height
    std::shared_ptr<Texture> _texture;            // PNG: the file's own pixels
    std::uint64_t _fileLastAsked = 0;             // PNG: the display's frame
    std::unique_ptr<SvgRaster> _raster;           // the size being rasterized, over frames
};

struct ScreenRect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    bool Contains(Vec2 p) const { return p.X >= X && p.X < X + Width && p.Y >= Y && p.Y < Y + Height; }
};

// What a draw pass draws with. It records; the display then redraws only where this frame differs from
// the last, so an unchanged frame costs no drawing and presents nothing.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(Renderer&&) noexcept;
    Renderer& operator=(Renderer&&) noexcept;
    // Rotation in degrees, clockwise on screen, about the rectangle's centre.
    void DrawTexture(const Texture& texture, const ScreenRect& where, Color color, bool flipX = false,
                     bool flipY = false, float rotation = 0);
    void FillRect(const ScreenRect& where, Color color);
    // Later draws are cut to this rectangle until ClearClip, which cuts them to the game's screen again.
    void SetClip(const ScreenRect& where);
    void ClearClip();
    // The draws between BeginLayer and EndLayer (a camera's sprites, the key naming them from frame to
    // frame): those that have stood still for LayerSettleFrames, from the first up to the first that
    // has not, are composed once into a texture of the view's size and drawn as that one texture, on
    // condition that the first is opaque art covering all the others. The layer is composed again when
    // any draw in it changes; the draws after it are made as they come.
    void BeginLayer(const void* key);
    void EndLayer();
    static constexpr int LayerSettleFrames = 10;
    // How many draws of the last frame came from composed layers.
    std::size_t DrawsInLayers() const;
    // Off, layers are neither composed nor kept: every draw is made as it comes.
    void SetLayersComposed(bool composed);
    SDL_Renderer* Native() const { return _renderer; }
    void SetOrigin(Vec2 origin) { _origin = origin; }

private:
    friend class Display;
    struct Frames;
    // Starts recording a frame for a target of this size, cut to the screen.
    void Begin(int targetWidth, int targetHeight, const ScreenRect& screen);
    // Draws where the frame differs from the last into the current target (everything when whole, or
    // when the target does not keep its pixels and anything changed); false when nothing did.
    bool Finish(bool whole, bool keepsPixels);
    // The last finished frame drawn whole again.
    void RedrawLast();

    SDL_Renderer* _renderer;
    Vec2 _origin;  // where the 9:16 area starts in the window
    std::unique_ptr<Frames> _frames;
};

class Display : public Module {
public:
    Display(World& world, DisplaySettings settings = {});
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    static Display* Current();
    bool IsHeadless() const { return _settings.Headless; }

    Vec2 ScreenSize() const { return {_viewport.Width, _viewport.Height}; }
    Vec2 WindowSize() const { return _windowSize; }
    // Where the 9:16 screen sits in the window, in window pixels.
    const ScreenRect& Viewport() const { return _viewport; }

    using DrawPass = std::function<void(Renderer&)>;
    int AddDrawPass(int order, DrawPass pass);
    void RemoveDrawPass(int id);

    std::shared_ptr<Texture> LoadTexture(const std::string& file);  // a file path, cached
    std::shared_ptr<Sprite> LoadSprite(const std::string& resourcePath);  // "Sprites/Room1/Door"; null when missing
    std::shared_ptr<Sprite> LoadSpriteFile(const std::string& file);
    // A texture from pixels (text rendering), in the renderer's own format; the surface is not kept.
    std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface);
    // The bytes of the sprites' textures, as kept now.
    std::size_t SpriteTextureBytes() const;
    // Frames drawn so far; sprites keep a size while it was asked for within the last SizeKeptFrames.
    std::uint64_t FrameNumber() const { return _frame; }
    static constexpr std::uint64_t SizeKeptFrames = 120;

    bool SaveScreenshot(const std::string& path);
    Renderer& GetRenderer() { return _renderer; }
    // The next frame draws everything again, changed or not (what a whole frame costs).
    void RedrawWholeNextFrame() { _redrawWhole = true; }
    // Whether the last frame drew anything new (and, in a window, presented it).
    bool LastFrameChanged() const { return _lastFrameChanged; }
    // A frame rasterizes SVG sprites up to about this many pixels (an eighth of a screen at 1080 x 1920,
    // some 10 ms); the rest, large ones a band of rows at a time, in the next frames, so that a scene's
    // load stalls no frame.
    static constexpr std::int64_t RasterPixelsPerFrame = 1080 * 1920 / 8;
    // Whether the last frame left sprites undrawn for want of its share of rasterizing.
    bool SpritesWaiting() const { return _spritesWaiting; }
    // Waits until the window has an event or the time is up; at once when headless.
    void WaitForEvent(int milliseconds);

private:
    friend class Sprite;
    void PumpEvents();
    void Draw();
    void FitViewport();
    // Rasterizes what the frame's share allows; true once the raster is done.
    bool AdvanceRaster(SvgRaster& raster);

    World& _world;
    DisplaySettings _settings;
    SDL_Window* _window = nullptr;
    SDL_Surface* _target = nullptr;  // headless: what the software renderer draws into
    SDL_Renderer* _sdlRenderer = nullptr;
    SDL_Texture* _frameTexture = nullptr;
    Renderer _renderer{nullptr};
    Vec2 _windowSize;
    ScreenRect _viewport;
    struct Pass {
        int Id;
        int Order;
        DrawPass Run;
    };
    std::vector<Pass> _passes;
    int _nextPassId = 1;
    std::map<std::string, std::weak_ptr<Texture>> _textures;
    std::map<std::string, std::shared_ptr<Sprite>> _sprites;
    std::uint64_t _frame = 0;
    bool _redrawWhole = true;     // the first frame, and after the target changed
    bool _presentAgain = false;   // the window lost its pixels (uncovered) and wants them shown again
    bool _lastFrameChanged = false;
    std::int64_t _rasterPixelsLeft = RasterPixelsPerFrame;
    bool _spritesWaiting = false;
    int _inputStep = 0, _drawStep = 0;
    bool _touchChecked = false;
};

} // namespace engine
