/*
 * Runs a talk as a chain of states driven by two timed routines and the frame update. PlayVoice
 * stores the talk and starts SwitchOn, which sets IsTalking and plays the first clip. From then on
 * Update moves to the next clip whenever the sound has stopped, and drives the puppet's mouth.
 * When the clips run out, TurnOff starts SwitchOff, which calls the stored callback last.
 */
#include "story/TvSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Audio.h"

void TvSystem::Start() {
    if (ScreenParentObj) ScreenParentObj->SetActive(false);
    if (TalkBarfakObj) TalkBarfakObj->SetActive(false);
}

void TvSystem::PlayVoice(Character defaultCharacter, std::vector<Character> allCharacter, bool zoomIn,
                         std::function<void()> end, std::vector<int> barfaks,
                         std::vector<const engine::AudioClip*> clips) {
    if (IsTalking) return;
    _barfaks = std::move(barfaks);
    Characters = std::move(allCharacter);
    _end = std::move(end);
    // A pending switch-off is dropped with its callback: this talk replaces it.
    StopAllRoutines();
    ShowDoll(Character::None);
    if (MyAnimator) MyAnimator->SetBool("ZoomIn", zoomIn);
    if (TalkBarfakObj) TalkBarfakObj->SetActive(false);
    _clips = std::move(clips);
    // _playNext steps the index before using it, so -1 makes clip 0 the first.
    indexClip = -1;
    ShowDoll(defaultCharacter);
    if (MyAudioSource) MyAudioSource->Stop();
    if (OffBarfakObj) OffBarfakObj->SetActive(false);
    if (OnBarfakObj) OnBarfakObj->SetActive(true);
    if (ScreenParentObj) ScreenParentObj->SetActive(true);
    StartRoutine(SwitchOn());
}

engine::Routine TvSystem::SwitchOn() {
    co_await engine::WaitSeconds{SwitchSeconds};
    if (OnBarfakObj) OnBarfakObj->SetActive(false);
    IsTalking = true;
    // The empty callback means a talk without clips does nothing here; the next Update finds no
    // sound and switches off.
    _playNext({});
}

void TvSystem::_playNext(const std::function<void()>& notEnough) {
    ++indexClip;
    if (indexClip >= static_cast<int>(_clips.size())) {
        if (notEnough) notEnough();
        return;
    }
    if (MyAudioSource) {
        MyAudioSource->Clip = _clips[indexClip];
        MyAudioSource->Play();
    }
    // Clips past the end of Characters keep the puppet already shown: with three clips and two
    // characters, the third clip keeps the second puppet.
    if (indexClip < static_cast<int>(Characters.size())) ShowDoll(Characters[indexClip]);
    if (TalkBarfakObj) TalkBarfakObj->SetActive(GetBarfak(indexClip));
}

void TvSystem::Update() {
    if (!IsTalking) return;
    // Without an audio source nothing ever counts as playing, so each frame passes one clip until
    // the talk ends.
    if (!MyAudioSource || !MyAudioSource->IsPlaying()) _playNext([this] { TurnOff(); });
    loudness = MyAudioSource ? MyAudioSource->Loudness() : 0;
    const auto doll = static_cast<std::size_t>(characterIndex);
    if (doll < DollsAniamtor.size() && DollsAniamtor[doll]) DollsAniamtor[doll]->SetBool("Talk", IsLoud(loudness));
}

bool TvSystem::IsLoud(float loudestBand) {
    const float x = Convert(loudestBand);
    // In single precision on purpose: 0.05 + 0.05 must not pass the 0.1 threshold.
    return x + x > 0.1f;
}

void TvSystem::TurnOff() {
    // Cleared first so that Update stops; otherwise each further frame would start another
    // SwitchOff.
    IsTalking = false;
    if (OffBarfakObj) OffBarfakObj->SetActive(true);
    StartRoutine(SwitchOff());
}

engine::Routine TvSystem::SwitchOff() {
    co_await engine::WaitSeconds{SwitchSeconds};
    if (OffBarfakObj) OffBarfakObj->SetActive(false);
    if (ScreenParentObj) ScreenParentObj->SetActive(false);
    if (MyAnimator) MyAnimator->SetBool("ZoomIn", false);
    // Forgotten before the call: the callback may start the next talk.
    if (auto end = std::exchange(_end, nullptr)) end();
}

void TvSystem::ForceTurnOff() {
    // This also drops a pending SwitchOff, and with it the call to _end.
    StopAllRoutines();
    if (MyAudioSource) MyAudioSource->Stop();
    if (ScreenParentObj) ScreenParentObj->SetActive(false);
}

void TvSystem::ShowDoll(Character character) {
    for (auto& doll : Dolls)
        if (doll) doll->SetActive(false);
    characterIndex = character;
    const auto index = static_cast<std::size_t>(character);
    if (character != Character::None && index < Dolls.size() && Dolls[index]) Dolls[index]->SetActive(true);
}

bool TvSystem::GetBarfak(int clipIndex) const {
    return std::find(_barfaks.begin(), _barfaks.end(), clipIndex) != _barfaks.end();
}

float TvSystem::Average(std::span<const float> m) {
    float largest = 0;
    for (float v : m) largest = std::max(largest, v);
    return largest;
}

// For example 0.125 becomes 12.5, rounds to 12 and gives 0.12, while 0.375 becomes 37.5 and gives
// 0.38.
float TvSystem::Convert(float c) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(c * 100.0f)) / 100.0f;
}
