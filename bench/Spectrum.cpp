// The television reads a voice's spectrum every frame while it talks: one read must stay far below a frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Audio.h"

namespace {

void BM_SpectrumReadOfAPlayingVoice(benchmark::State& state) {
    engine::World world;
    auto& audio = world.AddModule<engine::Audio>(world);
    std::vector<float> voice(22050 * 4);  // four seconds of a 22 kHz mono line, as the voices ship
    for (std::size_t i = 0; i < voice.size(); ++i)
        voice[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * 220 * float(i) / 22050);
    auto& source = world.CreateObject("Television").AddComponent<engine::AudioSource>();
    source.Clip = audio.CreateClip("voice", voice, 1, 22050);
    source.Loop = true;
    source.Play();
    std::array<float, 256> spectrum;
    for (auto _ : state) {
        source.GetSpectrumData(spectrum);
        benchmark::DoNotOptimize(spectrum.data());
        world.TickFixed();  // moves the play position, as between two frames
    }
}
BENCHMARK(BM_SpectrumReadOfAPlayingVoice);

} // namespace
