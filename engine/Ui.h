#pragma once
// The user interface: canvases of rectangles drawn over the world, and the pointer routing to them.
//
//   Canvas                 a root of UI: 1080 x 1920 reference units scaled to the screen; sort order
//   RectTransform          anchors, pivot, anchored position and size in the parent's rectangle;
//                          the object's LocalScale and LocalRotation apply about the pivot
//   Image                  a sprite or a plain colour in the rectangle
//   Text                   UTF-8 text in the main face (SetMainFonts) or, for Latin text, DejaVu Sans;
//                          drawn left to right exactly as stored
//   Button                 a click (pressed and released over it), a tint on its graphic while held
//   Slider                 a value 0..1 drawn as a bar and its fill; dragging sets it
//   TextField              a Text the player types into while it has the focus
//   HorizontalLayout       places its active children in a row (optionally right to left)
//   GridLayout             places its active children in cells, from a chosen corner
//   EventSystem            the module that routes the pointer to the topmost button, slider or field
//   PressButtonAt, ScreenPointOf, CanvasToScreen   for scripts and tests
//
// Canvas units: origin at the lower-left corner of the screen, y up, 1080 wide when the screen is
// 9:16 (the canvas keeps its reference width; a different aspect changes its height). Screen pixels
// as in engine/Display.h (origin top-left, y down). Rotations are degrees, counterclockwise.
//
// Draw order is hierarchy order: a parent before its children, later siblings on top; canvases by
// ascending SortOrder. The pointer goes to the topmost raycast target, so the same order decides
// clicks. Everything drawn is multiplied by HierarchyAlpha (engine/Animator.h).
//
// Modules: the first canvas adds the UI module (drawing at Display draw order 100, so add the display
// first) and the EventSystem (at the Input phase, after the input module). Layouts place their
// children each frame before hit tests and before drawing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

class Input;
class UiPainter;
struct UiPlacement;

// ---- Shared value types

// A rectangle in canvas units: X, Y its lower-left corner.
struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    Vec2 Min() const { return {X, Y}; }
    Vec2 Max() const { return {X + Width, Y + Height}; }
    Vec2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    bool Contains(Vec2 p) const { return p.X >= X && p.X < X + Width && p.Y >= Y && p.Y < Y + Height; }
};

// Where text sits in its rectangle, and where a layout puts its block of children.
enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Space kept free inside a layout's rectangle, canvas units.
struct Padding {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// ---- Canvas and rectangles

class Canvas : public Component {
public:
    static constexpr Vec2 DefaultReferenceResolution{1080, 1920};
    Vec2 ReferenceResolution = DefaultReferenceResolution;
    int SortOrder = 0;  // higher is drawn on top and takes the pointer first; ties: the later enabled

    // Screen pixels per canvas unit: the screen width over the reference width.
    float ScaleFactor() const;
    // The whole screen in canvas units: (0, 0, reference width, screen height / ScaleFactor).
    Rect GetRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    std::uint64_t _order = 0;  // when it was enabled: the tie-break between equal sort orders
};

// The placement of a UI object inside its parent's rectangle (the screen for a canvas's children).
// An object under a canvas without a RectTransform takes its parent's rectangle; a canvas's own
// RectTransform, if it has one, is ignored: the canvas covers the screen.
class RectTransform : public Component {
public:
    Vec2 AnchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle, (0, 0) its lower-left corner
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};      // fraction of this rectangle that sits at the anchored position
    Vec2 AnchoredPosition;       // canvas units from the pivot's point between the anchors
    Vec2 SizeDelta{100, 100};    // canvas units added to the anchors' span: the size when they meet

    // Sets both anchors and the pivot to one point, e.g. {1, 1} for the upper-right corner.
    void SetAnchorsAndPivot(Vec2 point);
    // Anchors at the parent's corners, no size delta, at the anchors: fills the parent rectangle.
    void Stretch();

    // Where it is now, with its own and its ancestors' scales and rotations, in canvas units (the
    // bounding box when rotated) and in screen pixels. Layouts move their children once a frame.
    Rect GetRect() const;
    ScreenRect GetScreenRect() const;
};

// ---- Graphics: what is drawn and what the pointer hits

class Graphic : public Component {
public:
    engine::Color Color = Color::White();  // multiplies the sprite or the text
    // A raycast target takes the pointer, whatever its alpha: a button, slider or field on it or above
    // it gets the press, and anything behind it gets nothing. Images are targets by default, texts not.
    bool RaycastTarget = true;

private:
    friend class UiSystem;
    friend class Button;
    virtual void Draw(UiPainter& painter, const UiPlacement& place, float alpha) = 0;

protected:
    engine::Color _tint = Color::White();  // set by a button that targets this graphic
};

