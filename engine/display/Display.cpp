#include "engine/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <optional>
#include <span>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/display/DrawList.h"
#include "engine/display/Pixels.h"
#include "engine/display/SvgRaster.h"

namespace engine {
namespace {

// The game is made for a portrait phone: whatever the window, it draws into a 9:16 area.
constexpr float GameAspect = 9.0f / 16.0f;

SDL_Rect ToSdl(const ScreenRect& r, Vec2 origin) {
    return {static_cast<int>(std::lround(r.X + origin.X)), static_cast<int>(std::lround(r.Y + origin.Y)),
            static_cast<int>(std::lround(r.Width)), static_cast<int>(std::lround(r.Height))};
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && std::equal(end.rbegin(), end.rend(), text.rbegin(),
                                                   [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// Whether the machine has a GPU to draw with (a DRM render node). Without one, OpenGL is Mesa's software
// rasterizer, whose compiler and context cost some 90 MB to blit what SDL's own software renderer blits
// into the window's surface. A renderer the player names (SDL_RENDER_DRIVER) is taken as asked.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    std::error_code ec;
    bool gpu = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        gpu = gpu || entry.path().filename().string().starts_with("renderD");
    if (gpu)
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC)) return renderer;
    // The window's own surface, which SDL would otherwise show through OpenGL as well.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

Texture::~Texture() {
    if (_texture) SDL_DestroyTexture(_texture);
}

std::shared_ptr<Texture> Sprite::TextureForSize(int width, int height) {
    if (!_isSvg) {
        _fileLastAsked = _display->FrameNumber();
        if (!_texture) _texture = _display->LoadTexture(_path);
        return _texture;
    }
    width = std::max(1, width);
    height = std::max(1, height);
    const std::uint64_t frame = _display->FrameNumber();
    Sized& asked = _sizes[{width, height}];
    const bool settled = asked.LastAsked + 1 >= frame && asked.LastAsked > 0;
    asked.LastAsked = asked.LastOwn = frame;
    // What a tween left behind goes: a size neither drawn nor stood in for since the last frame (or a
    // page growing into view keeps a texture for every frame of its growth), and, once the size drawn
    // holds still, those that only stood in for it while it changed.
    auto leftOver = [frame, settled](const auto& entry) {
        const Sized& kept = entry.second;
        return kept.Made && (kept.LastAsked + 1 < frame || (settled && kept.LastOwn + 1 < frame));
    };
    if (asked.Made) {
        if (settled && _sizes.size() > 1) std::erase_if(_sizes, leftOver);
        return asked.Made;
    }
    if (!settled) {
        // Drawing a texture a little smaller or larger stays sharp enough for the frames a size changes.
        for (auto& [size, kept] : _sizes) {
            if (!kept.Made) continue;
            bool bigEnough = size.first + 2 >= width && size.second + 2 >= height;
            bool notWasteful = size.first <= width * 2 && size.second <= height * 2;
            if (bigEnough && notWasteful) {
                kept.LastAsked = frame;
                return kept.Made;
            }
        }
    }
    std::erase_if(_sizes, leftOver);
    if (_unreadable) return nullptr;
    // One size at a time, over as many frames as its share of each allows; meanwhile any kept size
    // stands in, or nothing is drawn.
    if (!_raster) _raster = std::make_unique<SvgRaster>(*_display, _path, width, height);
    if (!_display->AdvanceRaster(*_raster)) {
        for (auto& [size, kept] : _sizes)
            if (kept.Made) {
                kept.LastAsked = frame;
                return kept.Made;
            }
        return nullptr;
    }
    Sized& made = _sizes[{_raster->Width(), _raster->Height()}];
    made.LastAsked = made.LastOwn = frame;
    made.Made = _raster->Take();
    _raster.reset();
    if (!made.Made) Log::Error("Cannot draw the image " + _path + ": " + IMG_GetError());
    _unreadable = !made.Made;  // said once, not every frame it is drawn
    return made.Made;
}

Sprite::Sprite(class Display& display, std::string path, bool isSvg, Vec2 naturalSize)
    : _display(&display), _path(std::move(path)), _isSvg(isSvg), _naturalSize(naturalSize) {}

Sprite::~Sprite() = default;

std::size_t Sprite::TextureBytes() const {
    std::size_t bytes = _texture ? _texture->Bytes() : 0;
    for (const auto& [size, kept] : _sizes)
        if (kept.Made) bytes += kept.Made->Bytes();
    return bytes;
}

void Sprite::DropSizesUnusedSince(std::uint64_t frame) {
    std::erase_if(_sizes, [frame](const auto& entry) { return entry.second.LastAsked < frame; });
    if (_fileLastAsked < frame) _texture.reset();
}

// ---- Renderer

namespace {

// A run of draws composed into one texture, found again from frame to frame by its key.
struct Layer {
    const void* Key = nullptr;
    std::vector<DrawOp> Last;            // its draws in the last frame
    std::deque<std::size_t> Unchanged;   // per frame, how many of its first draws were as the frame before
    std::vector<DrawOp> Composed;        // the draws the texture holds
    std::shared_ptr<Texture> Image;
    bool Used = false;
};

} // namespace

struct Renderer::Frames {
    std::vector<DrawOp> Last, Now;
    SDL_Rect Target{}, Screen{}, Clip{};
    std::vector<Layer> Layers;
    const void* LayerKey = nullptr;
    std::size_t LayerStart = 0;
    bool LayersComposed = true;
    std::size_t DrawsInLayers = 0, DrawsInLayersNow = 0;
};

namespace {

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) return {0, 0, 0, 0};
    return r;
}

// The box a turned rectangle covers, with a pixel to spare for the turned blit's rounding.
SDL_Rect TurnedBounds(const SDL_Rect& r, double degrees) {
    if (degrees == 0) return r;
    double radians = degrees * M_PI / 180;
    double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    double w = r.w * c + r.h * s, h = r.w * s + r.h * c;
    double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0;
    return {static_cast<int>(std::floor(cx - w / 2)) - 1, static_cast<int>(std::floor(cy - h / 2)) - 1,
            static_cast<int>(std::ceil(w)) + 3, static_cast<int>(std::ceil(h)) + 3};
}

void Issue(SDL_Renderer* renderer, const DrawOp& op) {
    if (!op.Image) {
        SDL_SetRenderDrawBlendMode(renderer, op.Copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, op.Color.r, op.Color.g, op.Color.b, op.Color.a);
        SDL_RenderFillRect(renderer, &op.Where);
        return;
    }
    SDL_Texture* native = op.Image->Native();
    SDL_SetTextureColorMod(native, op.Color.r, op.Color.g, op.Color.b);
    SDL_SetTextureAlphaMod(native, op.Color.a);
    SDL_SetTextureBlendMode(native, op.Copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (op.Flip == 0 && op.Rotation == 0) SDL_RenderCopy(renderer, native, nullptr, &op.Where);
    else SDL_RenderCopyEx(renderer, native, nullptr, &op.Where, op.Rotation, nullptr, static_cast<SDL_RendererFlip>(op.Flip));
}

// Each area cleared to black and drawn again with the ops that touch it.
void Replay(SDL_Renderer* renderer, const std::vector<DrawOp>& ops, const std::vector<SDL_Rect>& areas) {
    for (const SDL_Rect& area : areas) {
        SDL_RenderSetClipRect(renderer, &area);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer, &area);
        for (const DrawOp& op : ops) {
            if (!SDL_HasIntersection(&op.Bounds, &area)) continue;
            SDL_Rect clip = Intersection(op.Clip, area);  // not empty: the bounds lie within the clip
            SDL_RenderSetClipRect(renderer, &clip);
            Issue(renderer, op);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// How many of the first draws an opaque first one covers: what a layer may hold, whatever lies under it.
std::size_t Coverable(std::span<const DrawOp> ops) {
    if (ops.empty() || !ops.front().Copy) return 0;
    std::size_t count = 1;
    while (count < ops.size() && Inside(ops[count].Bounds, ops.front().Bounds)) ++count;
    return count;
}

// Draws ops [from, to) into the layer's texture, which holds the area of the first.
void ComposeInto(SDL_Renderer* renderer, const Layer& layer, std::span<const DrawOp> ops, std::size_t from,
                 std::size_t to) {
    const SDL_Rect area = ops.front().Bounds;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, layer.Image->Native());
    for (std::size_t i = from; i < to; ++i) {
        DrawOp op = ops[i];
        op.Where.x -= area.x;
        op.Where.y -= area.y;
        SDL_Rect clip = Intersection(op.Clip, area);
        clip.x -= area.x;
        clip.y -= area.y;
        SDL_RenderSetClipRect(renderer, &clip);
        Issue(renderer, op);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, previous);
}

} // namespace

Renderer::Renderer(SDL_Renderer* renderer) : _renderer(renderer), _frames(std::make_unique<Frames>()) {}
Renderer::~Renderer() = default;
Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;

void Renderer::DrawTexture(const Texture& texture, const ScreenRect& where, Color color, bool flipX, bool flipY,
                           float rotation) {
    if (color.A <= 0 || where.Width == 0 || where.Height == 0) return;
    DrawOp op;
    op.Color = {Channel(color.R), Channel(color.G), Channel(color.B), Channel(color.A)};
    // Opaque art at full strength covers what lies under it: copied, it costs no blending.
    op.Copy = texture.Opaque() && op.Color.a == 255 && rotation == 0;
    ScreenRect r = where;
    // A negative size mirrors, as a negative scale does.
    if (r.Width < 0) { r.X += r.Width; r.Width = -r.Width; flipX = !flipX; }
    if (r.Height < 0) { r.Y += r.Height; r.Height = -r.Height; flipY = !flipY; }
    op.Where = ToSdl(r, _origin);
    // A texture made for this size but a rounding away is drawn at its own size: an unscaled blit.
    if (std::abs(op.Where.w - texture.Width()) <= 1 && std::abs(op.Where.h - texture.Height()) <= 1) {
        op.Where.w = texture.Width();
        op.Where.h = texture.Height();
    }
    op.Flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    op.Rotation = rotation;
    op.Clip = _frames->Clip;
    op.Bounds = Intersection(TurnedBounds(op.Where, rotation), op.Clip);
    if (op.Bounds.w <= 0 || op.Bounds.h <= 0) return;
    op.Image = texture.shared_from_this();
    op.Version = texture.Version();
    _frames->Now.push_back(std::move(op));
}

void Renderer::FillRect(const ScreenRect& where, Color color) {
    if (color.A <= 0) return;
    DrawOp op;
    op.Color = {Channel(color.R), Channel(color.G), Channel(color.B), Channel(color.A)};
    op.Copy = op.Color.a == 255;
    op.Where = ToSdl(where, _origin);
    op.Clip = _frames->Clip;
    op.Bounds = Intersection(op.Where, op.Clip);
    if (op.Bounds.w > 0 && op.Bounds.h > 0) _frames->Now.push_back(std::move(op));
}

void Renderer::SetClip(const ScreenRect& where) { _frames->Clip = Intersection(ToSdl(where, _origin), _frames->Target); }

void Renderer::ClearClip() { _frames->Clip = _frames->Screen; }

void Renderer::BeginLayer(const void* key) {
    _frames->LayerKey = key;
    _frames->LayerStart = _frames->Now.size();
}

void Renderer::EndLayer() {
    Frames& frames = *_frames;
    const void* key = std::exchange(frames.LayerKey, nullptr);
    if (!key || !frames.LayersComposed || !SDL_RenderTargetSupported(_renderer)) return;
    auto first = frames.Now.begin() + static_cast<std::ptrdiff_t>(frames.LayerStart);
    // A view: the list is only changed below, once the layer is decided.
    const std::span<const DrawOp> ops(frames.Now.data() + frames.LayerStart, frames.Now.size() - frames.LayerStart);
    auto found = std::find_if(frames.Layers.begin(), frames.Layers.end(), [key](const Layer& l) { return l.Key == key; });
    if (found == frames.Layers.end()) {
        frames.Layers.emplace_back().Key = key;
        found = std::prev(frames.Layers.end());
    }
    Layer& layer = *found;
    layer.Used = true;

    std::size_t same = 0;
    while (same < ops.size() && same < layer.Last.size() && ops[same].SameAs(layer.Last[same])) ++same;
    layer.Unchanged.push_back(same);
    if (layer.Unchanged.size() > LayerSettleFrames) layer.Unchanged.pop_front();
    std::size_t settled = layer.Unchanged.size() < LayerSettleFrames
                              ? 0
                              : std::min(*std::min_element(layer.Unchanged.begin(), layer.Unchanged.end()), Coverable(ops));
    layer.Last.assign(ops.begin(), ops.end());

    // The texture is right while the draws it holds still lead the layer's; it grows by drawing the
    // newly settled ones over it (the frame's pixels stay the same, so it counts as unchanged: the
    // draws it takes in are gone from the list, which redraws where they were).
    std::size_t held = layer.Composed.size();
    bool right = layer.Image && held <= ops.size() &&
                 std::equal(layer.Composed.begin(), layer.Composed.end(), ops.begin(),
                            [](const DrawOp& a, const DrawOp& b) { return a.SameAs(b); });
    if (settled >= 2 && (!right || settled > held)) {
        const SDL_Rect area = ops.front().Bounds;
        if (!layer.Image || layer.Image->Width() != area.w || layer.Image->Height() != area.h) {
            SDL_Texture* texture = SDL_CreateTexture(_renderer, TextureFormat, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
            layer.Image = texture ? std::make_shared<Texture>(texture, area.w, area.h, true) : nullptr;
            right = false;
        }
        if (layer.Image) {
            ComposeInto(_renderer, layer, ops, right ? held : 0, settled);
            if (!right) layer.Image->PixelsChanged();
            layer.Composed.assign(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(settled));
            held = settled;
            right = true;
        }
    }
    if (!right || held < 2) {
        layer.Image.reset();
        layer.Composed.clear();
        return;
    }
    DrawOp composed;
    composed.Image = layer.Image;
    composed.Version = layer.Image->Version();
    composed.Where = composed.Bounds = ops.front().Bounds;
    composed.Clip = ops.front().Clip;
    composed.Color = {255, 255, 255, 255};
    composed.Copy = true;
    *first = std::move(composed);
    frames.Now.erase(first + 1, first + static_cast<std::ptrdiff_t>(held));
    frames.DrawsInLayersNow += held;
}

std::size_t Renderer::DrawsInLayers() const { return _frames->DrawsInLayers; }

void Renderer::SetLayersComposed(bool composed) {
    _frames->LayersComposed = composed;
    if (!composed) _frames->Layers.clear();
}

void Renderer::Begin(int targetWidth, int targetHeight, const ScreenRect& screen) {
    _frames->Now.clear();
    _frames->DrawsInLayersNow = 0;
    for (Layer& layer : _frames->Layers) layer.Used = false;
    _frames->Target = {0, 0, targetWidth, targetHeight};
    _frames->Screen = Intersection(ToSdl(screen, _origin), _frames->Target);
    _frames->Clip = _frames->Screen;
}

bool Renderer::Finish(bool whole, bool keepsPixels) {
    // A layer not drawn this frame (its camera gone) gives its texture back.
    std::erase_if(_frames->Layers, [](const Layer& layer) { return !layer.Used; });
    _frames->DrawsInLayers = _frames->DrawsInLayersNow;
    std::vector<SDL_Rect> areas = Damage(_frames->Last, _frames->Now);
    if (whole || (!keepsPixels && !areas.empty())) areas = {_frames->Target};
    Replay(_renderer, _frames->Now, areas);
    std::swap(_frames->Last, _frames->Now);
    return !areas.empty();
}

void Renderer::RedrawLast() { Replay(_renderer, _frames->Last, {_frames->Target}); }

Display::Display(World& world, DisplaySettings settings) : _world(world), _settings(std::move(settings)) {
    int width = _settings.Width > 0 ? _settings.Width : (_settings.Headless ? 1080 : 540);
    int height = _settings.Height > 0 ? _settings.Height : (_settings.Headless ? 1920 : 960);
    IMG_Init(IMG_INIT_PNG);
    if (_settings.Headless) {
        // No video subsystem at all: a software renderer drawing into a surface gives the same pixels anywhere.
        _target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, TextureFormat);
        _sdlRenderer = _target ? SDL_CreateSoftwareRenderer(_target) : nullptr;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("No window can be opened: ") + SDL_GetError());
        } else {
            _window = SDL_CreateWindow(_settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (_window) _sdlRenderer = CreateWindowRenderer(_window);
            SDL_StartTextInput();
        }
    }
    if (!_sdlRenderer) Log::Error(std::string("Drawing is not available: ") + SDL_GetError());
    _renderer = Renderer(_sdlRenderer);
    FitViewport();

    _inputStep = _world.AddFrameStep(FramePhase::Input, [this](float) { PumpEvents(); });
    _drawStep = _world.AddFrameStep(FramePhase::Draw, [this](float) { Draw(); });
}

Display::~Display() {
    _world.RemoveFrameStep(_inputStep);
    _world.RemoveFrameStep(_drawStep);
    // Textures belong to the renderer; drop every cached and recorded one before it goes.
    _renderer = Renderer(nullptr);
    _sprites.clear();
    _textures.clear();
    if (_frameTexture) SDL_DestroyTexture(_frameTexture);
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
    if (_target) SDL_FreeSurface(_target);
    if (_window) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

Display* Display::Current() { return World::Exists() ? World::Current().FindModule<Display>() : nullptr; }

void Display::FitViewport() {
    int w = 0, h = 0;
    if (_window) SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    else if (_target) { w = _target->w; h = _target->h; }
    _windowSize = {static_cast<float>(w), static_cast<float>(h)};
    float fitWidth = std::min(static_cast<float>(w), static_cast<float>(h) * GameAspect);
    float fitHeight = fitWidth / GameAspect;
    _viewport = {std::floor((static_cast<float>(w) - fitWidth) / 2), std::floor((static_cast<float>(h) - fitHeight) / 2),
                 std::round(fitWidth), std::round(fitHeight)};
    _renderer.SetOrigin({_viewport.X, _viewport.Y});
    _world.Device().SetScreenSize(static_cast<int>(_viewport.Width), static_cast<int>(_viewport.Height));
    _redrawWhole = true;
    // A window's back buffer is lost at each present: frames are drawn into a texture that keeps them, so
    // a frame redraws only what changed and an unchanged one presents nothing.
    if (_window && _sdlRenderer) {
        if (_frameTexture) SDL_DestroyTexture(_frameTexture);
        _frameTexture = SDL_RenderTargetSupported(_sdlRenderer) && w > 0 && h > 0
                            ? SDL_CreateTexture(_sdlRenderer, TextureFormat, SDL_TEXTUREACCESS_TARGET, w, h)
                            : nullptr;
    }
}

void Display::PumpEvents() {
    if (!_window) return;
    Input* input = _world.FindModule<Input>();
    // The game picks the mouse or the touch path once, early: tell it at the first frame whether this
    // machine has a touchscreen, not at the first finger.
    if (input && !_touchChecked) {
        _touchChecked = true;
        if (SDL_GetNumTouchDevices() > 0) input->SetTouchSupported(true);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) _world.RequestQuit(0);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitViewport();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) _presentAgain = true;
        if (!input) continue;
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(_window, &windowW, &windowH);
        // Window points per drawable pixel differ on high-density screens; move the event into the 9:16 area.
        float pointsPerPixel = _windowSize.X > 0 ? static_cast<float>(windowW) / _windowSize.X : 1;
        int offsetX = static_cast<int>(std::lround(_viewport.X * pointsPerPixel));
        int offsetY = static_cast<int>(std::lround(_viewport.Y * pointsPerPixel));
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            event.button.x -= offsetX;
            event.button.y -= offsetY;
            break;
        case SDL_MOUSEMOTION:
            event.motion.x -= offsetX;
            event.motion.y -= offsetY;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            input->SetTouchSupported(true);
            event.tfinger.x = (event.tfinger.x * _windowSize.X - _viewport.X) / _viewport.Width;
            event.tfinger.y = (event.tfinger.y * _windowSize.Y - _viewport.Y) / _viewport.Height;
            break;
        default:
            break;
        }
        Vec2 viewportInPoints{_viewport.Width * pointsPerPixel, _viewport.Height * pointsPerPixel};
        PushSdlEvent(*input, event, viewportInPoints, ScreenSize());
    }
}

