#pragma once
// The display: a window, or an offscreen target when headless. Nothing above it knows which.
//
//   Display(world, settings)   the module; a window (540 x 960, resizable) or headless (1080 x 1920)
//   Display::Current()         the world's display, or null
//   ScreenSize()               the game's screen: the 9:16 area inside the window, in pixels
//   AddDrawPass(order, fn)     what is drawn each frame, lower orders first (world 0, UI 100)
//   Renderer                   what a draw pass draws with: textures and rectangles in screen pixels
//   LoadTexture / LoadSprite   textures from SVG or PNG, cached per file (SVG rasterized per size)
//   SaveScreenshot(path)       a PNG of exactly what the window shows
//
// Screen pixels: origin at the top-left of the game's 9:16 area, y down. The window's own events
// (mouse, touch, keys, text, close) reach the input module already in these coordinates.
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

struct DisplaySettings {
    bool Headless = true;
    int Width = 0;   // 0: 1080 headless, 540 in a window
    int Height = 0;  // 0: 1920 headless, 960 in a window
    std::string Title = "Otagh";
};

// A GPU (or software) texture; owned through shared pointers from the display's caches.
class Texture {
public:
    Texture(SDL_Texture* texture, int width, int height) : _texture(texture), _width(width), _height(height) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    SDL_Texture* Native() const { return _texture; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    SDL_Texture* _texture;
    int _width, _height;
};

// An image file with its natural size. SVGs are rasterized at the size they are drawn, so they stay sharp.
class Sprite {
public:
    const std::string& Path() const { return _path; }
    Vec2 NaturalSize() const { return _naturalSize; }  // pixels, as the file states
    float PixelsPerUnit = 100;                           // world size = natural size / pixels per unit
    Vec2 WorldSize() const { return _naturalSize * (1.0f / PixelsPerUnit); }
    // The texture for drawing at about this many pixels; null when the file cannot be read.
    std::shared_ptr<Texture> TextureForSize(int width, int height);

private:
    friend class Display;
    Sprite(class Display& display, std::string path, bool isSvg, Vec2 naturalSize)
        : _display(&display), _path(std::move(path)), _isSvg(isSvg), _naturalSize(naturalSize) {}
    class Display* _display;
    std::string _path;
    bool _isSvg;
    Vec2 _naturalSize;
    std::shared_ptr<Texture> _texture;  // the last one made, reused while the size holds
};

struct ScreenRect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    bool Contains(Vec2 p) const { return p.X >= X && p.X < X + Width && p.Y >= Y && p.Y < Y + Height; }
};

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer) : _renderer(renderer) {}
    // Rotation in degrees, clockwise on screen, about the rectangle's centre.
    void DrawTexture(const Texture& texture, const ScreenRect& where, Color color, bool flipX = false,
                     bool flipY = false, float rotation = 0);
    void FillRect(const ScreenRect& where, Color color);
    // Later draws are cut to this rectangle until ClearClip.
    void SetClip(const ScreenRect& where);
    void ClearClip();
    SDL_Renderer* Native() const { return _renderer; }
    void SetOrigin(Vec2 origin) { _origin = origin; }

private:
    SDL_Renderer* _renderer;
    Vec2 _origin;  // where the 9:16 area starts in the window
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
    // A texture from pixels (text rendering); the surface is not kept.
    std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface);

    bool SaveScreenshot(const std::string& path);
    Renderer& GetRenderer() { return _renderer; }

private:
    friend class Sprite;
    void PumpEvents();
    void Draw();
    void DrawPasses();
    void FitViewport();
    std::shared_ptr<Texture> Rasterize(const Sprite& sprite, int width, int height);

    World& _world;
    DisplaySettings _settings;
    SDL_Window* _window = nullptr;
    SDL_Surface* _target = nullptr;  // headless: what the software renderer draws into
    SDL_Renderer* _sdlRenderer = nullptr;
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
    int _inputStep = 0, _drawStep = 0;
    bool _touchChecked = false;
};

} // namespace engine
