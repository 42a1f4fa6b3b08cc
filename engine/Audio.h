#pragma once
// Sound: clips, sources, the mixer and spectra.
//
//   AudioSettings{Headless}     headless: the silent device (no sound, the same clock)
//   Audio(world, settings)      the module: decodes clips, starts and ends voices at FramePhase::Audio
//   Audio::Current()            the world's audio module, or null
//   LoadClip(path)              a resource path ("Audio/Click" -> .ogg or .wav), under the resources' rules;
//                               decoded when first needed, and kept
//   LoadClipFile(file)          a file anywhere: for engine tests only, never for an authored path
//   CreateClip(name, pcm, ...)  a clip from samples in memory (generated sounds)
//   Mixer()                     groups Music, Effects, Dialogue and their parameters in decibels
//   IsSilent()                  nothing is heard: headless, or no sound device could be opened
//
//   AudioClip                   PCM in the output format (44.1 kHz stereo 16-bit), decoded when first needed;
//                               its length (read from the file, not decoded) and loudness envelope; Prepare
//   AudioSource                 component: Clip, Volume, Pitch, Loop, Group; Play, Stop, IsPlaying, Time,
//                               PlayOneShot, GetSpectrumData (256 bands of what it plays now), Loudness (the
//                               loudest of those bands, from the clips' envelopes)
//   AudioMixer, AudioGroup      "musicVol", "sfxVol", "dialougeVol"; -80 dB is silent
//
// A source's clock is the game clock: Time advances by the frame step times the pitch in the Audio step,
// and a clip that does not loop ends once its length has passed, with or without a sound device.
// In a window the voices also play on SDL2_mixer channels. There a clip is decoded on a worker thread, so no
// frame waits for it, and a voice whose samples come late starts sounding where its clock has got to: the clock
// never waits for a decode. Silent, a clip is decoded only when its samples are read (spectrum), or for its
// envelope, which then is all that is kept (made on the worker when asked for ahead: PrepareEnvelope).
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/World.h"

struct Mix_Chunk;

namespace engine {

class Audio;
class AudioSource;
class ClipDecoder;
struct DecodedClip;
class SpectrumAnalyzer;

struct AudioSettings {
    bool Headless = true;
    // Decoded file clips beyond these bytes are let go, the longest unused first, once nothing plays them:
    // room for both music themes and a level's voices, so what a scene plays is mostly decoded once.
    std::size_t KeptBytes = 8'000'000;
};

// A sound in the output format (44.1 kHz stereo, 16-bit), owned by the Audio module: valid while the
// module lives (it outlives every scene). A clip from a file is decoded when first needed: with a sound
// device when it is played or prepared, on the module's worker; always when its samples are read, waiting
// for the worker if it has begun; silent, for its envelope too, but then only the envelope is kept. Its length comes from the file without decoding. One that cannot be
// decoded is logged once and reads as empty. Its samples are let go while nothing plays it if the decoded
// clips outgrow AudioSettings::KeptBytes, and decoded again when next needed.
class AudioClip {
public:
    static constexpr int Frequency = 44100;  // sample frames a second
    static constexpr int Channels = 2;
    static constexpr int EnvelopeFrames = 512;  // frames of one value of the loudness envelope

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    float Length() const;  // seconds
    std::size_t FrameCount() const { return Samples().size() / Channels; }
    std::span<const std::int16_t> Samples() const;  // interleaved left, right
    // With a sound device, starts decoding on the worker now, so that a play later sounds at once (the music
    // themes ask early); silent, nothing.
    void Prepare() const;
    // For a mouth soon to follow the clip: its envelope made on the worker now, also silent (where only the
    // envelope is kept); with a sound device, Prepare.
    void PrepareEnvelope() const;
    // The loudest band of the spectrum AudioSource::GetSpectrumData reads, for the window of EnvelopeFrames
    // starting at each multiple of EnvelopeFrames (the last one padded with silence); made on first use, or on
    // the worker beside the decode.
    std::span<const float> Envelope() const;
    bool IsDecoded() const { return _decoded; }
    // What the clip keeps: its samples and its envelope.
    std::size_t Bytes() const;

private:
    friend class Audio;
    AudioClip(Audio& audio, std::string name, std::filesystem::path file);
    AudioClip(Audio& audio, std::string name, std::vector<std::int16_t> samples);

