#pragma once
// Sound files decoded on one worker thread, one at a time in the order asked, so that no frame waits for
// a long clip. The worker touches no clip: it is handed a file and leaves what it made for the main
// thread to take.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class AudioClip;

// A 16-bit sample over this is in -1..1.
constexpr float FullScale = 32768;

// A file in the output format (44.1 kHz stereo 16-bit, interleaved), or why it could not be read.
struct DecodedClip {
    std::vector<std::int16_t> Samples;
    std::optional<std::vector<float>> Envelope;  // made when asked for
    std::string Error;                           // empty when decoded
};

// The whole stereo frames of bytes of 16-bit samples.
std::vector<std::int16_t> WholeFrames(const std::uint8_t* bytes, std::size_t count);

// On the calling thread. SDL2_mixer must be open; its loader shares nothing with the channels that play.
DecodedClip DecodeClipFile(const std::filesystem::path& file, bool withEnvelope);

// The loudest band of a 512-sample spectrum of channel 0 for each window of framesPerValue frames from the
// start, the last one padded with silence.
std::vector<float> LoudnessEnvelope(std::span<const std::int16_t> samples, std::size_t framesPerValue);

class ClipDecoder {
public:
    ClipDecoder();
    // Drops what is queued and waits for the one decode under way.
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    void Queue(const AudioClip* clip, std::filesystem::path file, bool withEnvelope);
    // The decodes finished since the last call.
    std::vector<std::pair<const AudioClip*, DecodedClip>> TakeFinished();
    // The clip now: waited for while the worker decodes it, else taken from the queue and decoded here, so
    // the wait is never longer than the clip's own decode.
    DecodedClip Take(const AudioClip* clip, const std::filesystem::path& file, bool withEnvelope);

private:
    struct Job {
        const AudioClip* Clip;
        std::filesystem::path File;
        bool WithEnvelope;
    };
    void Work();

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _queued;
    const AudioClip* _decoding = nullptr;
    std::vector<std::pair<const AudioClip*, DecodedClip>> _finished;
    bool _stopping = false;
    std::thread _worker;  // last: it starts once the rest is made
};

} // namespace engine
