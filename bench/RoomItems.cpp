// What each room item adds to a whole frame at 1080 x 1920 (every frame drawn whole, as when it all
// moves): room 1's background under a camera that fits it, as the game's does, and the argument's
// number of the room's own items over it. The
// "item" counter is the frame's cost above the bare room, per item (goal: under 10 us).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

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

    explicit Room(int items) {
        world.CreateObject("Camera").AddComponent<Camera>().OrthographicSize = 9.6f;
        world.CreateObject("Room").AddComponent<SpriteRenderer>().Sprite = display.LoadSprite("Sprites/Rooms/Room1/Background");
        for (int i = 0; i < items; ++i) {
            GameObject& item = world.CreateObject("Item");
            item.LocalPosition = {-4.0f + 2.0f * float(i % 5), -6.0f + 1.5f * float(i / 5 % 8), 0};
            auto& renderer = item.AddComponent<SpriteRenderer>();
            renderer.Sprite = display.LoadSprite(std::string("Sprites/Rooms/Room1/") + Items[i % std::size(Items)]);
            renderer.SortingOrder = 1;
        }
        world.TickFixed();  // start calls and the first rasterizations
    }

    double SecondsPerFrame() {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < MeasuredFrames; ++i) {
            display.RedrawWholeNextFrame();
            world.TickFixed();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / MeasuredFrames;
    }
};

void BM_RoomItems(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const double bare = Room(0).SecondsPerFrame();
    Room room(items);
    double frames = 0;
    for (auto _ : state) frames += room.SecondsPerFrame();
    const double frame = frames / static_cast<double>(state.iterations());
    const double perItem = (frame - bare) / items;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["item_us"] = perItem * 1e6;
    bench::ReportGoal(state, perItem, ItemGoalSeconds);
}
BENCHMARK(BM_RoomItems)->Arg(20)->Arg(40)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
