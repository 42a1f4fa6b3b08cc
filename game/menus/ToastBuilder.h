#pragma once
// Builds the toast under a canvas: <canvas>/Toast (Plate/Text), hidden until a toast is shown.
namespace engine {
class GameObject;
}
class UI_Toast;

UI_Toast& BuildToast(engine::GameObject& canvas);
