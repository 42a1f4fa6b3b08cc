#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/audio/SpectrumAnalyzer.h"

namespace engine {
namespace {

constexpr int ChannelCount = 32;
constexpr int DeviceChunkFrames = 1024;
constexpr float MinPitch = 0.1f, MaxPitch = 3.0f;

Mix_Chunk* ChunkOver(std::span<std::int16_t> samples) {
    if (samples.empty()) return nullptr;
    return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()), Uint32(samples.size_bytes()));
}

// Linear resampling so a voice at that pitch sounds higher or lower on a device without pitch control.
std::vector<std::int16_t> Resampled(std::span<const std::int16_t> samples, float pitch) {
    constexpr int channels = AudioClip::Channels;
    std::size_t frames = samples.size() / channels;
    auto outFrames = std::size_t(double(frames) / pitch);
    std::vector<std::int16_t> out(outFrames * channels);
    for (std::size_t f = 0; f < outFrames; ++f) {
        double at = double(f) * pitch;
        auto i = std::size_t(at);
        auto t = float(at - double(i));
        std::size_t next = std::min(i + 1, frames - 1);
        for (int c = 0; c < channels; ++c)
            out[f * channels + c] =
                std::int16_t(std::lround(float(samples[i * channels + c]) * (1 - t) + float(samples[next * channels + c]) * t));
    }
    return out;
}

} // namespace

// ---- clips

AudioClip::AudioClip(Audio& audio, std::string name, std::filesystem::path file)
    : _audio(audio), _name(std::move(name)), _file(std::move(file)), _decoded(false) {}

AudioClip::AudioClip(Audio& audio, std::string name, std::vector<std::int16_t> samples)
    : _audio(audio), _name(std::move(name)), _decoded(true), _frames(samples.size() / Channels), _samples(std::move(samples)) {}

AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);  // a view: the samples stay ours
}

float AudioClip::Length() const {
    if (!_frames) _audio.ReadLength(*this);
    return float(double(*_frames) / Frequency);
}

std::span<const std::int16_t> AudioClip::Samples() const {
    if (!_decoded) _audio.Decode(*this);
    return _samples;
}

void AudioClip::Prepare() const { _audio.Request(*this); }

void AudioClip::PrepareEnvelope() const { _audio.RequestEnvelope(*this); }

std::span<const float> AudioClip::Envelope() const {
    if (!_enveloped) _audio.Analyse(*this);
    return _envelope;
}

std::size_t AudioClip::Bytes() const { return _samples.size() * sizeof(std::int16_t) + _envelope.size() * sizeof(float); }

// ---- the mixer

namespace {

struct Parameter {
    std::string_view Name;
    AudioGroup Group;
};
constexpr std::array<Parameter, 3> Parameters{{
    {"musicVol", AudioGroup::Music},
    {"sfxVol", AudioGroup::Effects},
    {"dialougeVol", AudioGroup::Dialogue},
}};
constexpr float SilentDecibels = -80, MaxDecibels = 20;

int ParameterIndex(std::string_view name) {
    for (std::size_t i = 0; i < Parameters.size(); ++i)
        if (Parameters[i].Name == name) return int(i);
    Log::Error("Audio mixer has no parameter \"" + std::string(name) + "\"");
    return -1;
}

} // namespace

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    int index = ParameterIndex(name);
    if (index < 0) return false;
    if (std::isnan(decibels)) {
        Log::Error("Audio mixer parameter \"" + std::string(name) + "\" set to a value that is not a number");
        return false;
    }
    _decibels[index] = std::clamp(decibels, SilentDecibels, MaxDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    int index = ParameterIndex(name);
    if (index < 0) return false;
    decibels = _decibels[index];
    return true;
}

float AudioMixer::Gain(AudioGroup group) const {
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        if (Parameters[i].Group != group) continue;
        return _decibels[i] <= SilentDecibels ? 0.0f : std::pow(10.0f, _decibels[i] / 20.0f);
    }
    return 1;
}

// ---- the module

struct Audio::Voice {
    AudioSource* Source;
    const AudioClip* Clip;
    bool Main;         // started by Play, not a one-shot
    bool Loop;
    float Pitch;
    float VolumeScale;
    double Position = 0;      // seconds into the clip
    bool Waiting = false;     // its clip is decoding on the worker: it sounds once the samples come
    bool SoundsRest = false;  // looping, but its samples came late: its channel sounds the rest of this pass only
    int Channel = -1;         // the SDL2_mixer channel it sounds on, -1 when silent
    std::vector<std::int16_t> Pitched;  // the clip at the voice's pitch, as the device has no pitch control
    Mix_Chunk* OwnChunk = nullptr;      // over Pitched, or over the clip from where the voice began to sound
};

