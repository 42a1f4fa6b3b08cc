// The cost of one frame of the core loop with many updating components.
#include <benchmark/benchmark.h>

#include "engine/World.h"

namespace {

struct Spinner : engine::Component {
    float Angle = 0;
    void Update() override { Angle += 90.0f * GetWorld().Time().DeltaTime; }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateObject("Spinner").AddComponent<Spinner>();
    world.TickFixed();  // the start calls, once
    for (auto _ : state) world.TickFixed();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000);

} // namespace