int Display::AddDrawPass(int order, DrawPass pass) {
    int id = _nextPassId++;
    _passes.push_back({id, order, std::move(pass)});
    std::stable_sort(_passes.begin(), _passes.end(), [](const Pass& a, const Pass& b) { return a.Order < b.Order; });
    return id;
}

void Display::RemoveDrawPass(int id) {
    std::erase_if(_passes, [id](const Pass& p) { return p.Id == id; });
}

bool Display::AdvanceRaster(SvgRaster& raster) {
    if (_rasterPixelsLeft <= 0) {
        _spritesWaiting = true;
        return false;
    }
    // The first of a frame may overrun its share when it cannot be cut, so every sprite is drawn in the end.
    _rasterPixelsLeft -= raster.Advance(_rasterPixelsLeft, _rasterPixelsLeft == RasterPixelsPerFrame);
    if (!raster.Done()) _spritesWaiting = true;
    return raster.Done();
}

void Display::Draw() {
    if (!_sdlRenderer) return;
    ++_frame;
    // A sprite only this cache holds belongs to nothing that can still draw it (its scene is gone).
    std::erase_if(_sprites, [](const auto& entry) { return entry.second.use_count() == 1; });
    _rasterPixelsLeft = RasterPixelsPerFrame;
    _spritesWaiting = false;
    if (_frame % SizeKeptFrames == 0)
        for (auto& [file, sprite] : _sprites) sprite->DropSizesUnusedSince(_frame - SizeKeptFrames);
    _renderer.Begin(static_cast<int>(_windowSize.X), static_cast<int>(_windowSize.Y),
                    {0, 0, _viewport.Width, _viewport.Height});
    auto passes = _passes;  // a pass may add or remove passes
    for (auto& pass : passes) pass.Run(_renderer);
    if (_frameTexture) SDL_SetRenderTarget(_sdlRenderer, _frameTexture);
    _lastFrameChanged = _renderer.Finish(_redrawWhole, !_window || _frameTexture);
    _redrawWhole = false;
    if (!_window) return;
    if (_frameTexture) SDL_SetRenderTarget(_sdlRenderer, nullptr);
    if (_lastFrameChanged || _presentAgain) {
        if (_frameTexture) SDL_RenderCopy(_sdlRenderer, _frameTexture, nullptr, nullptr);
        SDL_RenderPresent(_sdlRenderer);
    }
    _presentAgain = false;
}

