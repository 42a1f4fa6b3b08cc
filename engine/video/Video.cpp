#include "engine/Video.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

std::shared_ptr<const VideoClip> LoadVideoClip(World& world, const std::string& resourcePath) {
    std::string error;
    auto json = world.Resources().LoadJson(resourcePath, &error);
    if (!json) return nullptr;  // Resources logged why
    auto fail = [&](const std::string& why) {
        Log::Error("Video clip " + resourcePath + ": " + why);
        return nullptr;
    };
    if (!json->is_object()) return fail("expected an object");
    VideoClip clip;
    clip.Name = resourcePath;
    if (json->contains("poster")) {
        if (!(*json)["poster"].is_string()) return fail("poster: expected a sprite path");
        clip.Poster = (*json)["poster"].get<std::string>();
    }
    if (json->contains("sound")) {
        if (!(*json)["sound"].is_string()) return fail("sound: expected a clip path");
        Audio* audio = world.FindModule<Audio>();
        if (!audio) return fail("the world has no Audio module to load its sound");
        clip.Sound = audio->LoadClip((*json)["sound"].get<std::string>());
        if (!clip.Sound) return fail("its sound cannot be loaded");
        clip.Length = clip.Sound->Length();
    }
    if (json->contains("length")) {
        const auto& length = (*json)["length"];
        if (!length.is_number() || !std::isfinite(length.get<double>()) || length.get<double>() < 0)
            return fail("length: expected seconds >= 0");
        clip.Length = length.get<float>();
    } else if (!clip.Sound) {
        return fail("needs a \"length\" or a \"sound\"");
    }
    return std::make_shared<const VideoClip>(std::move(clip));
}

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
    if (AudioSource* source = TargetAudioSource.Get(); source && Clip->Sound) {
        source->Clip = Clip->Sound;
        source->Loop = false;
        source->Play();
    }
}

void VideoPlayer::Stop() {
    bool wasPlaying = _playing;
    _playing = false;
    _time = 0;
    AudioSource* source = TargetAudioSource.Get();
    // Only our own sound: the source may have gone on to play something else.
    if (wasPlaying && source && Clip && source->Clip == Clip->Sound) source->Stop();
}

void VideoPlayer::Update() {
    if (!_playing) return;
    _time += GetWorld().Time().DeltaTime;
    if (Clip && _time < Clip->Length) return;
    Stop();
    LoopPointReached.Raise(*this);
}

void VideoPlayer::OnDisable() { Stop(); }

} // namespace engine
