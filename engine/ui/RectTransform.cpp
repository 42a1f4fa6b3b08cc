// Canvases, rectangle transforms and the placement arithmetic they share.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// A rectangle's corners through a map, as a bounding box in the map's target units.
template <class Map>
void BoundingBox(const Rect& local, Map map, Vec2& low, Vec2& high) {
    // Rotation can make any corner the outermost one, so all four are mapped. Starting from a
    // mapped corner, not from zero, keeps the origin out of the box.
    Vec2 corners[4] = {local.Min(), {local.X + local.Width, local.Y}, local.Max(), {local.X, local.Y + local.Height}};
    low = high = map(corners[0]);
    for (Vec2 c : corners) {
        Vec2 p = map(c);
        low = {std::min(low.X, p.X), std::min(low.Y, p.Y)};
        high = {std::max(high.X, p.X), std::max(high.Y, p.Y)};
    }
}

} // namespace

// ---- Affine and placements

UiPlacement ScreenPlacement(World& world, Vec2 referenceResolution) {
    Vec2 screen = UiScreenSize(world);
    // Width decides the scale, so a screen of another aspect gets a taller or shorter canvas.
    float scale = referenceResolution.X > 0 && screen.X > 0 ? screen.X / referenceResolution.X : 1;
    UiPlacement place;
    // A reference width of 1080 on a 540x1200 screen gives scale 0.5 and a canvas of 1080x2400;
    // the reference height plays no part.
    place.Local = {0, 0, referenceResolution.X, screen.Y / scale};
    place.CanvasScale = scale;
    place.ScreenHeight = screen.Y;
    return place;
}

// The product applies n first and m second, which is why Place multiplies the parent's map on the
// left.
Affine operator*(const Affine& m, const Affine& n) {
    return {m.A * n.A + m.B * n.C, m.A * n.B + m.B * n.D, m.C * n.A + m.D * n.C, m.C * n.B + m.D * n.D,
            m.A * n.Tx + m.B * n.Ty + m.Tx, m.C * n.Tx + m.D * n.Ty + m.Ty};
}

// Returns false and leaves inverse untouched when the map flattens the plane, as a scale of zero
// does.
bool Affine::Invert(Affine& inverse) const {
    float det = A * D - B * C;
    if (std::abs(det) < 1e-12f) return false;
    float a = D / det, b = -B / det, c = -C / det, d = A / det;
    inverse = {a, b, c, d, -(a * Tx + b * Ty), -(c * Tx + d * Ty)};
    return true;
}

// The point is taken back into the unrotated rectangle, so rotated graphics are hit by their true
// shape and not by their bounding box. A map that cannot be inverted is never hit.
bool UiPlacement::Hits(Vec2 canvasPoint) const {
    Affine toLocal;
    return ToCanvas.Invert(toLocal) && Local.Contains(toLocal.Apply(canvasPoint));
}

Vec2 UiScreenSize(World& world) {
    if (Display* display = world.FindModule<Display>()) return display->ScreenSize();
    auto size = world.Device().ScreenSize();
    return {static_cast<float>(size.Width), static_cast<float>(size.Height)};
}

UiPlacement CanvasPlacement(const Canvas& canvas) { return ScreenPlacement(canvas.GetWorld(), canvas.ReferenceResolution); }

