/*
 * Cross-fades the two music themes: StartLerp sets up a fade for each through Begin, and Update
 * moves both on by the frame time through Step.
 */
#include "menus/MusicPlayer.h"

#include <algorithm>

#include "engine/World.h"

namespace {

constexpr float FadeSpeed = 2;  // progress per second: a fade lasts 0.5 s

// Starts a fade of source towards target unless it is already there.
void Begin(engine::AudioSource* source, float target, bool& active, float& start, float& goal, float& elapsed) {
    // Exact comparison works because Step ends a fade by storing the goal itself.
    if (!source || source->Volume == target) return;
    if (target == MusicPlayer::PlayingVolume) source->Play();
    // Starting from the present volume avoids a jump when a fade is turned round halfway.
    start = source->Volume;
    goal = target;
    elapsed = 0;
    active = true;
}

void Step(engine::AudioSource* source, float deltaTime, bool& active, float start, float goal, float& elapsed,
          float& progress) {
    if (!active) return;
    if (!source) {
        active = false;
        return;
    }
    // From 0 to 0.5, after 0.25 s progress is 0.5 and the volume 0.25. The last step stops a theme
    // that faded to zero.
    elapsed += deltaTime;
    progress = FadeSpeed * elapsed;
    if (progress >= 1) {
        if (goal == 0) source->Stop();
        source->Volume = goal;
        active = false;
    } else {
        source->Volume = start + std::clamp(progress, 0.0f, 1.0f) * (goal - start);
    }
}

} // namespace

void MusicPlayer::PlayMenu() { StartLerp(PlayingVolume, 0); }

void MusicPlayer::PlayGamePlay() { StartLerp(0, PlayingVolume); }

void MusicPlayer::PlayClickSound() {
    if (ClickSound) ClickSound->Play();
}

void MusicPlayer::StartLerp(float menuTarget, float gamePlayTarget) {
    Begin(MenuTheme.Get(), menuTarget, mLerp, mStartLerp, mTargetLerp, mT);
    Begin(GamePlayTheme.Get(), gamePlayTarget, gLerp, gStartLerp, gTargetLerp, gT);
}

void MusicPlayer::Update() {
    const float deltaTime = GetWorld().Time().DeltaTime;
    Step(MenuTheme.Get(), deltaTime, mLerp, mStartLerp, mTargetLerp, mT, mF);
    Step(GamePlayTheme.Get(), deltaTime, gLerp, gStartLerp, gTargetLerp, gT, gF);
}
