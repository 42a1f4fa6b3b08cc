/*
 * Keeps the enabled canvases sorted, walks their object trees and has the graphics draw themselves
 * through a painter. Draw and Arrange share one traversal, Walk, which hands placement and alpha
 * down from parent to child. Fonts are opened on demand into a cache keyed by pixel size, weight
 * and face, and Draw regularly closes those that have gone unused. The constructor registers the
 * draw pass when there is a display; the destructor removes it and closes the fonts before SDL_ttf
 * shuts down.
 */
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/Animator.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int UiDrawOrder = 100;  // over the world's sprites at 0
const char* const RegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const BoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

} // namespace

// Equal sort orders fall back to the number given by Add, so the canvas added later is drawn on
// top.
bool UiSystem::DrawsBefore(const Canvas* a, const Canvas* b) {
    return a->SortOrder != b->SortOrder ? a->SortOrder < b->SortOrder : a->_order < b->_order;
}

// ---- UiPainter

namespace {

// The screen rectangle of a rectangle in a placement's local units, before the placement's rotation.
ScreenRect ScreenRectOf(const UiPlacement& place, const Rect& local) {
    // Only the centre goes through the full map; the size is just scaled, which leaves the
    // object's own turn to the caller. A width of 10 at 2 pixels per unit, centred on x = 100,
    // gives X = 90 and a width of 20. A mirrored axis gives a negative size.
    Vec2 center = place.ToScreen(place.ToCanvas.Apply(local.Center()));
    Vec2 pixels = place.PixelScale();
    float width = local.Width * pixels.X, height = local.Height * pixels.Y;
    return {center.X - width / 2, center.Y - height / 2, width, height};
}

} // namespace

void UiPainter::Draw(const Texture& texture, const UiPlacement& place, const Rect& local, Color color) {
    // Canvas rotations turn counterclockwise with y up; the renderer turns clockwise on screen.
    _renderer.DrawTexture(texture, ScreenRectOf(place, local), color, false, false, -place.Rotation);
}

void UiPainter::Fill(const UiPlacement& place, const Rect& local, Color color) {
    // Unturned, a plain rectangle is the renderer's own fill; turned, a white pixel stretched and turned.
    if (std::fmod(place.Rotation, 360.0f) == 0) {
        ScreenRect r = ScreenRectOf(place, local);
        // Mirrored sizes are made positive here: X = 110 with a width of -20 becomes X = 90 with a
        // width of 20, the same pixels.
        _renderer.FillRect({std::min(r.X, r.X + r.Width), std::min(r.Y, r.Y + r.Height), std::abs(r.Width), std::abs(r.Height)},
                           color);
        return;
    }
    if (const Texture* white = _system.White(_display)) Draw(*white, place, local, color);
}

// ---- UiSystem

UiSystem::UiSystem(World& world) : _world(world) {
    if (Display* display = world.FindModule<Display>())
        _pass = display->AddDrawPass(UiDrawOrder, [this](Renderer& renderer) { Draw(renderer); });
}

UiSystem::~UiSystem() {
    // _pass stays 0 when the constructor found no display, and then there is nothing to remove.
    if (Display* display = _world.FindModule<Display>(); display && _pass) display->RemoveDrawPass(_pass);
    for (auto& [key, font] : _fonts)
        if (font.Open) TTF_CloseFont(font.Open);
    if (_ttfReady) TTF_Quit();
}

UiSystem& UiSystem::Of(World& world) {
    if (auto* system = world.FindModule<UiSystem>()) return *system;
    return world.AddModule<UiSystem>(world);
}

void SetMainFonts(World& world, const std::string& regularFile, const std::string& boldFile) {
    UiSystem::Of(world).SetMainFonts(regularFile, boldFile);
}

std::size_t OpenFonts(World& world) { return UiSystem::Of(world).OpenFonts(); }

void UiSystem::Add(Canvas& canvas) {
    // A canvas that leaves and joins again gets a new number, so it comes back above others of the
    // same SortOrder.
    canvas._order = _nextOrder++;
    _canvases.push_back(&canvas);
}

void UiSystem::Remove(Canvas& canvas) { std::erase(_canvases, &canvas); }

void UiSystem::Walk(const Visitor& visit) {
    // Sort orders may change at any time; sorted once, the check costs nothing more.
    if (!std::is_sorted(_canvases.begin(), _canvases.end(), DrawsBefore))
        std::stable_sort(_canvases.begin(), _canvases.end(), DrawsBefore);
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        GameObject& root = _canvases[i]->Owner();
        // The walk starts at the canvas's own object, so the alpha of the objects above it has to
        // be fetched here.
        float alpha = root.Parent() ? HierarchyAlpha(*root.Parent()) : 1;
        WalkObject(root, CanvasPlacement(*_canvases[i]), alpha, visit);
    }
}