UiPlacement Place(const GameObject& object, const UiPlacement& parent) {
    // A canvas starts afresh from the screen: nothing of the parent's placement reaches it.
    if (auto* canvas = object.GetComponent<Canvas>()) return CanvasPlacement(*canvas);
    auto* transform = object.GetComponent<RectTransform>();
    // Without a rectangle the object is transparent to layout; its own scale and rotation are not
    // applied to its children either.
    if (!transform) return parent;
    const Rect& outer = parent.Local;
    Vec2 anchorMin{outer.X + transform->AnchorMin.X * outer.Width, outer.Y + transform->AnchorMin.Y * outer.Height};
    Vec2 anchorMax{outer.X + transform->AnchorMax.X * outer.Width, outer.Y + transform->AnchorMax.Y * outer.Height};
    Vec2 span = anchorMax - anchorMin;
    Vec2 size = span + transform->SizeDelta;
    Vec2 pivot = transform->Pivot;
    // In a parent 400 wide at X 0, anchors 0.25 and 0.75 lie at 100 and 300. With size delta 20,
    // pivot 0.5 and anchored position 10, the size is 220, the pivot falls at 100 + 100 + 10 = 210
    // and the left edge at 100.
    Vec2 pivotAt{anchorMin.X + span.X * pivot.X + transform->AnchoredPosition.X,
                 anchorMin.Y + span.Y * pivot.Y + transform->AnchoredPosition.Y};

    UiPlacement place = parent;
    place.Local = {pivotAt.X - pivot.X * size.X, pivotAt.Y - pivot.Y * size.Y, size.X, size.Y};
    // Scale, then rotate, about the pivot.
    float sx = object.LocalScale.X, sy = object.LocalScale.Y;
    float radians = object.LocalRotation * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    Affine local{c * sx, -s * sy, s * sx, c * sy, 0, 0};
    // This translation maps the pivot onto itself, so scaling and rotating leave it in place.
    local.Tx = pivotAt.X - (local.A * pivotAt.X + local.B * pivotAt.Y);
    local.Ty = pivotAt.Y - (local.C * pivotAt.X + local.D * pivotAt.Y);
    place.ToCanvas = parent.ToCanvas * local;
    place.Scale = {parent.Scale.X * sx, parent.Scale.Y * sy};
    place.Rotation = parent.Rotation + object.LocalRotation;
    return place;
}

// Collects the object and its parents up to the nearest canvas, then applies Place from the top
// down, since each rectangle depends on its parent's. Without a canvas the default reference
// resolution stands in and onCanvas is set to false.
UiPlacement PlacementOf(const GameObject& object, bool* onCanvas) {
    std::vector<const GameObject*> chain;
    const GameObject* top = &object;
    for (; top; top = top->Parent()) {
        chain.push_back(top);
        if (top->GetComponent<Canvas>()) break;
    }
    if (onCanvas) *onCanvas = top != nullptr;
    UiPlacement place = ScreenPlacement(object.GetWorld(), Canvas::DefaultReferenceResolution);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) place = Place(**it, place);
    return place;
}

Color Multiply(Color a, Color b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }

// ---- Canvas

float Canvas::ScaleFactor() const { return CanvasPlacement(*this).CanvasScale; }
Rect Canvas::GetRect() const { return CanvasPlacement(*this).Local; }

// Enabling a canvas also makes sure that the world has an EventSystem, so its controls get input
// with no further setup.
void Canvas::OnEnable() {
    UiSystem::Of(GetWorld()).Add(*this);
    EventSystem::Of(GetWorld());
}
void Canvas::OnDisable() { UiSystem::Of(GetWorld()).Remove(*this); }

// ---- RectTransform

void RectTransform::SetAnchorsAndPivot(Vec2 point) { AnchorMin = AnchorMax = Pivot = point; }

void RectTransform::Stretch() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    AnchoredPosition = {0, 0};
}

Rect RectTransform::GetRect() const {
    UiPlacement place = PlacementOf(Owner());
    Vec2 low, high;
    BoundingBox(place.Local, [&](Vec2 p) { return place.ToCanvas.Apply(p); }, low, high);
    return {low.X, low.Y, high.X - low.X, high.Y - low.Y};
}

// The corners are mapped to the screen before the box is taken, so width and height stay
// non-negative even if the mapping flips an axis.
ScreenRect RectTransform::GetScreenRect() const {
    UiPlacement place = PlacementOf(Owner());
    Vec2 low, high;
    BoundingBox(place.Local, [&](Vec2 p) { return place.ToScreen(place.ToCanvas.Apply(p)); }, low, high);
    return {low.X, low.Y, high.X - low.X, high.Y - low.Y};
}

} // namespace engine
