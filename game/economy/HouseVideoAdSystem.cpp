/*
 * Plays the house film and gives one answer per ShowAd call. The stored callback _done doubles as
 * the running flag: ShowAd sets it, and Finish, where all endings meet, clears it.
 */
#include "economy/HouseVideoAdSystem.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

void HouseVideoAdSystem::Awake() {
    if (Screen) Screen->SetActive(false);
    engine::Ref<HouseVideoAdSystem> self(this);
    if (Player) Player->LoopPointReached.Add([self](engine::VideoPlayer&) {
        if (self) self->Finish(AdShowResult::Showed);
    });
}

bool HouseVideoAdSystem::IsAdAvailable() const {
    return !_done && Player && GetWorld().Resources().Find(Clip, {".webm", ".json"}).has_value();
}

void HouseVideoAdSystem::ShowAd(AdDone done, bool) {
    std::shared_ptr<const engine::VideoClip> clip = engine::LoadVideoClip(GetWorld(), Clip);
    // A request during a running film is answered Failed at once; the running film and its
    // callback stay untouched.
    if (!clip || !Player || _done || !IsActiveAndEnabled()) {
        engine::Log::Error("House ad: cannot show " + Clip + (clip ? "" : ": the clip does not load"));
        if (done) done(AdShowResult::Failed, systemName);
        return;
    }
    _done = std::move(done);
    if (Screen) Screen->SetActive(true);
    Player->Clip = std::move(clip);
    Player->TargetAudioSource = Sound;
    Player->Play();
}

void HouseVideoAdSystem::OnClickClose() { Finish(AdShowResult::CancelledByUser); }

void HouseVideoAdSystem::OnDisable() { Finish(AdShowResult::CancelledByUser); }

void HouseVideoAdSystem::Finish(AdShowResult result) {
    // The film's end, the close button and OnDisable can follow one another; the first takes the
    // callback and the rest stop here.
    if (!_done) return;
    // Taken first: the answer may ask for the next ad.
    AdDone done = std::move(_done);
    // A moved-from std::function has no specified state, so it is emptied by hand.
    _done = nullptr;
    if (Player) Player->Stop();
    if (Screen) Screen->SetActive(false);
    done(result, systemName);
}