Audio::Audio(World& world, AudioSettings settings)
    : _world(world),
      _keptBytes(settings.KeptBytes),
      _stepId(world.AddFrameStep(FramePhase::Audio, [this](float dt) { Step(dt); })),
      _analyzer(std::make_unique<SpectrumAnalyzer>()) {
    if (!settings.Headless) {
        _silent = !OpenDevice(false);
        if (_silent) Log::Warning(std::string("No sound device (") + SDL_GetError() + "); the game runs silent");
    }
    // The silent device still opens SDL2_mixer on SDL's dummy driver: it is the decoder for every clip.
    if (_silent && !OpenDevice(true))
        Log::Error(std::string("Audio decoder could not be opened (") + SDL_GetError() + "); no clip will load");
    if (!_silent) _channelUsed.assign(ChannelCount, false);
    if (_deviceOpen) _decoder = std::make_unique<ClipDecoder>();
}

Audio::~Audio() {
    _world.RemoveFrameStep(_stepId);
    _decoder.reset();  // before the clips it decodes for, and SDL2_mixer, go
    for (auto& voice : _voices) HaltChannel(*voice);
    _voices.clear();
    _clips.clear();
    if (_deviceOpen) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Audio* Audio::Current() { return World::Exists() ? World::Current().FindModule<Audio>() : nullptr; }

bool Audio::OpenDevice(bool silentDriver) {
    if (silentDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (silentDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) return false;
    // No format changes allowed: SDL converts to the device, so every clip is decoded to one known format.
    if (Mix_OpenAudioDevice(AudioClip::Frequency, AUDIO_S16SYS, AudioClip::Channels, DeviceChunkFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(ChannelCount);
    _deviceOpen = true;
    return true;
}

const AudioClip* Audio::LoadClip(const std::string& resourcePath) {
    std::optional<std::filesystem::path> file = _world.Resources().Find(resourcePath, {".ogg", ".wav"});
    if (!file) {
        Log::Error("Audio clip not found: " + resourcePath);
        return nullptr;
    }
    return Clip(*file, resourcePath);
}

const AudioClip* Audio::LoadClipFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("Audio clip not found: " + file.string());
        return nullptr;
    }
    return Clip(file, file.string());
}

const AudioClip* Audio::Clip(const std::filesystem::path& file, const std::string& name) {
    std::error_code ec;
    std::string key = std::filesystem::weakly_canonical(file, ec).string();
    for (auto& [k, clip] : _clips)
        if (k == key) return clip.get();
    _clips.emplace_back(std::move(key), std::unique_ptr<AudioClip>(new AudioClip(*this, name, file)));
    return _clips.back().second.get();
}

// From the file's header (and an Ogg file's last page) rather than by decoding it: milliseconds less a clip.
void Audio::ReadLength(const AudioClip& clip) {
    double seconds = -1;
    if (_deviceOpen) {
        SDL_RWops* stream = SDL_RWFromFile(clip._file.string().c_str(), "rb");
        if (Mix_Music* music = stream ? Mix_LoadMUS_RW(stream, 0) : nullptr) {
            seconds = Mix_MusicDuration(music);
            Mix_FreeMusic(music);
        }
        if (stream) SDL_RWclose(stream);
    }
    // A file that cannot be measured so is decoded to know, and one that cannot be decoded is told then.
    clip._frames = seconds >= 0 ? std::size_t(std::llround(seconds * AudioClip::Frequency))
                                : clip.Samples().size() / AudioClip::Channels;
}

void Audio::Request(const AudioClip& clip) {
    if (_silent || !_decoder || clip._decoded || clip._decoding) return;
    clip._decoding = true;
    _decoder->Queue(&clip, clip._file, !clip._enveloped);
}

void Audio::RequestEnvelope(const AudioClip& clip) {
    if (!_silent) return Request(clip);
    if (!_decoder || clip._file.empty() || clip._enveloped || clip._decoded || clip._decoding) return;
    clip._decoding = true;
    _decoder->Queue(&clip, clip._file, true);
}

void Audio::Decode(const AudioClip& clip) {
    DecodedClip decoded;
    if (!_decoder)
        decoded.Error = "no audio decoder";
    else
        decoded = _decoder->Take(&clip, clip._file, !_silent && !clip._enveloped);
    Adopt(clip, std::move(decoded));
}

void Audio::Adopt(const AudioClip& clip, DecodedClip decoded) {
    clip._decoding = false;
    clip._decoded = true;  // a clip that cannot be decoded stays empty, never tried again
    if (!decoded.Error.empty()) Log::Error("Audio clip " + clip._file.string() + " cannot be decoded: " + decoded.Error);
    clip._samples = std::move(decoded.Samples);
    if (decoded.Envelope) {
        clip._envelope = std::move(*decoded.Envelope);
        clip._enveloped = true;
    }
    if (!clip._frames) clip._frames = clip._samples.size() / AudioClip::Channels;
    if (!_silent) clip._chunk = ChunkOver(clip._samples);
    clip._lastUse = ++_uses;
    LetGoBeyondKeptBytes(clip);
}

// Silent, any clip is read at once; with a device, only one whose decode has landed, so no frame waits.
bool Audio::CanRead(const AudioClip& clip) const { return _silent || clip._decoded; }

void Audio::LetGoBeyondKeptBytes(const AudioClip& needed) {
    std::size_t kept = ClipBytes();
    while (kept > _keptBytes) {
        // Only a clip from a file can be decoded again; the envelope is small and stays.
        AudioClip* oldest = nullptr;
        for (auto& [key, clip] : _clips)
            if (clip->_decoded && !clip->_samples.empty() && !clip->_file.empty() && clip.get() != &needed && !IsPlaying(*clip) &&
                (!oldest || clip->_lastUse < oldest->_lastUse))
                oldest = clip.get();
        if (!oldest) return;
        kept -= oldest->_samples.size() * sizeof(std::int16_t);
        if (oldest->_chunk) Mix_FreeChunk(oldest->_chunk);
        oldest->_chunk = nullptr;
        std::vector<std::int16_t>().swap(oldest->_samples);
        oldest->_decoded = false;
    }
}

bool Audio::IsPlaying(const AudioClip& clip) const {
    return std::any_of(_voices.begin(), _voices.end(), [&](const std::unique_ptr<Voice>& v) { return v->Clip == &clip; });
}

bool Audio::KeepEnvelope(const AudioClip& clip, DecodedClip& decoded) {
    if (!decoded.Error.empty() || !decoded.Envelope) return false;
    clip._decoding = false;
    clip._envelope = std::move(*decoded.Envelope);
    clip._enveloped = true;
    if (!clip._frames) clip._frames = decoded.Samples.size() / AudioClip::Channels;
    return true;
}

void Audio::Analyse(const AudioClip& clip) {
    if (_silent && _decoder && !clip._decoded) {
        // Silent, a mouth needs the envelope alone: the samples it is made from are not kept. The worker's,
        // when it has begun on it.
        DecodedClip decoded = _decoder->Take(&clip, clip._file, true);
        if (KeepEnvelope(clip, decoded)) return;
        Adopt(clip, std::move(decoded));  // told once, and empty from now on
    }
    std::span<const std::int16_t> samples = clip.Samples();  // a decode on the worker brings the envelope along
    if (clip._enveloped) return;
    clip._envelope = LoudnessEnvelope(samples, AudioClip::EnvelopeFrames);
    clip._enveloped = true;
}

const AudioClip* Audio::CreateClip(std::string name, std::span<const float> samples, int channels, int frequency) {
    if ((channels != 1 && channels != 2) || frequency <= 0) {
        Log::Error("Audio clip " + name + ": needs 1 or 2 channels and a positive rate, got " + std::to_string(channels) +
                   " channels at " + std::to_string(frequency) + " Hz");
        return nullptr;
    }
    auto conversionFailed = [&] {
        Log::Error("Audio clip " + name + " cannot be converted: " + SDL_GetError());
        return nullptr;
    };
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, Uint8(channels), frequency, AUDIO_S16SYS, AudioClip::Channels,
                          AudioClip::Frequency) < 0)
        return conversionFailed();
    std::vector<std::int16_t> converted;
    if (!samples.empty()) {
        // SDL converts in place in a buffer len_mult times the input.
        cvt.len = int(samples.size_bytes());
        std::vector<std::uint8_t> buffer(samples.size_bytes() * std::size_t(std::max(cvt.len_mult, 1)));
        std::memcpy(buffer.data(), samples.data(), samples.size_bytes());
        cvt.buf = buffer.data();
        if (SDL_ConvertAudio(&cvt) != 0) return conversionFailed();
        converted = WholeFrames(buffer.data(), std::size_t(cvt.len_cvt));
    }
    std::string key = "memory:" + name;
    auto clip = std::unique_ptr<AudioClip>(new AudioClip(*this, std::move(name), std::move(converted)));
    if (!_silent) clip->_chunk = ChunkOver(clip->_samples);
    _clips.emplace_back(std::move(key), std::move(clip));
    return _clips.back().second.get();
}

