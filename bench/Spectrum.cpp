// Reading what a playing voice sounds like: its spectrum (a transform of the window at the play position)
// and its loudness (a look-up in the clip's envelope, what the mouths read every frame). Both must stay
// far below a frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Audio.h"

namespace {

// Four seconds of a 22 kHz mono line, as the voices ship, looping on a source.
struct PlayingVoice {
    engine::World world;
    engine::Audio& audio = world.AddModule<engine::Audio>(world);
    engine::AudioSource& source = world.CreateObject("Television").AddComponent<engine::AudioSource>();

    PlayingVoice() {
        std::vector<float> voice(22050 * 4);
        for (std::size_t i = 0; i < voice.size(); ++i)
            voice[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * 220 * float(i) / 22050);
        source.Clip = audio.CreateClip("voice", voice, 1, 22050);
        source.Loop = true;
        source.Play();
    }
};

void BM_SpectrumReadOfAPlayingVoice(benchmark::State& state) {
    PlayingVoice voice;
    std::array<float, 256> spectrum;
    for (auto _ : state) {
        voice.source.GetSpectrumData(spectrum);
        benchmark::DoNotOptimize(spectrum.data());
        voice.world.TickFixed();  // moves the play position, as between two frames
    }
}
BENCHMARK(BM_SpectrumReadOfAPlayingVoice);

void BM_LoudnessReadOfAPlayingVoice(benchmark::State& state) {
    PlayingVoice voice;
    for (auto _ : state) {
        benchmark::DoNotOptimize(voice.source.Loudness());
        voice.world.TickFixed();
    }
}
BENCHMARK(BM_LoudnessReadOfAPlayingVoice);

} // namespace
