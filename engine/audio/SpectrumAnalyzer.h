#pragma once
// The FFT behind AudioSource::GetSpectrumData: one kissfft plan and its buffers, made once.
#include <array>
#include <span>

#include <kiss_fftr.h>

namespace engine {

class SpectrumAnalyzer {
public:
    static constexpr int Size = 512;
    static constexpr int Bands = Size / 2;

    SpectrumAnalyzer();
    ~SpectrumAnalyzer();
    SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
    SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

    // The window to fill before Transform; zeroed by Clear.
    std::span<float, Size> Input() { return _input; }
    void Clear() { _input.fill(0); }
    // |X_k| / Size for k = 0 .. min(out.size(), Bands) - 1 of the window as it stands.
    void Transform(std::span<float> out);

private:
    kiss_fftr_cfg _plan;
    std::array<float, Size> _input{};
    std::array<kiss_fft_cpx, Size / 2 + 1> _output{};
};

} // namespace engine
