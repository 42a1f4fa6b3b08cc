// GetEaseFlow runs every frame for every animating value: it must stay cheap and allocate nothing.
// Every allocation of this binary is counted, and the benchmark fails if the loop made any.
#include "util/MathHelper.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> Allocations{0};
} // namespace

void* operator new(std::size_t size) {
    Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// The operator new above allocates with malloc, which GCC cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

void operator delete(void* memory, std::size_t) noexcept {
    ::operator delete(memory);
}

namespace {

void BM_GetEaseFlow(benchmark::State& state) {
    const auto mode = static_cast<VeskEaseMode>(state.range(0));
    const long long before = Allocations.load();
    float flow = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathHelper::GetEaseFlow(flow, mode));
        flow = flow >= 1.0f ? 0.0f : flow + 0.001f;
    }
    const long long made = Allocations.load() - before;
    state.counters["Allocations"] = static_cast<double>(made);
    if (made != 0) {
        state.SkipWithError("GetEaseFlow allocated");
    }
}
BENCHMARK(BM_GetEaseFlow)->DenseRange(0, 3)->ArgName("mode");

} // namespace