void Display::WaitForEvent(int milliseconds) {
    if (_window) SDL_WaitEventTimeout(nullptr, milliseconds);
}

bool Display::SaveScreenshot(const std::string& path) {
    if (!_sdlRenderer) {
        Log::Error("No screenshot: nothing is drawn in this run");
        return false;
    }
    // Read back what the last frame drew: the target keeps it, or, in a window that has none, it is drawn
    // once more so the read sees a complete frame.
    if (_frameTexture) SDL_SetRenderTarget(_sdlRenderer, _frameTexture);
    else if (_window) _renderer.RedrawLast();
    int w = static_cast<int>(_windowSize.X), h = static_cast<int>(_windowSize.Y);
    // Read in the PNG's own byte order, so saving makes no converted copy of the frame.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("Cannot save the screenshot " + path + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    if (_frameTexture) SDL_SetRenderTarget(_sdlRenderer, nullptr);
    else if (_window) SDL_RenderPresent(_sdlRenderer);
    return ok;
}

std::shared_ptr<Texture> Display::CreateTexture(SDL_Surface* surface) {
    if (!surface || !_sdlRenderer) return nullptr;
    // In the target's own format a blit is a plain copy or blend, with no channels swapped on the way.
    SDL_Surface* native = surface->format->format == TextureFormat ? surface : SDL_ConvertSurfaceFormat(surface, TextureFormat, 0);
    if (!native) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_sdlRenderer, native);
    bool opaque = texture && IsOpaque(*native, native->w, native->h);
    if (native != surface) SDL_FreeSurface(native);
    if (!texture) return nullptr;
    return std::make_shared<Texture>(texture, surface->w, surface->h, opaque);
}