std::size_t Audio::ClipCount() const {
    return std::size_t(std::count_if(_clips.begin(), _clips.end(), [](const auto& c) { return c.second->IsDecoded(); }));
}

std::size_t Audio::ClipBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, clip] : _clips) bytes += clip->Bytes();
    return bytes;
}

// ---- voices

void Audio::StartVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool main) {
    auto voice = std::make_unique<Voice>();
    voice->Source = &source;
    voice->Clip = &clip;
    voice->Main = main;
    voice->Loop = main && source.Loop;
    voice->Pitch = std::clamp(source.Pitch, MinPitch, MaxPitch);
    voice->VolumeScale = volumeScale;
    clip.Length();  // read now, so a file that cannot be read is told when it is played
    clip._lastUse = ++_uses;
    if (!_silent) {
        if (clip._decoded) {
            StartChannel(*voice, 0);
        } else {
            Request(clip);
            voice->Waiting = true;
        }
    }
    _voices.push_back(std::move(voice));
}

// Sounds the voice on a free channel from position seconds into its clip.
void Audio::StartChannel(Voice& voice, double position) {
    voice.Waiting = false;
    const AudioClip& clip = *voice.Clip;
    if (!clip._chunk) return;  // nothing was decoded
    const bool pitched = std::abs(voice.Pitch - 1) > 1e-3f;
    if (pitched && voice.Pitched.empty()) voice.Pitched = Resampled(clip._samples, voice.Pitch);
    std::span<std::int16_t> sound = pitched ? std::span(voice.Pitched) : std::span(clip._samples);
    // The pitched copy plays the clip's seconds in 1 / pitch the time.
    const std::size_t skip =
        std::min(std::size_t(position * AudioClip::Frequency / voice.Pitch) * AudioClip::Channels, sound.size());
    voice.SoundsRest = voice.Loop && skip > 0;
    Mix_Chunk* chunk = clip._chunk;
    if (pitched || skip > 0) chunk = voice.OwnChunk = ChunkOver(sound.subspan(skip));
    if (!chunk) return;
    int channel = FreeChannel();
    if (channel >= 0 && Mix_PlayChannel(channel, chunk, voice.Loop && !voice.SoundsRest ? -1 : 0) == channel) {
        voice.Channel = channel;
        _channelUsed[channel] = true;
        UpdateChannelVolume(voice);
    }
}

