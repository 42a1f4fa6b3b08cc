/*
 * Turns the input module's touch or mouse state into press, drag and release calls on UI controls,
 * once per input step. A press finds the topmost graphic under the point, climbs from it to a
 * Selectable and remembers that control. Later drags and the release go to the remembered control,
 * wherever the pointer has moved since. The same press also decides whether a focused text field
 * keeps its focus.
 */
#include "engine/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

EventSystem::EventSystem(World& world)
    : _world(world), _stepId(world.AddFrameStep(FramePhase::Input, [this](float) { Step(); })),
      _input(world.FindModule<Input>()) {}

// The step's lambda holds this object's address, so it must be gone before the object is.
EventSystem::~EventSystem() { _world.RemoveFrameStep(_stepId); }

EventSystem& EventSystem::Of(World& world) {
    if (auto* events = world.FindModule<EventSystem>()) return *events;
    return world.AddModule<EventSystem>(world);
}

EventSystem* EventSystem::Current() { return World::Exists() ? World::Current().FindModule<EventSystem>() : nullptr; }

// Climbs from the graphic through its parents, so a label or icon inside a button leads to the
// button. A disabled control is passed over and the climb goes on; the canvas's own object is
// still searched before the climb ends.
Selectable* SelectableOf(const Graphic& graphic) {
    for (const GameObject* o = &graphic.Owner(); o; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& component = o->ComponentAt(i);
            auto* selectable = dynamic_cast<Selectable*>(&component);
            if (selectable && component.IsActiveAndEnabled()) return selectable;
        }
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

Graphic* EventSystem::RaycastAt(Vec2 screenPoint) {
    auto* ui = _world.FindModule<UiSystem>();
    if (!ui) return nullptr;
    // The walk goes in drawing order, so the last graphic hit is the one on top.
    Graphic* top = nullptr;
    ui->Walk([&](GameObject& object, const UiPlacement& place, float) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
            if (graphic && graphic->RaycastTarget && graphic->IsActiveAndEnabled() && place.Hits(place.FromScreen(screenPoint)))
                top = graphic;
        }
        return true;
    });
    return top;
}

Vec2 EventSystem::PointerPosition() const {
    Input* input = _world.FindModule<Input>();
    if (!input) return {};
    return input->TouchCount() > 0 ? input->GetTouch(0).Position : input->MousePosition();
}

bool EventSystem::IsPointerOverUi() { return RaycastAt(PointerPosition()) != nullptr; }

void EventSystem::Step() {
    Input* input = _world.FindModule<Input>();
    if (!input) return;
    if (input != _input) {
        // An input module added after us steps after us, and we would see every press a frame late:
        // join the phase again, behind it. It has not stepped yet, so there is nothing to miss.
        _input = input;
        _world.RemoveFrameStep(_stepId);
        _stepId = _world.AddFrameStep(FramePhase::Input, [this](float) { Step(); });
        return;
    }
    // While there is any touch the mouse is not looked at, and of several touches just the first
    // one counts.
    if (input->TouchCount() > 0) {
        const Touch& touch = input->GetTouch(0);
        switch (touch.Phase) {
        case TouchPhase::Began: Press(touch.Position); break;
        case TouchPhase::Moved: case TouchPhase::Stationary: Drag(touch.Position); break;
        case TouchPhase::Ended: Release(touch.Position, false); break;
        case TouchPhase::Canceled: Release(touch.Position, true); break;
        }
        return;
    }
    Vec2 at = input->MousePosition();
    if (input->GetMouseButtonDown(0)) Press(at);
    else if (input->GetMouseButton(0)) Drag(at);
    // Not an else branch: a button that went down and up within one frame must give both a press
    // and a release.
    if (input->GetMouseButtonUp(0)) Release(at, false);
}

// The raw _pressed pointer is handed out only while the handle beside it still yields an active,
// enabled component.
Selectable* EventSystem::Pressed() const {
    Component* component = _pressedComponent.Get();
    return component && component->IsActiveAndEnabled() ? _pressed : nullptr;
}

Vec2 EventSystem::CanvasPointFor(const Selectable& target, Vec2 screenPoint) const {
    return PlacementOf(dynamic_cast<const Component&>(target).Owner()).FromScreen(screenPoint);
}

void EventSystem::Press(Vec2 screenPoint) {
    Graphic* hit = RaycastAt(screenPoint);
    Selectable* target = hit ? SelectableOf(*hit) : nullptr;
    // Runs before the new press is delivered, so the old field's OnEndEdit is raised ahead of the
    // target's PointerDown. A press on empty space ends editing too.
    if (_focused && target != static_cast<Selectable*>(_focused.Get())) SetFocus(nullptr);
    _pressed = nullptr;
    _pressedComponent = nullptr;
    if (!target || !target->Interactable) return;  // swallowed: nothing behind it hears of the press
    _pressed = target;
    _pressedComponent = dynamic_cast<Component*>(target);
    target->PointerDown(CanvasPointFor(*target, screenPoint));
}

void EventSystem::Drag(Vec2 screenPoint) {
    if (Selectable* pressed = Pressed()) pressed->PointerDrag(CanvasPointFor(*pressed, screenPoint));
}

void EventSystem::Release(Vec2 screenPoint, bool canceled) {
    Selectable* pressed = Pressed();
    // Cleared before PointerUp, so a handler that asks finds no press in progress.
    _pressed = nullptr;
    _pressedComponent = nullptr;
    if (!pressed) return;
    Graphic* hit = canceled ? nullptr : RaycastAt(screenPoint);
    bool over = hit && SelectableOf(*hit) == pressed;
    pressed->PointerUp(CanvasPointFor(*pressed, screenPoint), over);
}

void EventSystem::SetFocus(TextField* field) {
    TextField* previous = _focused.Get();
    if (previous == field) return;
    // Focus has already moved when OnEndEdit is raised, so its handlers see the new state and may
    // call SetFocus themselves.
    _focused = field;
    if (field) field->_focused = true;
    if (previous) {
        previous->_focused = false;
        previous->OnEndEdit.Raise(previous->GetText());
    }
}

} // namespace engine
