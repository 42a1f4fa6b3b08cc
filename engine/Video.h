#pragma once
// Films, as a stand-in for a video decoder: a clip is a length, a sound and a poster picture.
//
//   VideoClip                 name, length in seconds, the sound of its track 0, a poster sprite
//   LoadVideoClip(world, p)   "Videos/Intro" -> <content>/Videos/Intro.json
//   VideoPlayer               component: Clip, Play, Stop, IsPlaying, Time, TargetAudioSource,
//                             LoopPointReached when the clip has run its length
//
// The player keeps the film's clock with the game's frames and sends the sound to its audio source; the
// picture is the poster, which the scene shows through its own image while the film plays.
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {

struct VideoClip {
    std::string Name;                  // the resource path it was read from
    float Length = 0;                  // seconds
    const AudioClip* Sound = nullptr;  // audio track 0; null for a silent film
    std::string Poster;                // sprite resource path; may be empty
};

// The clip file: {"sound": "Audio/Intro", "poster": "Sprites/IntroPoster", "length": 12.5}. Every field may be
// left out but a length needs a sound or "length"; without "length" it is the sound's. The sound is loaded
// through the world's Audio module. Null with a logged error when the file is missing or malformed.
std::shared_ptr<const VideoClip> LoadVideoClip(World& world, const std::string& resourcePath);

class VideoPlayer : public Component {
public:
    std::shared_ptr<const VideoClip> Clip;
    Ref<AudioSource> TargetAudioSource;  // receives the clip's sound; none: the film is silent

    // From the start; a clip already playing starts over. Nothing (logged) without a clip or while disabled.
    void Play();
    // Ends the film and its sound; LoopPointReached is not raised.
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds into the clip; 0 when stopped.
    float Time() const { return float(_time); }

    // Raised once when a playing clip reaches its length (the player is stopped by then).
    Event<VideoPlayer&> LoopPointReached;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool _playing = false;
    double _time = 0;  // summed over frames, as the world clock is
};

} // namespace engine
