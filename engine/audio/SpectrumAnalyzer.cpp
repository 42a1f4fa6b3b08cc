/*
 * Runs a real forward FFT over the input window and writes scaled magnitudes; a full-scale sine
 * centred on a band between 0 and 256 reads 0.5.
 */
#include "engine/audio/SpectrumAnalyzer.h"

#include <algorithm>
#include <cmath>

namespace engine {

SpectrumAnalyzer::SpectrumAnalyzer() : _plan(kiss_fftr_alloc(Size, 0, nullptr, nullptr)) {}

SpectrumAnalyzer::~SpectrumAnalyzer() { kiss_fftr_free(_plan); }

void SpectrumAnalyzer::Transform(std::span<float> out) {
    kiss_fftr(_plan, _input.data(), _output.data());
    std::size_t bands = std::min<std::size_t>(out.size(), Bands);
    for (std::size_t k = 0; k < bands; ++k) out[k] = std::hypot(_output[k].r, _output[k].i) / float(Size);
}

} // namespace engine
