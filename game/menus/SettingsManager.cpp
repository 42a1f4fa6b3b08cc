/*
 * Stores the two mute switches in the user data and turns them into mixer volumes. Each setter
 * saves first and then calls Refresh, which reads the saved values back, so the mixer follows what
 * is stored.
 */
#include "menus/SettingsManager.h"

#include "core/UserData.h"
#include "engine/Log.h"

namespace {

constexpr const char* MusicKey = "MusicIsMute";
constexpr const char* SfxKey = "SfxIsMute";

float Level(bool mute) { return mute ? SettingsManager::MutedDecibels : 0.0f; }

} // namespace

bool SettingsManager::MusicIsMute() const { return UserData::GetBool(MusicKey, false); }

void SettingsManager::SetMusicIsMute(bool mute) {
    UserData::SetBool(MusicKey, mute);
    Refresh();
}

bool SettingsManager::SfxIsMute() const { return UserData::GetBool(SfxKey, false); }

void SettingsManager::SetSfxIsMute(bool mute) {
    UserData::SetBool(SfxKey, mute);
    Refresh();
}

void SettingsManager::Refresh() {
    // A mixer once found is kept; until then each call looks again, so an early call without audio
    // does not block a later one.
    if (!MyAudioMixer) {
        if (engine::Audio* audio = engine::Audio::Current()) MyAudioMixer = &audio->Mixer();
    }
    if (!MyAudioMixer) {
        engine::Log::Warning("Settings: no audio mixer to apply the sound switches to");
        return;
    }
    MyAudioMixer->SetFloat("musicVol", Level(MusicIsMute()));
    MyAudioMixer->SetFloat("sfxVol", Level(SfxIsMute()));
    MyAudioMixer->SetFloat("dialougeVol", Level(SfxIsMute()));
}