class Image : public Graphic {
public:
    std::shared_ptr<engine::Sprite> Sprite;  // null: a plain rectangle of Color
    bool PreserveAspect = false;             // fit the sprite inside the rectangle, centred

protected:
    // A sprite (or, when null, Color) over the placement's rectangle, as an Image draws its own.
    void DrawSprite(UiPainter& painter, const UiPlacement& place, float alpha, engine::Sprite* sprite) const;

private:
    void Draw(UiPainter& painter, const UiPlacement& place, float alpha) override;
};

// Text is drawn exactly as stored, left to right, with no shaping and no reordering: Persian comes
// here already in display order as presentation forms. Lines break at '\n', and also at spaces to fit
// the rectangle's width when Wrap is on (a word wider than the rectangle stands alone and overflows).
// Wrapping fills lines from the left, so display-order Persian, whose sentence starts at the right,
// comes already broken into lines, with Wrap off. Text is not clipped to its rectangle; Color starts
// black. The rendered text is cached until the string, the size in pixels, the line layout or (when
// wrapping) the width changes; a colour change costs nothing.
class Text : public Graphic {
public:
    Text();
    float FontSize = 40;     // canvas units: the font's em size
    bool Bold = false;
    engine::Alignment Alignment = Alignment::UpperLeft;
    float LineSpacing = 1;   // factor of the font's own line height
    bool Wrap = true;

    const std::string& GetText() const { return _text; }
    void SetText(std::string utf8) { _text = std::move(utf8); }

    // The widest line without wrapping, at FontSize, in canvas units (0 when no font can be opened).
    float PreferredWidth() const;
    // The lines text would break into, drawn at FontSize in the face it takes, wrapped to width canvas
    // units (at '\n' only when no font can be opened).
    std::vector<std::string> BreakIntoLines(const std::string& text, float width) const;

protected:
    void Draw(UiPainter& painter, const UiPlacement& place, float alpha) override;

    // The laid-out text of the last draw, in pixels; what a text field puts its caret after.
    struct Rendered {
        std::string Text;
        int PixelSize = 0;
        bool Bold = false;
        engine::Alignment Alignment = Alignment::UpperLeft;
        float LineSpacing = 1;
        int WrapWidth = 0;  // 0 when not wrapping
        std::shared_ptr<engine::Texture> Texture;  // null for an empty text
        int Width = 0, Height = 0;
        int LineHeight = 0;       // the font's height: what one line covers
        int LastLineTop = 0;      // from the block's top
        int LastLineEnd = 0;      // where the last line's text ends, from the block's left
    };
    // Renders again when something that changes the pixels changed since the last draw.
    void Render(UiPainter& painter, int pixelSize, int wrapWidth);
    // The block's rectangle in the placement's local units, as Alignment puts it.
    Rect BlockRect(const UiPlacement& place) const;
    Rendered _rendered;

private:
    std::string _text;
};

// ---- Widgets the pointer presses

// What the event system delivers the pointer to. Button, Slider and TextField are selectables; the
// press goes to the nearest enabled one on the hit graphic's object or above it.
class Selectable {
public:
    virtual ~Selectable() = default;
    bool Interactable = true;  // false: it still takes the pointer (nothing behind it does), and ignores it

private:
    friend class EventSystem;
    // Canvas units. Up comes after a Down only; over tells whether it was released over this selectable.
    virtual void PointerDown(Vec2 point) = 0;
    virtual void PointerDrag(Vec2 point) = 0;
    virtual void PointerUp(Vec2 point, bool over) = 0;
};

class Button : public Component, public Selectable {
public:
    Ref<Graphic> TargetGraphic;  // tinted while held; the object's own graphic when left null at Awake
    engine::Color PressedTint{0.78f, 0.78f, 0.78f, 1};
    engine::Color DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};  // while not interactable
    Event<> OnClick;  // pressed and released over the button, while interactable

    bool IsPressed() const { return _pressed; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void PointerDown(Vec2 point) override;
    void PointerDrag(Vec2) override {}
    void PointerUp(Vec2 point, bool over) override;
    void ApplyTint();
    bool _pressed = false;
};

// A horizontal bar filling from the left: Color is the bar, FillColor the filled part.
class Slider : public Graphic, public Selectable {
public:
    engine::Color FillColor = Color::White();
    Event<float> OnValueChanged;  // the new value, after SetValue or a drag changed it

    float GetValue() const { return _value; }
    void SetValue(float value);  // clamped to 0..1

private:
    void Draw(UiPainter& painter, const UiPlacement& place, float alpha) override;
    void PointerDown(Vec2 point) override { PointerDrag(point); }
    void PointerDrag(Vec2 point) override;
    void PointerUp(Vec2, bool) override {}
    float _value = 0;
};

