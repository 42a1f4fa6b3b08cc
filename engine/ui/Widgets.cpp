// The pointer's widgets: buttons and sliders.
#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace engine {

// ---- Button

void Button::Awake() {
    // A target that is already set is kept; otherwise the button tints a graphic on its own
    // object.
    if (!TargetGraphic) TargetGraphic = Owner().GetComponent<Graphic>();
}

// Every frame, so a change of Interactable shows without anyone telling the button.
void Button::Update() { ApplyTint(); }

void Button::OnDisable() {
    // Forgetting the press means that a release arriving later cannot count as a click.
    _pressed = false;
    if (Graphic* target = TargetGraphic.Get()) target->_tint = Color::White();
}

void Button::ApplyTint() {
    if (Graphic* target = TargetGraphic.Get())
        target->_tint = !Interactable ? DisabledTint : _pressed ? PressedTint : Color::White();
}

void Button::PointerDown(Vec2) {
    _pressed = true;
    ApplyTint();
}

void Button::PointerUp(Vec2, bool over) {
    // Read before _pressed is cleared: a click needs the press to have begun here, the release to
    // be over the button, and the button to be interactable still. Handlers run last, when state
    // and tint are settled.
    bool click = _pressed && over && Interactable;
    _pressed = false;
    ApplyTint();
    if (click) OnClick.Raise();
}

// ---- Slider

void Slider::SetValue(float value) {
    // NaN would pass through the clamp and differ from every value, so it is stopped here.
    if (std::isnan(value)) return;
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == _value) return;
    _value = value;
    OnValueChanged.Raise(value);
}

void Slider::PointerDrag(Vec2 point) {
    UiPlacement place = PlacementOf(Owner());
    Affine toLocal;
    if (place.Local.Width == 0 || !place.ToCanvas.Invert(toLocal)) return;
    // With a rectangle from X = -50, 200 wide, a local x of 0 gives 50 / 200 = 0.25. Points past
    // either end are clamped by SetValue.
    SetValue((toLocal.Apply(point).X - place.Local.X) / place.Local.Width);
}

void Slider::Draw(UiPainter& painter, const UiPlacement& place, float alpha) {
    engine::Color bar = Multiply(Color, _tint), fill = Multiply(FillColor, _tint);
    bar.A *= alpha;
    fill.A *= alpha;
    const Rect& r = place.Local;
    painter.Fill(place, r, bar);
    if (_value > 0) painter.Fill(place, {r.X, r.Y, r.Width * _value, r.Height}, fill);
}

} // namespace engine
