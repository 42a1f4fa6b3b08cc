#pragma once
// The two music loops and the shared click sound. The scene flow cross-fades between the loops: a
// fade lasts 0.5 seconds, and playing music sits at volume 0.5.
#include "engine/Audio.h"
#include "engine/Object.h"

class MusicPlayer : public engine::Component {
public:
    static constexpr float PlayingVolume = 0.5f;

    static MusicPlayer* Instance() { return _instance.Get(); }

    engine::Ref<engine::AudioSource> MenuTheme;      // loops
    engine::Ref<engine::AudioSource> GamePlayTheme;  // loops
    engine::Ref<engine::AudioSource> ClickSound;

    // The fade of each theme: active, start and target volume, seconds elapsed, progress.
    bool mLerp = false;
    float mStartLerp = 0, mTargetLerp = 0, mT = 0, mF = 0;
    bool gLerp = false;
    float gStartLerp = 0, gTargetLerp = 0, gT = 0, gF = 0;

    void PlayMenu();
    void PlayGamePlay();
    void PlayClickSound();
    // Fades each theme whose volume differs from its target; a theme fading in starts from its beginning.
    void StartLerp(float menuTarget, float gamePlayTarget);

protected:
    void Awake() override { _instance = this; }
    void Update() override;

private:
    static inline engine::Ref<MusicPlayer> _instance;
};