// A Text the player types into: a press on it gives it the focus (a press anywhere else, return or
// escape take it away again); while focused it takes the typed text and backspace and draws a caret
// after the last character. SetText does not raise OnValueChanged.
class TextField : public Text, public Selectable {
public:
    TextField();
    int CharacterLimit = 0;  // characters (code points); 0 for no limit
    Event<const std::string&> OnValueChanged;  // after each typed change
    Event<const std::string&> OnEndEdit;       // when the focus goes

    bool IsFocused() const { return _focused; }
    void SetFocused(bool focused);

protected:
    void Update() override;
    void OnDisable() override;

private:
    friend class EventSystem;
    void Draw(UiPainter& painter, const UiPlacement& place, float alpha) override;
    void PointerDown(Vec2) override { SetFocused(true); }
    void PointerDrag(Vec2) override {}
    void PointerUp(Vec2, bool) override {}
    bool _focused = false;
};

// ---- Layouts

// Places the active children that have a RectTransform: it sets their anchors to its lower-left
// corner, their anchored position and (grid) their size. Children keep their own pivot and scale;
// scale is not counted in the space they take.
class LayoutGroup : public Component {
public:
    engine::Padding Padding;
    engine::Alignment ChildAlignment = Alignment::UpperLeft;  // where the block of children sits

private:
    friend class UiSystem;
    // own: this object's rectangle in its local units (those its children are placed in).
    virtual void Arrange(const Rect& own) = 0;
};

class HorizontalLayout : public LayoutGroup {
public:
    float Spacing = 0;  // canvas units between neighbours
    // The first child at the right end, for rows that read right to left.
    bool RightToLeft = false;

private:
    void Arrange(const Rect& own) override;
};

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };

// Cells fill a row from the start corner, then the next row away from it.
class GridLayout : public LayoutGroup {
public:
    Vec2 CellSize{100, 100};
    Vec2 Spacing;
    Corner StartCorner = Corner::UpperLeft;
    int ColumnCount = 0;  // 0: as many as fit the width

private:
    void Arrange(const Rect& own) override;
};

// ---- Pointer routing

// Each frame (Input phase): a press of the pointer (the first touch while there are touches, else the
// primary mouse button) goes to the topmost raycast target under it, and from there to the nearest
// enabled selectable on that object or above it; a non-interactable one, or a target with none,
// takes the press and does nothing. While held the pressed selectable follows the pointer; the
// release tells it whether the pointer is still over it. A press that does not reach the focused text
// field ends its edit.
class EventSystem : public Module {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    static EventSystem& Of(World& world);
    static EventSystem* Current();  // the current world's, or null

    // The topmost raycast target at a screen point on an active canvas, or null.
    Graphic* RaycastAt(Vec2 screenPoint);
    // The pointer is over a raycast target: the game's own touches must not act through the UI.
    bool IsPointerOverUi();
    // Where the pointer is, screen pixels.
    Vec2 PointerPosition() const;

    TextField* FocusedField() const { return _focused.Get(); }

private:
    friend class TextField;
    void Step();
    void Press(Vec2 screenPoint);
    void Drag(Vec2 screenPoint);
    void Release(Vec2 screenPoint, bool canceled);
    Selectable* Pressed() const;  // null once it is gone or disabled
    Vec2 CanvasPointFor(const Selectable& target, Vec2 screenPoint) const;
    void SetFocus(TextField* field);

    World& _world;
    int _stepId;
    Input* _input;  // the input module our step follows
    Ref<Component> _pressedComponent;  // keeps watch on the pressed selectable's life
    Selectable* _pressed = nullptr;
    Ref<TextField> _focused;
};

// The selectable a press on this graphic goes to (see EventSystem), or null.
Selectable* SelectableOf(const Graphic& graphic);

// Text draws in these font files from now on, except Latin text (a Latin letter and no Arabic-script
// one), which stays in DejaVu Sans. A file that cannot be read is logged once; DejaVu Sans stands in.
void SetMainFonts(World& world, const std::string& regularFile, const std::string& boldFile);
// The fonts open now: one a face and pixel size drawn or measured lately.
std::size_t OpenFonts(World& world);

// ---- For scripts and tests

// Clicks the button at a scene path ("Canvas/Pause/Resume", in any loaded scene or the persistent one)
// through the real routing: pushes a mouse move, a press and a release at its centre; the caller runs
// the frames (two: the press and the release). Returns why not, or "" once pushed.
std::string PressButtonAt(World& world, const std::string& path);
// The centre of the UI object at that path in screen pixels; nullopt when there is none on a canvas.
std::optional<Vec2> ScreenPointOf(World& world, const std::string& path);
// Canvas units of the reference resolution (1080 x 1920, y up) to screen pixels.
Vec2 CanvasToScreen(World& world, Vec2 canvasPoint);

} // namespace engine
