#pragma once
// Films: clips decoded with FFmpeg, a player that keeps their picture in time with their sound, and
// the UI graphic that shows it.
//
//   VideoClip                 name, length in seconds, the sound of its track 0, the film file or a poster
//   LoadVideoClip(world, p)   "Videos/Intro" -> <content>/Videos/Intro.webm (WebM: VP9 and Opus), or
//                             the poster clip <content>/Videos/Intro.json; loaded once a world
//   PreloadVideoClip(...)     the same read on a worker thread, for a LoadVideoClip some frames later
//   CheckVideoClip(res, p)    why a clip would not load ("" when it would), without a world: the checker's
//   VideoDecoder              a film file's pictures in order, planar YUV 4:2:0
//   VideoPlayer               component: Clip, Play, Stop, IsPlaying, Time, TargetAudioSource,
//                             LoopPointReached when the clip has run its length
//   VideoImage                UI graphic: the player's current picture fitted inside its rectangle
//
// A film's sound is decoded whole into an ordinary audio clip when the clip loads, so it follows the
// mixer groups and the headless clock like any other sound. The picture follows the sound's time while
// the target source plays it, else the game clock; only the picture due is uploaded, straight from the
// decoder's planes into a streaming texture. FFmpeg's own log reaches ours at error level. FFmpeg is not
// linked: its libraries are loaded while a film is open and closed after, so they leave the process.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ui.h"

namespace engine {

class Resources;

struct VideoClip {
    std::string Name;                  // the resource path it was read from
    float Length = 0;                  // seconds
    const AudioClip* Sound = nullptr;  // audio track 0; null for a silent film
    std::filesystem::path File;        // the film; empty for a poster clip
    int Width = 0, Height = 0;         // the film's pictures, pixels
    std::string Poster;                // poster clips: a sprite resource path; may be empty
};

// The poster clip file: {"sound": "Audio/Intro", "poster": "Sprites/IntroPoster", "length": 12.5}. Every
// field may be left out but a length needs a sound or "length"; without "length" it is the sound's. A
// film's length is the longer of its picture and its sound. Sounds go through the world's Audio module
// (a film without one plays silent). Null with a logged error when the file is missing, malformed or
// does not decode; the same clip is handed out again on the next load.
std::shared_ptr<const VideoClip> LoadVideoClip(World& world, const std::string& resourcePath);

// Reads the clip at that path on a worker thread, FFmpeg's libraries loaded and its sound decoded, for
// a LoadVideoClip of it a few frames later, which then waits only for what is left: a scene that decides
// on a film asks for it through its fade. FFmpeg stays loaded from there to the next play. Poster
// clips, and paths that resolve to no clip, load as they are asked for.
void PreloadVideoClip(World& world, const std::string& resourcePath);

// The problem with the clip at that path, as one line, or "" when it resolves and decodes.
std::string CheckVideoClip(const Resources& resources, const std::string& resourcePath);

// A picture of a film: three planes, the chroma ones at half the width and height.
struct VideoPicture {
    const std::uint8_t* Planes[3] = {};  // Y, U, V
    int Pitches[3] = {};                 // bytes a row
    double Time = 0;                     // seconds from the film's start
};

class VideoDecoder {
public:
    // Null, with *error set, when the file cannot be opened, has no picture or its codec is missing.
    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string* error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int Width() const;
    int Height() const;
    // Decodes the next picture; false at the end of the film, or on a broken picture (logged).
    bool Next();
    // The picture Next decoded last; nothing before the first.
    const VideoPicture& Picture() const { return _picture; }
    // Decodes on to the last picture that starts at or before time (seconds), going back to the start
    // when time lies before the current one. False when there is none by then.
    bool SeekForward(double time);
    // Back to before the first picture.
    bool Rewind();

private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);
    bool Receive();  // the next picture out of the decoder, reading packets as it needs them
    std::unique_ptr<State> _state;
    VideoPicture _picture;
    bool _hasPicture = false;
};

class VideoPlayer : public Component {
public:
    std::shared_ptr<const VideoClip> Clip;
    Ref<AudioSource> TargetAudioSource;  // receives the clip's sound; none: the film is silent

    // From the start; a clip already playing starts over. Nothing (logged) without a clip or while disabled.
    void Play();
    // Ends the film and its sound; LoopPointReached is not raised.
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds into the clip; 0 when stopped. The sound's own time while the target source plays it.
    float Time() const;

    // The picture due now, uploaded to a texture of the film's size; null when nothing plays, for a
    // poster clip, or before the film's first picture.
    std::shared_ptr<Texture> CurrentTexture(Display& display);

    // Raised once when a playing clip reaches its length (the player is stopped by then).
    Event<VideoPlayer&> LoopPointReached;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool PlaysOwnSound() const;
    bool _playing = false;
    double _time = 0;  // summed over frames, as the world clock is
    std::unique_ptr<VideoDecoder> _decoder;
    std::shared_ptr<Texture> _texture;
    double _uploadedTime = -1;  // the picture in _texture
};

// Draws Player's film fitted inside its rectangle and centred, multiplied by Color; a poster clip
// shows its poster the same way. Not a raycast target unless made one.
class VideoImage : public Graphic {
public:
    VideoImage();
    Ref<VideoPlayer> Player;

private:
    void Draw(UiPainter& painter, const UiPlacement& place, float alpha) override;
    std::shared_ptr<Sprite> _poster;
    std::string _posterPath;
};

} // namespace engine
