#include "engine/Random.h"

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> pick(min, maxExclusive - 1);
    return pick(_engine);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * Value();
}

float Random::Value() {
    // 24 random bits give every float step in [0, 1] the same chance, and 1 itself is reachable.
    constexpr std::uint32_t steps = 1u << 24;
    return static_cast<float>(_engine() >> 8) / static_cast<float>(steps - 1);
}

} // namespace engine