void Audio::StopVoices(AudioSource& source, bool mainOnly) {
    std::erase_if(_voices, [&](const std::unique_ptr<Voice>& v) {
        if (v->Source != &source || (mainOnly && !v->Main)) return false;
        HaltChannel(*v);
        return true;
    });
}

void Audio::HaltChannel(Voice& voice) {
    if (voice.Channel >= 0) {
        Mix_HaltChannel(voice.Channel);
        _channelUsed[voice.Channel] = false;
        voice.Channel = -1;
    }
    if (voice.OwnChunk) {
        Mix_FreeChunk(voice.OwnChunk);
        voice.OwnChunk = nullptr;
    }
}

// Channels are handed out here rather than by SDL2_mixer, so a channel that finished a moment before our
// clock says so is never given to another voice while ours still counts it as playing.
int Audio::FreeChannel() {
    auto free = std::find(_channelUsed.begin(), _channelUsed.end(), false);
    if (free != _channelUsed.end()) return int(free - _channelUsed.begin());
    if (!_channelsFullTold) {
        Log::Warning("All " + std::to_string(ChannelCount) + " sound channels are busy; further sounds are not heard");
        _channelsFullTold = true;
    }
    return -1;
}

void Audio::UpdateChannelVolume(const Voice& voice) const {
    float gain = std::clamp(voice.Source->Volume * voice.VolumeScale * _mixer.Gain(voice.Source->Group), 0.0f, 1.0f);
    Mix_Volume(voice.Channel, int(std::lround(gain * MIX_MAX_VOLUME)));
}

