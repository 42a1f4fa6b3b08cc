/*
 * Loads video clips for a world and plays them. A clip is a film file or a JSON description of a
 * poster with a sound or a length. LoadVideoClip turns either into a shared VideoClip kept by
 * path, using what PreloadVideoClip read on a worker thread if there is any. VideoPlayer::Play
 * then opens a decoder and starts the sound, CurrentTexture uploads the picture due at Time(), and
 * Update ends the play at the clip's length. World, audio and log are used on the calling thread,
 * not on the worker.
 */
#include "engine/Video.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <future>
#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/video/Ffmpeg.h"
#include "engine/video/FilmFile.h"

namespace engine {
namespace {

constexpr std::initializer_list<const char*> ClipExtensions = {".webm", ".json"};

// A film read on a worker thread for its load soon after: FFmpeg's libraries, the file unless the clip
// was loaded before, and what it has for our log.
struct PreloadedFilm {
    ffmpeg::LibraryRef Libraries;
    // Tells a film that failed to read (true, with Film empty) from one that was not read at all.
    bool Read = false;
    std::optional<FilmFile> Film;
    std::string Error;
    std::vector<std::string> LogLines;
};

// The clips a world has loaded: a film's sound is decoded once, however often it plays. FFmpeg's
// libraries are held from a film's preload or load to the next play, which follow one another: they
// are loaded once for the three.
struct LoadedVideoClips : Module {
    std::map<std::string, std::shared_ptr<const VideoClip>> ByPath;
    // By resource path, until LoadVideoClip takes the entry out. A future from std::async waits
    // for its worker when destroyed, so destroying this map blocks until the reads end.
    std::map<std::string, std::future<PreloadedFilm>> Preloading;
    ffmpeg::LibraryRef Held;

