#pragma once
// Inside the UI module: placements, the painter the graphics draw with, and the module that keeps
// the canvases, the fonts and the draw pass. No game file includes this.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Ui.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A 2D affine map: (x, y) -> (A x + B y + Tx, C x + D y + Ty).
struct Affine {
    float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;
    Vec2 Apply(Vec2 p) const { return {A * p.X + B * p.Y + Tx, C * p.X + D * p.Y + Ty}; }
    friend Affine operator*(const Affine& m, const Affine& n);  // n first, then m
    // False when the map is degenerate (a zero scale): nothing can be hit there.
    bool Invert(Affine& inverse) const;
};

// Where one UI object stands. Local is its rectangle in its own local units, the units its children
// are placed in; ToCanvas maps those to canvas units.
struct UiPlacement {
    Rect Local;
    Affine ToCanvas;
    Vec2 Scale{1, 1};    // the product of the LocalScales from the canvas down, this object's included
    float Rotation = 0;  // degrees, summed likewise
    float CanvasScale = 1;   // screen pixels per canvas unit
    float ScreenHeight = 0;  // pixels, to turn y up into y down

    Vec2 ToScreen(Vec2 canvasPoint) const { return {canvasPoint.X * CanvasScale, ScreenHeight - canvasPoint.Y * CanvasScale}; }
    Vec2 FromScreen(Vec2 screenPoint) const {
        return {screenPoint.X / CanvasScale, (ScreenHeight - screenPoint.Y) / CanvasScale};
    }
    // Screen pixels per local unit along each axis (negative where mirrored).
    Vec2 PixelScale() const { return {Scale.X * CanvasScale, Scale.Y * CanvasScale}; }
    bool Hits(Vec2 canvasPoint) const;
};

// The screen as a canvas of this reference resolution sees it.
UiPlacement ScreenPlacement(World& world, Vec2 referenceResolution);
UiPlacement CanvasPlacement(const Canvas& canvas);
// A child's placement: through its RectTransform when it has one, else the parent's own.
UiPlacement Place(const GameObject& object, const UiPlacement& parent);
// The placement of any object, walking up to its canvas; *onCanvas tells whether there is one (without,
// the object is placed as if its root stood on a canvas of the reference resolution).
UiPlacement PlacementOf(const GameObject& object, bool* onCanvas = nullptr);
// The screen size canvases cover: the display's, else the device's.
Vec2 UiScreenSize(World& world);

Color Multiply(Color a, Color b);
// A rectangle of this size inside outer, where the alignment puts it.
Rect AlignIn(const Rect& outer, Vec2 size, Alignment alignment);

// What graphics draw with during the UI pass.
class UiPainter {
public:
    UiPainter(Renderer& renderer, Display& display, class UiSystem& system) : _renderer(renderer), _display(display), _system(system) {}
    // A texture stretched over a rectangle in the placement's local units.
    void Draw(const Texture& texture, const UiPlacement& place, const Rect& local, Color color);
    // A plain rectangle in local units.
    void Fill(const UiPlacement& place, const Rect& local, Color color);
    Display& GetDisplay() { return _display; }
    UiSystem& System() { return _system; }

private:
    Renderer& _renderer;
    Display& _display;
    UiSystem& _system;
};

// The module behind the canvases: keeps the enabled ones in drawing order, the fonts, and the draw pass.
class UiSystem : public Module {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    static UiSystem& Of(World& world);

    // Enabled canvases join and leave.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // Visits every active object on every active canvas in drawing order, arranging layouts on the way.
    // The visitor returns false to skip the object's children.
    using Visitor = std::function<bool(GameObject& object, const UiPlacement& place, float alpha)>;
    void Walk(const Visitor& visit);
    // Arranges every layout (what a hit test or a drawing would see), without drawing.
    void Arrange();

    // See SetMainFonts in engine/Ui.h.
    void SetMainFonts(std::string regular, std::string bold);
    // The main face (DejaVu Sans until one is set, or when it cannot be read) or DejaVu Sans, bold or
    // not, at a size in pixels, opened once and closed once unused for Display::SizeKeptFrames; null when
    // no font can be read. Use it at once: the pointer is not for keeping.
    TTF_Font* Font(int pixelSize, bool bold, bool mainFace = false);
    // The fonts open now.
    std::size_t OpenFonts() const;
    // One white pixel, stretched for plain rectangles.
    const Texture* White(Display& display);

private:
    static bool DrawsBefore(const Canvas* a, const Canvas* b);
    void Draw(Renderer& renderer);
    void WalkObject(GameObject& object, const UiPlacement& parent, float alpha, const Visitor& visit);

    World& _world;
    int _pass = 0;
    std::uint64_t _nextOrder = 1;
    std::vector<Canvas*> _canvases;
    bool _ttfReady = false;
    std::string _mainRegular, _mainBold;  // empty: DejaVu Sans for all text
    std::uint64_t FrameNow() const;
    void CloseFontsUnusedSince(std::uint64_t frame);
    struct OpenFont {
        TTF_Font* Open;  // null: the face cannot be read
        std::uint64_t LastUsed;  // the display's frame
    };
    std::map<std::tuple<int, bool, bool>, OpenFont> _fonts;
    std::shared_ptr<Texture> _white;
};

} // namespace engine
