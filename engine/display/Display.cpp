#include "engine/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Log.h"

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

} // namespace

Texture::~Texture() {
    if (_texture) SDL_DestroyTexture(_texture);
}

std::shared_ptr<Texture> Sprite::TextureForSize(int width, int height) {
    if (!_isSvg) {
        if (!_texture) _texture = _display->LoadTexture(_path);
        return _texture;
    }
    width = std::max(1, width);
    height = std::max(1, height);
    // Drawing a texture smaller stays sharp; only a larger need, or one far smaller (memory), rasterizes
    // again. So a scale tween rasterizes a few times, not every frame.
    if (_texture) {
        bool bigEnough = _texture->Width() + 2 >= width && _texture->Height() + 2 >= height;
        bool notWasteful = _texture->Width() <= width * 2 && _texture->Height() <= height * 2;
        if (bigEnough && notWasteful) return _texture;
    }
    _texture = _display->Rasterize(*this, width, height);
    return _texture;
}

void Renderer::DrawTexture(const Texture& texture, const ScreenRect& where, Color color, bool flipX, bool flipY,
                           float rotation) {
    if (color.A <= 0 || where.Width == 0 || where.Height == 0) return;
    SDL_Texture* native = texture.Native();
    SDL_SetTextureColorMod(native, Channel(color.R), Channel(color.G), Channel(color.B));
    SDL_SetTextureAlphaMod(native, Channel(color.A));
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    ScreenRect r = where;
    // A negative size mirrors, as a negative scale does.
    if (r.Width < 0) { r.X += r.Width; r.Width = -r.Width; flipX = !flipX; }
    if (r.Height < 0) { r.Y += r.Height; r.Height = -r.Height; flipY = !flipY; }
    SDL_Rect dst = ToSdl(r, _origin);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(_renderer, native, nullptr, &dst, rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::FillRect(const ScreenRect& where, Color color) {
    if (color.A <= 0) return;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, Channel(color.R), Channel(color.G), Channel(color.B), Channel(color.A));
    SDL_Rect r = ToSdl(where, _origin);
    SDL_RenderFillRect(_renderer, &r);
}

void Renderer::SetClip(const ScreenRect& where) {
    SDL_Rect r = ToSdl(where, _origin);
    SDL_RenderSetClipRect(_renderer, &r);
}

void Renderer::ClearClip() { SDL_RenderSetClipRect(_renderer, nullptr); }

Display::Display(World& world, DisplaySettings settings) : _world(world), _settings(std::move(settings)) {
    int width = _settings.Width > 0 ? _settings.Width : (_settings.Headless ? 1080 : 540);
    int height = _settings.Height > 0 ? _settings.Height : (_settings.Headless ? 1920 : 960);
    IMG_Init(IMG_INIT_PNG);
    if (_settings.Headless) {
        // No video subsystem at all: a software renderer drawing into a surface gives the same pixels anywhere.
        _target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        _sdlRenderer = _target ? SDL_CreateSoftwareRenderer(_target) : nullptr;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("No window can be opened: ") + SDL_GetError());
        } else {
            _window = SDL_CreateWindow(_settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (_window) _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_PRESENTVSYNC);
            if (_window && !_sdlRenderer) _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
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
    // Textures belong to the renderer; drop every cached one before it goes.
    _sprites.clear();
    _textures.clear();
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

void Display::Draw() {
    if (!_sdlRenderer) return;
    DrawPasses();
    if (_window) SDL_RenderPresent(_sdlRenderer);
}

void Display::DrawPasses() {
    SDL_SetRenderDrawColor(_sdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(_sdlRenderer);
    _renderer.SetClip({0, 0, _viewport.Width, _viewport.Height});
    auto passes = _passes;  // a pass may add or remove passes
    for (auto& pass : passes) pass.Run(_renderer);
    _renderer.ClearClip();
}

bool Display::SaveScreenshot(const std::string& path) {
    if (!_sdlRenderer) {
        Log::Error("No screenshot: nothing is drawn in this run");
        return false;
    }
    // Read back what the last frame drew; the window's present does not clear it on the software path,
    // and in a GPU window we draw once more so the read sees a complete frame.
    if (_window) DrawPasses();
    int w = static_cast<int>(_windowSize.X), h = static_cast<int>(_windowSize.Y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("Cannot save the screenshot " + path + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    if (_window) SDL_RenderPresent(_sdlRenderer);
    return ok;
}

std::shared_ptr<Texture> Display::CreateTexture(SDL_Surface* surface) {
    if (!surface || !_sdlRenderer) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_sdlRenderer, surface);
    if (!texture) return nullptr;
    return std::make_shared<Texture>(texture, surface->w, surface->h);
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
    // Read once at the file's own size to learn it (and to fail early on a broken file).
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        Log::Error("Cannot read the image " + file + ": " + IMG_GetError());
        return nullptr;
    }
    Vec2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    std::shared_ptr<Sprite> sprite(new Sprite(*this, file, isSvg, size));
    if (isSvg) sprite->_texture = CreateTexture(surface);
    SDL_FreeSurface(surface);
    _sprites[file] = sprite;
    return sprite;
}

std::shared_ptr<Texture> Display::Rasterize(const Sprite& sprite, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(sprite.Path().c_str(), "rb");
    SDL_Surface* surface = file ? IMG_LoadSizedSVG_RW(file, width, height) : nullptr;
    if (file) SDL_RWclose(file);
    if (!surface) {
        Log::Error("Cannot draw the image " + sprite.Path() + ": " + IMG_GetError());
        return nullptr;
    }
    auto texture = CreateTexture(surface);
    SDL_FreeSurface(surface);
    return texture;
}

} // namespace engine
