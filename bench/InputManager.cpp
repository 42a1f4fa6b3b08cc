// One frame of the game's hit testing in a busy room: 200 touchable objects, two input cameras and
// one finger held on an object. Every hit is offered to every listening object, so this is the part
// of the frame that grows with the room.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "input/InputManager.h"
#include "input/UiObject.h"

namespace {

void InputManagerFrame(benchmark::State& state) {
    engine::World world;
    world.Device().SetScreenSize(1080, 1920);
    auto& input = world.AddModule<engine::Input>(world);
    input.SetTouchSupported(true);

    InputManager::InputCamerasArr.clear();
    InputManager::SetActiveUIGroups({UiGroups::General});
    // The room camera, and a second one looking at an empty part of the world as a page camera would.
    for (float x : {0.0f, 50.0f}) {
        engine::GameObject& object = world.CreateObject("Camera");
        object.LocalPosition = {x, 0, -10};
        InputManager::InputCamerasArr.push_back(object.AddComponent<engine::Camera>());
    }
    world.CreateObject("InputManager").AddComponent<InputManager>();

    // A 10 x 20 grid of half-unit items filling the room camera's view.
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& item = world.CreateObject("Item" + std::to_string(i));
        item.LocalPosition = {-2.25f + 0.5f * static_cast<float>(i % 10), -4.75f + 0.5f * static_cast<float>(i / 10), 0};
        item.AddComponent<engine::BoxCollider>().Size = {0.45f, 0.45f, 0.2f};
        item.AddComponent<UiObject>();
    }
    const engine::Camera& room = *InputManager::InputCamerasArr.front();
    input.PushTouch(1, engine::TouchPhase::Began, room.WorldToScreenPoint({0.25f, 0.25f, 0}));
    world.TickFixed();

    // Shows that each frame really delivers the held touch to the item under it.
    std::int64_t hits = 0;
    int counter = InputManager::OnMouseOrTouchEvent.Add([&](const engine::BoxCollider*, const MouseOrTouchEvent&) { ++hits; });
    for (auto _ : state) world.TickFixed();
    state.counters["HitsPerFrame"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);

    InputManager::OnMouseOrTouchEvent.Remove(counter);
    InputManager::InputCamerasArr.clear();
}
BENCHMARK(InputManagerFrame);

} // namespace