    Audio& _audio;
    std::string _name;
    std::filesystem::path _file;  // empty for a clip made in memory
    // Filled on first use, hence mutable: a clip is shared as const by everything that plays it.
    mutable bool _decoded;
    mutable bool _decoding = false;  // queued on the worker or being decoded there
    mutable std::optional<std::size_t> _frames;  // the length, read on first use
    mutable std::vector<std::int16_t> _samples;
    mutable bool _enveloped = false;
    mutable std::vector<float> _envelope;
    mutable Mix_Chunk* _chunk = nullptr;  // a view of _samples for the device; null when silent
    mutable std::uint64_t _lastUse = 0;   // the module's count of decodes and plays when it was last used
};

// Where a source's sound goes; None bypasses the group parameters.
enum class AudioGroup { None, Music, Effects, Dialogue };

class AudioMixer {
public:
    // Exposed parameters in decibels, 0 at first: "musicVol" (Music), "sfxVol" (Effects),
    // "dialougeVol" (Dialogue). Values are clamped to -80..20; -80 is silent.
    // False (and a logged error) for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;
    // The linear gain the group applies to its playing sources; 1 for None.
    float Gain(AudioGroup group) const;

private:
    std::array<float, 3> _decibels{};  // Music, Effects, Dialogue
};

class Audio : public Module {
public:
    Audio(World& world, AudioSettings settings = {});
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    static Audio* Current();

    // Null with a logged error when the path is refused or the file is missing. The file is decoded when
    // the clip is first needed.
    const AudioClip* LoadClip(const std::string& resourcePath);
    const AudioClip* LoadClipFile(const std::filesystem::path& file);
    // Interleaved samples in -1..1 at any rate, 1 or 2 channels; converted to the output format.
    const AudioClip* CreateClip(std::string name, std::span<const float> samples, int channels, int frequency);

    AudioMixer& Mixer() { return _mixer; }
    // The clips decoded so far (they are kept), and their bytes.
    std::size_t ClipCount() const;
    std::size_t ClipBytes() const;
    bool IsSilent() const { return _silent; }

private:
    friend class AudioClip;
    friend class AudioSource;
    struct Voice;

    bool OpenDevice(bool silentDriver);
    void Step(float deltaTime);
    const AudioClip* Clip(const std::filesystem::path& file, const std::string& name);
    void ReadLength(const AudioClip& clip);
    void Request(const AudioClip& clip);
    void RequestEnvelope(const AudioClip& clip);
    bool KeepEnvelope(const AudioClip& clip, DecodedClip& decoded);
    void Decode(const AudioClip& clip);
    void Adopt(const AudioClip& clip, DecodedClip decoded);
    bool CanRead(const AudioClip& clip) const;
    void Analyse(const AudioClip& clip);
    void LetGoBeyondKeptBytes(const AudioClip& needed);
    bool IsPlaying(const AudioClip& clip) const;
    void StartVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool main);
    void StartChannel(Voice& voice, double position);
    void StopVoices(AudioSource& source, bool mainOnly);
    void HaltChannel(Voice& voice);
    int FreeChannel();
    void UpdateChannelVolume(const Voice& voice) const;
    const Voice* MainVoice(const AudioSource& source) const;
    bool HasVoices(const AudioSource& source) const;

    World& _world;
    std::size_t _keptBytes;
    std::uint64_t _uses = 0;
    int _stepId;
    bool _silent = true;
    bool _deviceOpen = false;  // SDL2_mixer is open (the silent device still decodes through it)
    bool _channelsFullTold = false;
    AudioMixer _mixer;
    std::vector<std::pair<std::string, std::unique_ptr<AudioClip>>> _clips;  // by file, or by name when made in memory
    std::vector<std::unique_ptr<Voice>> _voices;
    std::vector<bool> _channelUsed;
    std::unique_ptr<SpectrumAnalyzer> _analyzer;
    std::unique_ptr<ClipDecoder> _decoder;  // with a decoder open; silent, for envelopes only
};

class AudioSource : public Component {
public:
    const AudioClip* Clip = nullptr;
    float Volume = 1;                  // 0..1, read every frame (fades)
    float Pitch = 1;                   // playback speed 0.1..3, taken when a clip starts
    bool Loop = false;                 // taken when Play starts the clip
    AudioGroup Group = AudioGroup::None;

    // Clip from its start, replacing what an earlier Play started; nothing without a clip.
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    // The clip or a one-shot is sounding.
    bool IsPlaying() const;
    // Seconds into the clip started by Play; 0 when it is not playing.
    float Time() const;
    // An extra voice for a short effect; it does not replace the clip and never loops.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
    // The loudest band GetSpectrumData would read now, looked up in the envelopes of the clips playing (summed
    // over them) instead of transformed: cheap enough for a mouth to follow the voice every frame. With a sound
    // device, a voice whose clip is still decoding reads as silence here and in GetSpectrumData.
    float Loudness() const;
    // Magnitudes of a 512-sample FFT (rectangular window) of channel 0 from the current play position of
    // everything this source plays, scaled by its volume: band k is k * 44100 / 512 Hz, and a full-scale sine
    // in the middle of a band reads 0.5. Fills min(out.size(), 256) bands; zeros when nothing plays.
    // No allocation: one analyser serves every source.
    void GetSpectrumData(std::span<float> out);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    Audio* FindAudio() const;
    bool CanPlay() const;  // logs why not
    mutable Audio* _audio = nullptr;  // the world's module, found on first use
};

} // namespace engine
