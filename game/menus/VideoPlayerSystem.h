#pragma once
// Plays a film full screen: the camera object that shows it is on only while a clip plays. A
// skippable film takes two taps to skip: one anywhere on the skip screen reveals the skip button, the
// button ends the film. The end callback comes once, when the clip has run its length or is skipped.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Object.h"
#include "engine/Video.h"

class VideoPlayerSystem : public engine::Component {
public:
    static VideoPlayerSystem* Instance() { return _refrence.Get(); }

    engine::Ref<engine::VideoPlayer> MyPlayer;  // enabled only while a clip plays
    std::function<void()> onEnd;
    engine::Ref<engine::GameObject> MyCameraObj;  // what shows the film
    engine::Ref<engine::AudioSource> MyAudioSource;
    engine::Ref<engine::GameObject> SkipScreen;  // catches the first tap
    engine::Ref<engine::GameObject> SkipObject;  // the skip button
    bool IsActive = false;

    void PlayVideo(std::shared_ptr<const engine::VideoClip> clip, bool skipable, std::function<void()> end);
    void OnClickSkipScreen();
    void OnClickSkipButton();

protected:
    void Awake() override;

private:
    void End();

    std::uint64_t _scheduledEnd = 0;
    static engine::Ref<VideoPlayerSystem> _refrence;
};
