// What each room item adds to a whole frame at 1080 x 1920 (every frame drawn whole, as when the whole
// screen changes): room 1's background under a camera that fits it, as the game's does, and the
// argument's number of the room's own items over it. Items that stand still are drawn from the room's
// composed layer; the "item" counter is the frame's cost above the bare room, per item (goal: under
// 10 us). The "moving_item" counter is the same when every item moves each frame, so none can be held
// in the layer (no goal).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "Goal.h"
#include "engine/Display.h"
#include "engine/Graphics.h"
#include "engine/World.h"

namespace {

using namespace engine;

constexpr double ItemGoalSeconds = 10e-6;
constexpr int MeasuredFrames = 200;
const char* const Items[] = {"Book", "Clock", "Note", "Picture", "Door_Closed"};

struct Room {
    World world;
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = 1080, .Height = 1920});

    explicit Room(int items, bool moving = false) : _moving(moving) {
        world.CreateObject("Camera").AddComponent<Camera>().OrthographicSize = 9.6f;
        world.CreateObject("Room").AddComponent<SpriteRenderer>().Sprite = display.LoadSprite("Sprites/Rooms/Room1/Background");
        for (int i = 0; i < items; ++i) {
            GameObject& item = world.CreateObject("Item");
            item.LocalPosition = {-4.0f + 2.0f * float(i % 5), -6.0f + 1.5f * float(i / 5 % 8), 0};
            auto& renderer = item.AddComponent<SpriteRenderer>();
            renderer.Sprite = display.LoadSprite(std::string("Sprites/Rooms/Room1/") + Items[i % std::size(Items)]);
            renderer.SortingOrder = 1;
            _items.push_back(&item);
        }
        // Start calls, the first rasterizations, and long enough for what stands still to be composed.
        for (int i = 0; i <= Renderer::LayerSettleFrames; ++i) Frame();
    }

    double SecondsPerFrame() {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < MeasuredFrames; ++i) Frame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / MeasuredFrames;
    }

private:
    void Frame() {
        // A step there and back: the items' textures stay the same size, their places change.
        if (_moving) {
            const float step = ++_step % 2 ? 0.05f : -0.05f;
            for (GameObject* item : _items) item->LocalPosition.X += step;
        }
        display.RedrawWholeNextFrame();
        world.TickFixed();
    }
    bool _moving;
    std::vector<GameObject*> _items;
    int _step = 0;
};

void BM_RoomItems(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    Room bareRoom(0), room(items), movingRoom(items, true);
    double bare = 0, frame = 0, moving = 0;
    // Measured in turn, so a busy moment of the machine weighs on all three alike.
    for (auto _ : state) {
        bare += bareRoom.SecondsPerFrame();
        frame += room.SecondsPerFrame();
        moving += movingRoom.SecondsPerFrame();
    }
    const double runs = static_cast<double>(state.iterations());
    bare /= runs, frame /= runs, moving /= runs;
    const double perItem = (frame - bare) / items;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["item_us"] = perItem * 1e6;
    state.counters["moving_item_us"] = (moving - bare) / items * 1e6;
    bench::ReportGoal(state, perItem, ItemGoalSeconds);
}
BENCHMARK(BM_RoomItems)->Arg(20)->Arg(40)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
