/*
 * Runs one film at a time. PlayVideo turns on the player, the camera object and, for a skippable
 * film, the skip screen, then schedules End for when the clip's length has passed. The skip button
 * calls the same End, and IsActive lets it through once per film, whichever comes first.
 */
#include "menus/VideoPlayerSystem.h"

#include "engine/Log.h"

engine::Ref<VideoPlayerSystem> VideoPlayerSystem::_refrence;

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

void VideoPlayerSystem::Awake() {
    _refrence = this;
    if (engine::VideoPlayer* player = MyPlayer.Get()) player->SetEnabled(false);
    SetActive(MyCameraObj.Get(), false);
    SetActive(SkipScreen.Get(), false);
}

void VideoPlayerSystem::PlayVideo(std::shared_ptr<const engine::VideoClip> clip, bool skipable,
                                  std::function<void()> end) {
    engine::VideoPlayer* player = MyPlayer.Get();
    if (!clip || !player) {
        engine::Log::Error(clip ? "Video player system: no player for " + clip->Name : "Video player system: no clip to play");
        // With nothing to play the callback runs at once, so a caller waiting for the end still
        // goes on.
        if (end) end();
        return;
    }
    IsActive = true;
    SetActive(SkipScreen.Get(), skipable);
    // End hides the skip screen but not the button, so a button revealed during the last film is
    // hidden again here.
    SetActive(SkipObject.Get(), false);
    onEnd = std::move(end);
    player->Clip = clip;
    player->SetEnabled(true);
    SetActive(MyCameraObj.Get(), true);
    player->TargetAudioSource = MyAudioSource;
    player->Play();
    // A film played again before an earlier one would have ended must not be cut by that one's end.
    CancelInvoke(_scheduledEnd);
    _scheduledEnd = Invoke(clip->Length, [this] { End(); });
}

void VideoPlayerSystem::OnClickSkipScreen() {
    engine::Log::Info("OnClickSkipScreen");
    SetActive(SkipObject.Get(), true);
}

void VideoPlayerSystem::OnClickSkipButton() { End(); }

void VideoPlayerSystem::End() {
    if (!IsActive) return;
    IsActive = false;
    CancelInvoke(_scheduledEnd);
    engine::VideoPlayer* player = MyPlayer.Get();
    if (player) player->Stop();
    SetActive(SkipScreen.Get(), false);
    SetActive(MyCameraObj.Get(), false);
    if (player) player->SetEnabled(false);
    // Taken first: the callback may play the next film.
    std::function<void()> end = std::move(onEnd);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onEnd = nullptr;
    if (end) end();
}