void Audio::Step(float deltaTime) {
    // Silent, the worker only ever makes envelopes.
    if (_decoder)
        for (auto& [clip, decoded] : _decoder->TakeFinished())
            if (!(_silent && KeepEnvelope(*clip, decoded))) Adopt(*clip, std::move(decoded));
    std::erase_if(_voices, [&](const std::unique_ptr<Voice>& v) {
        if (v->Waiting && v->Clip->_decoded) StartChannel(*v, v->Position);  // late: from where the clock is
        double length = v->Clip->Length();
        v->Position += double(deltaTime) * v->Pitch;
        if (v->Position >= length) {
            if (!v->Loop || length <= 0) {
                HaltChannel(*v);
                return true;
            }
            v->Position = std::fmod(v->Position, length);
            if (v->SoundsRest) {  // the late pass is over: the whole clip loops from here
                HaltChannel(*v);
                StartChannel(*v, 0);
            }
        }
        if (v->Channel >= 0) UpdateChannelVolume(*v);
        return false;
    });
}

const Audio::Voice* Audio::MainVoice(const AudioSource& source) const {
    for (auto& v : _voices)
        if (v->Source == &source && v->Main) return v.get();
    return nullptr;
}

bool Audio::HasVoices(const AudioSource& source) const {
    return std::any_of(_voices.begin(), _voices.end(), [&](const std::unique_ptr<Voice>& v) { return v->Source == &source; });
}

// ---- sources

Audio* AudioSource::FindAudio() const {
    if (!_audio) _audio = GetWorld().FindModule<Audio>();
    return _audio;
}

bool AudioSource::CanPlay() const {
    if (!FindAudio()) {
        Log::Error("Audio source on " + Owner().Path() + " cannot play: the world has no Audio module");
        return false;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("Audio source on " + Owner().Path() + " cannot play while it is disabled");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    _audio->StopVoices(*this, true);
    if (Clip) _audio->StartVoice(*this, *Clip, 1, true);
}

void AudioSource::Stop() {
    if (Audio* audio = FindAudio()) audio->StopVoices(*this, false);
}

bool AudioSource::IsPlaying() const {
    Audio* audio = FindAudio();
    return audio && audio->HasVoices(*this);
}

float AudioSource::Time() const {
    Audio* audio = FindAudio();
    const Audio::Voice* voice = audio ? audio->MainVoice(*this) : nullptr;
    return voice ? float(voice->Position) : 0.0f;
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (clip && CanPlay()) _audio->StartVoice(*this, *clip, std::max(volumeScale, 0.0f), false);
}

void AudioSource::GetSpectrumData(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    Audio* audio = FindAudio();
    if (!audio) return;
    SpectrumAnalyzer& analyzer = *audio->_analyzer;
    analyzer.Clear();
    auto window = analyzer.Input();
    bool any = false;
    for (auto& v : audio->_voices) {
        if (v->Source != this || !audio->CanRead(*v->Clip)) continue;
        std::span<const std::int16_t> samples = v->Clip->Samples();
        const std::size_t frames = samples.size() / AudioClip::Channels;
        if (frames == 0) continue;
        any = true;
        auto first = std::size_t(v->Position * AudioClip::Frequency);
        float gain = Volume * v->VolumeScale / FullScale;
        for (std::size_t i = 0; i < window.size(); ++i) {
            std::size_t frame = first + i;
            if (frame >= frames) {
                if (!v->Loop) break;
                frame %= frames;
            }
            window[i] += samples[frame * AudioClip::Channels] * gain;
        }
    }
    if (any) analyzer.Transform(out);
}

float AudioSource::Loudness() const {
    Audio* audio = FindAudio();
    if (!audio) return 0;
    float loudness = 0;
    for (auto& v : audio->_voices) {
        if (v->Source != this || !audio->CanRead(*v->Clip)) continue;
        std::span<const float> envelope = v->Clip->Envelope();
        // The window whose start is nearest the play position overlaps the spectrum's window most.
        auto window = std::size_t(v->Position * AudioClip::Frequency / AudioClip::EnvelopeFrames + 0.5);
        if (window >= envelope.size()) {
            if (!v->Loop || envelope.empty()) continue;
            window %= envelope.size();
        }
        loudness += envelope[window] * Volume * v->VolumeScale;
    }
    return loudness;
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

} // namespace engine