// Visits an object before its children, so children are drawn over their parent. Alpha is passed
// by value: groups of 0.5 inside 0.5 give 0.25 below them, and siblings are unaffected.
void UiSystem::WalkObject(GameObject& object, const UiPlacement& parent, float alpha, const Visitor& visit) {
    if (!object.ActiveSelf()) return;
    UiPlacement place = Place(object, parent);
    if (auto* group = object.GetComponent<AlphaGroup>()) alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
    // This has to come before the loop below, since each child's Place must see the position the
    // layout gave it. It also comes before the visitor, so an object whose children are skipped
    // still has its own layout arranged.
    if (auto* layout = object.GetComponent<LayoutGroup>(); layout && layout->IsActiveAndEnabled()) layout->Arrange(place.Local);
    if (!visit(object, place, alpha)) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (child.GetComponent<Canvas>()) continue;  // a canvas of its own is drawn in its own order
        WalkObject(child, place, alpha, visit);
    }
}

void UiSystem::Arrange() {
    // Returning true throughout also reaches fully transparent objects, whose children Draw skips.
    Walk([](GameObject&, const UiPlacement&, float) { return true; });
}

void UiSystem::Draw(Renderer& renderer) {
    Display* display = _world.FindModule<Display>();
    if (!display) return;
    // A size a tween passed through has its font closed, as sprites drop their sizes.
    if (display->FrameNumber() % Display::SizeKeptFrames == 0) CloseFontsUnusedSince(display->FrameNumber() - Display::SizeKeptFrames);
    UiPainter painter(renderer, *display, *this);
    Walk([&](GameObject& object, const UiPlacement& place, float alpha) {
        // Group alphas are clamped to 0..1, so nothing below can become visible again and the
        // whole subtree can be skipped.
        if (alpha <= 0) return false;
        // Graphics on one object are drawn in component order, the later over the earlier.
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
            if (graphic && graphic->IsActiveAndEnabled()) graphic->Draw(painter, place, alpha);
        }
        return true;
    });
}

// Drops only the entries whose key says main face, as they were opened from the old files; the
// DejaVu entries stay valid. The new files are not opened here but at the next Font call that
// needs them.
void UiSystem::SetMainFonts(std::string regular, std::string bold) {
    for (auto it = _fonts.begin(); it != _fonts.end();) {
        if (!std::get<2>(it->first)) {
            ++it;
            continue;
        }
        if (it->second.Open) TTF_CloseFont(it->second.Open);
        it = _fonts.erase(it);
    }
    _mainRegular = std::move(regular);
    _mainBold = std::move(bold);
}

TTF_Font* UiSystem::Font(int pixelSize, bool bold, bool mainFace) {
    // A reference to the member, so clearing it below changes later calls too. The other weight
    // keeps its file.
    std::string& mainFile = bold ? _mainBold : _mainRegular;
    // Without a main file the request shares the plain DejaVu entry: (20, false, true) is looked
    // up as (20, false, false), and the font is not opened twice.
    if (mainFile.empty()) mainFace = false;
    auto key = std::make_tuple(pixelSize, bold, mainFace);
    const std::uint64_t frame = FrameNow();
    if (auto it = _fonts.find(key); it != _fonts.end()) {
        it->second.LastUsed = frame;
        return it->second.Open;
    }
    if (!_ttfReady) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("No text can be drawn: ") + TTF_GetError());
            // The failure is cached under this key, so asking again for the same font returns null
            // without another attempt or message.
            return (_fonts[key] = {nullptr, frame}).Open;
        }
        _ttfReady = true;
    }
    const std::string file = mainFace ? mainFile : bold ? BoldFont : RegularFont;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        Log::Error("Cannot open the font " + file + ": " + TTF_GetError());
        if (mainFace) {
            mainFile.clear();  // said once; DejaVu Sans from now on
            // This goes one level deep at most, because mainFace is now false and that branch
            // cannot be taken again.
            return Font(pixelSize, bold, false);
        }
    } else {
        // Text arrives in display order: HarfBuzz must neither reorder it nor pick a script's shaping.
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    }
    return (_fonts[key] = {font, frame}).Open;
}

std::size_t UiSystem::OpenFonts() const {
    return static_cast<std::size_t>(std::count_if(_fonts.begin(), _fonts.end(), [](const auto& entry) { return entry.second.Open; }));
}

std::uint64_t UiSystem::FrameNow() const {
    const Display* display = _world.FindModule<Display>();
    return display ? display->FrameNumber() : 0;
}

void UiSystem::CloseFontsUnusedSince(std::uint64_t frame) {
    // A face that could not be read stays known as such, so it is said once.
    std::erase_if(_fonts, [frame](auto& entry) {
        // Fonts last used in the given frame itself are kept; only older ones are closed.
        if (!entry.second.Open || entry.second.LastUsed >= frame) return false;
        TTF_CloseFont(entry.second.Open);
        return true;
    });
}

const Texture* UiSystem::White(Display& display) {
    // Made on first use and then kept. If the surface cannot be created, null is returned and the
    // next call tries again; Fill then draws nothing.
    if (!_white) {
        SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!pixel) return nullptr;
        SDL_FillRect(pixel, nullptr, 0xFFFFFFFF);
        _white = display.CreateTexture(pixel);
        SDL_FreeSurface(pixel);
    }
    return _white.get();
}

} // namespace engine