std::size_t Display::SpriteTextureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [file, sprite] : _sprites) bytes += sprite->TextureBytes();
    return bytes;
}

std::shared_ptr<Texture> Display::LoadTexture(const std::string& file) {
    if (auto cached = _textures[file].lock()) return cached;
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        Log::Error("Cannot read the image " + file + ": " + IMG_GetError());
        return nullptr;
    }
    auto texture = CreateTexture(surface);
    SDL_FreeSurface(surface);
    _textures[file] = texture;
    return texture;
}

std::shared_ptr<Sprite> Display::LoadSprite(const std::string& resourcePath) {
    auto file = _world.Resources().Find(resourcePath, {".svg", ".png"});
    if (!file) return nullptr;
    return LoadSpriteFile(file->string());
}

std::shared_ptr<Sprite> Display::LoadSpriteFile(const std::string& file) {
    if (auto it = _sprites.find(file); it != _sprites.end()) return it->second;
    bool isSvg = EndsWith(file, ".svg");
    // No texture yet: one is made at the size the sprite is first drawn, if it ever is.
    std::optional<Vec2> size = isSvg ? SvgRaster::StatedSize(file) : std::nullopt;
    if (!size) {
        // Read whole to learn its size (and to fail early on a broken file).
        SDL_Surface* surface = IMG_Load(file.c_str());
        if (!surface) {
            Log::Error("Cannot read the image " + file + ": " + IMG_GetError());
            return nullptr;
        }
        size = Vec2{static_cast<float>(surface->w), static_cast<float>(surface->h)};
        SDL_FreeSurface(surface);
    }
    std::shared_ptr<Sprite> sprite(new Sprite(*this, file, isSvg, *size));
    _sprites[file] = sprite;
    return sprite;
}

} // namespace engine
