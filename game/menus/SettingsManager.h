#pragma once
// The two sound switches, saved as "-MusicIsMute" and "-SfxIsMute" (false on a first run) and applied
// to the mixer: a muted group sits at -80 dB, an open one at 0 dB. Dialogue voices follow the
// sound-effects switch.
#include "engine/Audio.h"
#include "engine/Object.h"

class SettingsManager : public engine::Component {
public:
    static constexpr float MutedDecibels = -80;

    static SettingsManager* Instance() { return _instance.Get(); }

    // The world's mixer; found through the audio module when left null.
    engine::AudioMixer* MyAudioMixer = nullptr;

    bool MusicIsMute() const;
    void SetMusicIsMute(bool mute);
    bool SfxIsMute() const;
    void SetSfxIsMute(bool mute);

    void Refresh();

protected:
    void Awake() override { _instance = this; }
    void Start() override { Refresh(); }

private:
    static inline engine::Ref<SettingsManager> _instance;
};
