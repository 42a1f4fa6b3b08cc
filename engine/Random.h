#pragma once
// A seedable uniform random source. The world owns one; a fixed seed makes a headless run repeat exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : _engine(seed) {}
    void Seed(std::uint32_t seed) { _engine.seed(seed); }

    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max].
    float Range(float min, float max);
    // A float in [0, 1].
    float Value();

private:
    std::mt19937 _engine;
};

} // namespace engine