    // A library that does not load says so when the film does.
    void Hold() {
        std::string ignored;
        if (!Held) Held = ffmpeg::Library::Open(&ignored);
    }
};

LoadedVideoClips& LoadedClips(World& world) {
    auto* loaded = world.FindModule<LoadedVideoClips>();
    return loaded ? *loaded : world.AddModule<LoadedVideoClips>();
}

// The poster clip; problems go to *error. Without an audio module its sound is only looked for.
std::optional<VideoClip> ReadPosterClip(const nlohmann::json& json, const Resources& resources, Audio* audio,
                                        std::string* error) {
    auto fail = [&](const std::string& why) {
        *error = why;
        return std::nullopt;
    };
    if (!json.is_object()) return fail("expected an object");
    VideoClip clip;
    if (json.contains("poster")) {
        if (!json["poster"].is_string()) return fail("poster: expected a sprite path");
        clip.Poster = json["poster"].get<std::string>();
    }
    if (json.contains("sound")) {
        if (!json["sound"].is_string()) return fail("sound: expected a clip path");
        const std::string sound = json["sound"].get<std::string>();
        if (audio) {
            clip.Sound = audio->LoadClip(sound);
            if (!clip.Sound) return fail("its sound cannot be loaded");
            clip.Length = clip.Sound->Length();
        } else if (!resources.Find(sound, {".ogg", ".wav"})) {
            return fail("its sound " + sound + " does not exist");
        }
    }
    if (json.contains("length")) {
        const auto& length = json["length"];
        if (!length.is_number() || !std::isfinite(length.get<double>()) || length.get<double>() < 0)
            return fail("length: expected seconds >= 0");
        // Wins over the sound's length: a sound of 3.5 seconds with a "length" of 5 gives a clip
        // of 5 seconds.
        clip.Length = length.get<float>();
    } else if (!json.contains("sound")) {
        return fail("needs a \"length\" or a \"sound\"");
    }
    return clip;
}

std::optional<VideoClip> ClipOfFilm(const FilmFile& film, const std::filesystem::path& file, const std::string& name,
                                    Audio* audio, std::string* error) {
    VideoClip clip;
    clip.File = file;
    clip.Width = film.Width;
    clip.Height = film.Height;
    clip.Length = film.Length;
    if (film.HasSound && audio) {
        clip.Sound = audio->CreateClip(name, film.Sound, AudioClip::Channels, AudioClip::Frequency);
        if (!clip.Sound) {
            *error = "its sound cannot be kept";
            return std::nullopt;
        }
    }
    return clip;
}

std::optional<std::filesystem::path> FindClip(const Resources& resources, const std::string& resourcePath,
                                              std::string* error) {
    std::optional<std::filesystem::path> file = resources.Find(resourcePath, ClipExtensions);
    if (!file) *error = "no such clip (.webm or .json)";
    return file;
}

} // namespace

void PreloadVideoClip(World& world, const std::string& resourcePath) {
    LoadedVideoClips& loaded = LoadedClips(world);
    std::string ignored;
    std::optional<std::filesystem::path> file = FindClip(world.Resources(), resourcePath, &ignored);
    // A poster clip, or one not found, loads when it is asked for.
    if (!file || file->extension() == ".json" || loaded.Preloading.count(resourcePath)) return;
    // Looked up here, as ByPath belongs to the calling thread. A known clip needs the libraries
    // alone, for its coming play.
    const bool read = !loaded.ByPath.count(resourcePath);
    // File and flag are copied into the worker, which then needs neither the world nor its maps. A
    // duplicate path has to be turned away above: std::async would start its read before emplace
    // could refuse the entry.
    loaded.Preloading.emplace(resourcePath, std::async(std::launch::async, [file = *file, read] {
        PreloadedFilm preloaded;
        ffmpeg::WorkerLog log;
        preloaded.Libraries = ffmpeg::Library::Open(&preloaded.Error);
        if (read) {
            preloaded.Read = true;
            preloaded.Film = ReadFilmFile(file, &preloaded.Error);
        }
        preloaded.LogLines = std::move(log.Lines);
        return preloaded;
    }));
}

std::shared_ptr<const VideoClip> LoadVideoClip(World& world, const std::string& resourcePath) {
    LoadedVideoClips& loaded = LoadedClips(world);
    std::optional<PreloadedFilm> preloaded;
    // Taking the entry out makes a preload serve one load; get waits for a worker that is still
    // reading.
    if (auto pending = loaded.Preloading.extract(resourcePath)) {
        preloaded = pending.mapped().get();
        for (const std::string& line : preloaded->LogLines) Log::Error(line);
        if (preloaded->Libraries) loaded.Held = preloaded->Libraries;
    }
    if (auto known = loaded.ByPath.find(resourcePath); known != loaded.ByPath.end()) return known->second;

    std::string error;
    std::optional<VideoClip> clip;
    if (std::optional<std::filesystem::path> file = FindClip(world.Resources(), resourcePath, &error)) {
        Audio* audio = world.FindModule<Audio>();
        if (file->extension() == ".json") {
            if (auto json = world.Resources().LoadJson(resourcePath, &error)) clip = ReadPosterClip(*json, world.Resources(), audio, &error);
        } else {
            std::optional<FilmFile> film;
            if (preloaded && preloaded->Read) {
                film = std::move(preloaded->Film);
                error = preloaded->Error;
            } else {
                // Held past the read, or the libraries could close with its decoder and be loaded
                // again by Play.
                loaded.Hold();
                film = ReadFilmFile(*file, &error);
            }
            if (film) clip = ClipOfFilm(*film, *file, resourcePath, audio, &error);
        }
    }
    if (!clip) {
        Log::Error("Video clip " + resourcePath + ": " + error);
        // No play of this clip will follow to let the libraries go. The failure is not remembered,
        // so the next load tries again.
        loaded.Held.reset();
        return nullptr;
    }
    clip->Name = resourcePath;
    auto shared = std::make_shared<const VideoClip>(std::move(*clip));
    loaded.ByPath.emplace(resourcePath, shared);
    return shared;
}

// Gives an empty string for a clip that passes, or else the reason it fails. With no audio module
// passed on, a poster clip's sound is looked for but not decoded.
std::string CheckVideoClip(const Resources& resources, const std::string& resourcePath) {
    std::string error;
    std::optional<std::filesystem::path> file = FindClip(resources, resourcePath, &error);
    if (!file) return error;
    if (file->extension() == ".json") {
        std::optional<nlohmann::json> json = resources.LoadJson(resourcePath, &error);
        return json && ReadPosterClip(*json, resources, nullptr, &error) ? "" : error;
    }
    return ReadFilmFile(*file, &error) ? "" : error;
}

// ---- VideoPlayer

void VideoPlayer::Play() {
    if (!Clip) {
        Log::Error("Video player on " + Owner().Path() + " has no clip to play");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("Video player on " + Owner().Path() + " cannot play while it is disabled");
        return;
    }
    _playing = true;
    _time = 0;
    // Marks that nothing has been uploaded in this play, so the texture left from the last one is
    // not shown in its place.
    _uploadedTime = -1;
    std::unique_ptr<VideoDecoder> decoder;
    if (!Clip->File.empty()) {
        std::string error;
        // Opened before the last one closes: a film started over keeps FFmpeg loaded.
        decoder = VideoDecoder::Open(Clip->File, &error);
        // The sound and the end still come: a broken picture shows as nothing.
        if (!decoder) Log::Error("Video clip " + Clip->Name + ": " + error);
    }
    _decoder = std::move(decoder);
    // If the clip is a film, its decoder now holds the libraries itself; for a poster clip they
    // may close.
    if (auto* loaded = GetWorld().FindModule<LoadedVideoClips>()) loaded->Held.reset();
    if (AudioSource* source = TargetAudioSource.Get(); source && Clip->Sound) {
        source->Clip = Clip->Sound;
        source->Loop = false;
        source->Play();
    }
}

// Ends the play without raising LoopPointReached, which Update does after calling this. The
// texture is kept, and the next play reuses it if the size matches.
void VideoPlayer::Stop() {
    bool wasPlaying = _playing;
    _playing = false;
    _time = 0;
    _decoder.reset();
    AudioSource* source = TargetAudioSource.Get();
    // Only our own sound: the source may have gone on to play something else.
    if (wasPlaying && source && Clip && source->Clip == Clip->Sound) source->Stop();
}

// The source may have finished or been given another clip, and its position then says nothing
// about this play.
bool VideoPlayer::PlaysOwnSound() const {
    const AudioSource* source = TargetAudioSource.Get();
    return _playing && source && Clip && Clip->Sound && source->Clip == Clip->Sound && source->IsPlaying();
}

// While the sound runs, its position is the clock, so the pictures stay with what is heard;
// otherwise the summed frame times count. In a 5-second film with 3 seconds of sound, _time takes
// over once the sound has ended.
float VideoPlayer::Time() const {
    if (PlaysOwnSound()) return TargetAudioSource->Time();
    return float(_time);
}

std::shared_ptr<Texture> VideoPlayer::CurrentTexture(Display& display) {
    if (!_playing || !_decoder) return nullptr;
    // No picture is due yet, or none can be had: the last one uploaded in this play stays up.
    if (!_decoder->SeekForward(Time())) return _texture && _uploadedTime >= 0 ? _texture : nullptr;
    const VideoPicture& picture = _decoder->Picture();
    if (picture.Time == _uploadedTime) return _texture;
    if (!_texture || _texture->Width() != _decoder->Width() || _texture->Height() != _decoder->Height()) {
        SDL_Texture* made = SDL_CreateTexture(display.GetRenderer().Native(), SDL_PIXELFORMAT_IYUV,
                                              SDL_TEXTUREACCESS_STREAMING, _decoder->Width(), _decoder->Height());
        if (!made) {
            Log::Error("Video clip " + Clip->Name + ": no texture for its pictures: " + SDL_GetError());
            // Without a decoder the next call returns at once, so the error is logged once per
            // play while sound and time go on.
            _decoder.reset();
            return nullptr;
        }
        _texture = std::make_shared<Texture>(made, _decoder->Width(), _decoder->Height());
    }
    if (SDL_UpdateYUVTexture(_texture->Native(), nullptr, picture.Planes[0], picture.Pitches[0], picture.Planes[1],
                             picture.Pitches[1], picture.Planes[2], picture.Pitches[2]) != 0) {
        Log::Error("Video clip " + Clip->Name + ": a picture cannot be uploaded: " + SDL_GetError());
        return nullptr;
    }
    _texture->PixelsChanged();
    _uploadedTime = picture.Time;
    return _texture;
}

void VideoPlayer::Update() {
    if (!_playing) return;
    // The end goes by this sum and not by the sound: with a length of 2 and steps of 0.5, the
    // fourth update reaches 2.0, which is no longer below the length, and the play stops.
    _time += GetWorld().Time().DeltaTime;
    if (Clip && _time < Clip->Length) return;
    // Stopped first, so that a listener may call Play to start over without being stopped right
    // after.
    Stop();
    LoopPointReached.Raise(*this);
}

void VideoPlayer::OnDisable() { Stop(); }

} // namespace engine
