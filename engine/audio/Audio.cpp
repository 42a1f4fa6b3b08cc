#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"
#include "engine/audio/SpectrumAnalyzer.h"

namespace engine {
namespace {

constexpr int ChannelCount = 32;
constexpr int DeviceChunkFrames = 1024;
constexpr float MinPitch = 0.1f, MaxPitch = 3.0f;

Mix_Chunk* ChunkOver(std::vector<float>& samples) {
    if (samples.empty()) return nullptr;
    return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()), Uint32(samples.size() * sizeof(float)));
}

// Linear resampling so a voice at that pitch sounds higher or lower on a device without pitch control.
std::vector<float> Resampled(std::span<const float> samples, float pitch) {
    constexpr int channels = AudioClip::Channels;
    std::size_t frames = samples.size() / channels;
    auto outFrames = std::size_t(double(frames) / pitch);
    std::vector<float> out(outFrames * channels);
    for (std::size_t f = 0; f < outFrames; ++f) {
        double at = double(f) * pitch;
        auto i = std::size_t(at);
        auto t = float(at - double(i));
        std::size_t next = std::min(i + 1, frames - 1);
        for (int c = 0; c < channels; ++c)
            out[f * channels + c] = samples[i * channels + c] * (1 - t) + samples[next * channels + c] * t;
    }
    return out;
}

} // namespace

// ---- clips

AudioClip::AudioClip(std::string name, std::vector<float> samples) : _name(std::move(name)), _samples(std::move(samples)) {}

AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);  // a view: the samples stay ours
}

float AudioClip::Length() const { return float(double(FrameCount()) / Frequency); }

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
    double Position = 0;  // seconds into the clip
    int Channel = -1;     // the SDL2_mixer channel it sounds on, -1 when silent
    std::vector<float> Pitched;
    Mix_Chunk* PitchedChunk = nullptr;
};

Audio::Audio(World& world, AudioSettings settings)
    : _world(world),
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
}

Audio::~Audio() {
    _world.RemoveFrameStep(_stepId);
    for (auto& voice : _voices) EndVoice(*voice);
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
    if (Mix_OpenAudioDevice(AudioClip::Frequency, AUDIO_F32SYS, AudioClip::Channels, DeviceChunkFrames, nullptr, 0) != 0) {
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
    return Decode(*file, resourcePath);
}

const AudioClip* Audio::LoadClipFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("Audio clip not found: " + file.string());
        return nullptr;
    }
    return Decode(file, file.string());
}

const AudioClip* Audio::Decode(const std::filesystem::path& file, const std::string& name) {
    std::error_code ec;
    std::string key = std::filesystem::weakly_canonical(file, ec).string();
    for (auto& [k, clip] : _clips)
        if (k == key) return clip.get();
    if (!_deviceOpen) {
        Log::Error("Audio clip " + name + " cannot be decoded: no audio decoder");
        return nullptr;
    }
    // Our own stream, closed here: SDL_mixer leaks the one it opens when a file is too short to name its format.
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    Mix_Chunk* decoded = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!decoded) {
        Log::Error("Audio clip " + file.string() + " cannot be decoded: " + Mix_GetError());
        return nullptr;
    }
    std::vector<float> samples(decoded->alen / sizeof(float));
    std::memcpy(samples.data(), decoded->abuf, samples.size() * sizeof(float));
    Mix_FreeChunk(decoded);
    return Keep(std::make_unique<AudioClip>(name, std::move(samples)), key);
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
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, Uint8(channels), frequency, AUDIO_F32SYS, AudioClip::Channels,
                          AudioClip::Frequency) < 0)
        return conversionFailed();
    // SDL converts in place in a buffer len_mult times the input.
    cvt.len = int(samples.size_bytes());
    std::vector<float> converted(samples.size() * std::size_t(std::max(cvt.len_mult, 1)));
    std::copy(samples.begin(), samples.end(), converted.begin());
    cvt.buf = reinterpret_cast<Uint8*>(converted.data());
    bool convert = cvt.needed && !samples.empty();
    if (convert && SDL_ConvertAudio(&cvt) != 0) return conversionFailed();
    converted.resize(std::size_t(convert ? cvt.len_cvt : cvt.len) / sizeof(float));
    converted.resize(converted.size() - converted.size() % AudioClip::Channels);
    std::string key = name;
    return Keep(std::make_unique<AudioClip>(std::move(name), std::move(converted)), "memory:" + key);
}

std::size_t Audio::ClipBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, clip] : _clips) bytes += clip->Samples().size_bytes();
    return bytes;
}

const AudioClip* Audio::Keep(std::unique_ptr<AudioClip> clip, std::string key) {
    if (!_silent) clip->_chunk = ChunkOver(clip->_samples);
    _clips.emplace_back(std::move(key), std::move(clip));
    return _clips.back().second.get();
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
    if (!_silent && clip._chunk) {
        Mix_Chunk* chunk = clip._chunk;
        if (std::abs(voice->Pitch - 1) > 1e-3f) {
            voice->Pitched = Resampled(clip.Samples(), voice->Pitch);
            chunk = voice->PitchedChunk = ChunkOver(voice->Pitched);
        }
        int channel = FreeChannel();
        if (chunk && channel >= 0 && Mix_PlayChannel(channel, chunk, voice->Loop ? -1 : 0) == channel) {
            voice->Channel = channel;
            _channelUsed[channel] = true;
            UpdateChannelVolume(*voice);
        }
    }
    _voices.push_back(std::move(voice));
}

void Audio::StopVoices(AudioSource& source, bool mainOnly) {
    std::erase_if(_voices, [&](const std::unique_ptr<Voice>& v) {
        if (v->Source != &source || (mainOnly && !v->Main)) return false;
        EndVoice(*v);
        return true;
    });
}

void Audio::EndVoice(Voice& voice) {
    if (voice.Channel >= 0) {
        Mix_HaltChannel(voice.Channel);
        _channelUsed[voice.Channel] = false;
        voice.Channel = -1;
    }
    if (voice.PitchedChunk) {
        Mix_FreeChunk(voice.PitchedChunk);
        voice.PitchedChunk = nullptr;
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
    std::erase_if(_voices, [&](const std::unique_ptr<Voice>& v) {
        double length = v->Clip->Length();
        v->Position += double(deltaTime) * v->Pitch;
        if (v->Position >= length) {
            if (!v->Loop || length <= 0) {
                EndVoice(*v);
                return true;
            }
            v->Position = std::fmod(v->Position, length);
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
        if (v->Source != this) continue;
        any = true;
        std::span<const float> samples = v->Clip->Samples();
        std::size_t frames = v->Clip->FrameCount();
        auto first = std::size_t(v->Position * AudioClip::Frequency);
        float gain = Volume * v->VolumeScale;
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

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

} // namespace engine
