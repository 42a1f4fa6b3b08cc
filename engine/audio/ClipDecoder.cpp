/*
 * Turns sound files into sample arrays, either at once on the calling thread or through a worker
 * fed from a queue. A clip moves from _queued through _decoding to _finished, and each step is
 * taken under _mutex, so a caller holding the lock never catches it in between. The decode itself
 * runs unlocked. Clip pointers serve only as keys here and are not dereferenced. The worker and
 * callers blocked in Take wait on the same condition variable, hence notify_all.
 */
#include "engine/audio/ClipDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/Audio.h"
#include "engine/audio/SpectrumAnalyzer.h"

namespace engine {

std::vector<std::int16_t> WholeFrames(const std::uint8_t* bytes, std::size_t count) {
    constexpr std::size_t frameBytes = AudioClip::Channels * sizeof(std::int16_t);
    // The division drops a partial frame at the end: 10 bytes at 4 per stereo frame give 2 frames,
    // so 4 samples and 8 bytes copied.
    std::vector<std::int16_t> samples(count / frameBytes * AudioClip::Channels);
    if (!samples.empty()) std::memcpy(samples.data(), bytes, samples.size() * sizeof(std::int16_t));
    return samples;
}

DecodedClip DecodeClipFile(const std::filesystem::path& file, bool withEnvelope) {
    DecodedClip clip;
    // Our own stream, closed here: SDL_mixer leaks the one it opens when a file is too short to name its format.
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    Mix_Chunk* decoded = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!decoded) {
        clip.Error = Mix_GetError();  // SDL keeps its error per thread
        return clip;
    }
    // Copied out first, since abuf is freed with the chunk.
    clip.Samples = WholeFrames(decoded->abuf, decoded->alen);
    Mix_FreeChunk(decoded);
    if (withEnvelope) clip.Envelope = LoudnessEnvelope(clip.Samples, AudioClip::EnvelopeFrames);
    return clip;
}

std::vector<float> LoudnessEnvelope(std::span<const std::int16_t> samples, std::size_t framesPerValue) {
    const std::size_t frames = samples.size() / AudioClip::Channels;
    // Rounded up so that a partial last window gets a value: 1000 frames at 512 per value give
    // 1511 / 512 = 2. framesPerValue must not be 0.
    std::vector<float> envelope((frames + framesPerValue - 1) / framesPerValue, 0.0f);
    SpectrumAnalyzer analyzer;
    std::array<float, SpectrumAnalyzer::Bands> bands;
    for (std::size_t w = 0; w < envelope.size(); ++w) {
        // A short last window fills only part of the input; the rest would otherwise still hold
        // the window before.
        analyzer.Clear();
        auto window = analyzer.Input();
        // At most the first 512 frames of a window are looked at, however large framesPerValue is.
        const std::size_t first = w * framesPerValue, count = std::min(window.size(), frames - first);
        for (std::size_t i = 0; i < count; ++i) window[i] = float(samples[(first + i) * AudioClip::Channels]) / FullScale;
        analyzer.Transform(bands);
        envelope[w] = *std::max_element(bands.begin(), bands.end());
    }
    return envelope;
}

ClipDecoder::ClipDecoder() : _worker([this] { Work(); }) {}

ClipDecoder::~ClipDecoder() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, or the worker could test its condition just before and then sleep
        // through the notify.
        _stopping = true;
        _queued.clear();
    }
    _changed.notify_all();
    _worker.join();
}

void ClipDecoder::Queue(const AudioClip* clip, std::filesystem::path file, bool withEnvelope) {
    {
        std::lock_guard lock(_mutex);
        _queued.push_back({clip, std::move(file), withEnvelope});
    }
    _changed.notify_all();
}

std::vector<std::pair<const AudioClip*, DecodedClip>> ClipDecoder::TakeFinished() {
    std::lock_guard lock(_mutex);
    return std::exchange(_finished, {});
}

DecodedClip ClipDecoder::Take(const AudioClip* clip, const std::filesystem::path& file, bool withEnvelope) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return _decoding != clip; });
    auto finished = std::find_if(_finished.begin(), _finished.end(), [&](const auto& f) { return f.first == clip; });
    if (finished != _finished.end()) {
        DecodedClip decoded = std::move(finished->second);
        _finished.erase(finished);
        return decoded;
    }
    // Neither under way nor finished, so the job is dropped to keep the worker from decoding the
    // clip a second time.
    std::erase_if(_queued, [&](const Job& job) { return job.Clip == clip; });
    lock.unlock();
    return DecodeClipFile(file, withEnvelope);
}

void ClipDecoder::Work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [&] { return _stopping || !_queued.empty(); });
        if (_stopping) return;
        Job job = std::move(_queued.front());
        _queued.pop_front();
        // Marked under the same lock as the pop, so Take cannot miss a clip that has just left the
        // queue.
        _decoding = job.Clip;
        lock.unlock();
        DecodedClip decoded = DecodeClipFile(job.File, job.WithEnvelope);
        lock.lock();
        _decoding = nullptr;
        _finished.emplace_back(job.Clip, std::move(decoded));
        _changed.notify_all();
    }
}

} // namespace engine
