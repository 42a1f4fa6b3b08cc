// What scripts and tests reach the UI by: object paths and canvas coordinates.
#include "engine/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The centre of an object's rectangle as the next frame will see it, once every layout has placed its
// children; nullopt when the object is on no canvas.
std::optional<Vec2> CentreOnScreen(World& world, const GameObject& object) {
    if (auto* ui = world.FindModule<UiSystem>()) ui->Arrange();
    bool onCanvas = false;
    UiPlacement place = PlacementOf(object, &onCanvas);
    if (!onCanvas) return std::nullopt;
    return place.ToScreen(place.ToCanvas.Apply(place.Local.Center()));
}

} // namespace

std::string PressButtonAt(World& world, const std::string& path) {
    GameObject* object = world.Scenes().FindObject(path);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) return "no button at " + path;
    if (!button->IsActiveAndEnabled()) return "the button " + path + " is not active";
    if (!button->Interactable) return "the button " + path + " is not interactable";
    std::optional<Vec2> at = CentreOnScreen(world, *object);
    if (!at) return "the button " + path + " is not on a canvas";
    Vec2 screen = UiScreenSize(world);
    if (at->X < 0 || at->Y < 0 || at->X >= screen.X || at->Y >= screen.Y) return "the button " + path + " is off the screen";
    Input* input = world.FindModule<Input>();
    if (!input) return "this run has no input device";
    // Said here, since the click itself would just fall on whatever is on top.
    Graphic* hit = EventSystem::Of(world).RaycastAt(*at);
    if (!hit) return "the button " + path + " has no raycast target at its centre";
    if (SelectableOf(*hit) != button) return "the button " + path + " is covered by " + hit->Owner().Path();
    input->PushMouseMove(*at);
    input->PushMouseButton(0, true, *at);
    input->PushMouseButton(0, false, *at);
    return "";
}

std::optional<Vec2> ScreenPointOf(World& world, const std::string& path) {
    GameObject* object = world.Scenes().FindObject(path);
    if (!object) return std::nullopt;
    return CentreOnScreen(world, *object);
}

Vec2 CanvasToScreen(World& world, Vec2 canvasPoint) {
    return ScreenPlacement(world, Canvas::DefaultReferenceResolution).ToScreen(canvasPoint);
}

} // namespace engine
