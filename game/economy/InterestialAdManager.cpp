/*
 * Picks an enabled adapter with an ad ready, lets it show the ad, and passes its answer back to
 * the requester. ShowAd turns a request away or records it and starts the adapter; _AdDone then
 * clears that record and tells the listeners. Both work on _request, the number of the ad in
 * progress, which also guards against late answers. The disable mask and the running flag live in
 * the preferences.
 */
#include "economy/InterestialAdManager.h"

#include "economy/AdTiming.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "util/BitwiseFlag.h"

void InterestialAdManager::Awake() {
    // With TimingAd on, this lets the first request through at once: at time 0 the test is 0 >=
    // -300 + 300.
    lastTime = -TimeToShow;
    // A second manager leaves the running flag alone, as the first may be in mid-ad.
    if (!_instance) {
        _instance = this;
        SetIsAdOnRunning(false);
    }
    _SetDisabledSystems(GetWorld().Prefs().GetInt(DisabledKey, 0));
}

// If the player last asked at 100 s and TimeToShow is 300, this turns true at 400 s.
bool InterestialAdManager::GapIsOver() const {
    return !TimingAd || GetWorld().Time().TimeSinceStart >= lastTime + TimeToShow;
}

bool InterestialAdManager::IsAdAvailable() const { return GapIsOver() && FirstReady(); }

bool InterestialAdManager::IsRewardAdAvailable() const {
    if (!GapIsOver()) return false;
    for (const auto& system : adSystems)
        if (system && system->IsEnabled() && system->IsRewardAdAvailable()) return true;
    return false;
}

InterestialAdSystemBase* InterestialAdManager::FirstReady() const {
    for (const auto& system : adSystems)
        if (system && system->IsEnabled() && system->IsAdAvailable()) return system.Get();
    return nullptr;
}

void InterestialAdManager::ShowAd(AdDone done, const std::string& place, bool isForce) {
    auto answer = [&done](AdShowResult result) {
        if (done) done(result, "");
    };
    if (_request != 0) {
        engine::Log::Info("Ad request at " + place + " while another ad runs: Failed");
        answer(AdShowResult::Failed);
        return;
    }
    if (AdTiming* timing = AdTiming::Instance(); timing && !timing->CanPlay()) {
        answer(AdShowResult::ReachLimit);
        return;
    }
    InterestialAdSystemBase* system = GapIsOver() ? FirstReady() : nullptr;
    if (!system) {
        engine::Log::Info("Ad not available");
        answer(AdShowResult::Failed);
        return;
    }
    // The gap counts from the request, whatever its outcome; a forced ad must wait for the gap but
    // does not start a new one.
    if (!isForce) lastTime = GetWorld().Time().TimeSinceStart;
    // All of this is set before the adapter is called, because it may answer at once, inside its
    // ShowAd.
    doneMethod = std::move(done);
    const std::uint64_t request = _request = ++_requests;
    SetIsAdOnRunning(true);
    OnAdRunningChange.Raise(true);
    engine::Ref<InterestialAdManager> self(this);
    system->ShowAd(
        [self, request](AdShowResult result, const std::string& systemName) {
            if (self) self->_AdDone(request, result, systemName);
        },
        isForce);
}

void InterestialAdManager::_AdDone(std::uint64_t request, AdShowResult result, const std::string& systemName) {
    // After request 1 is answered _request is 0, or 2 once another runs, so a second answer
    // carrying 1 matches neither.
    if (request != _request) {
        engine::Log::Error("Ads: " + systemName + " answered an ad already over (result " +
                           std::to_string(static_cast<int>(result)) + "); dropped");
        return;
    }
    _request = 0;
    SetIsAdOnRunning(false);
    OnAdRunningChange.Raise(false);
    // Taken first: the requester may ask for the next ad.
    AdDone done = std::move(doneMethod);
    doneMethod = nullptr;
    if (done) done(result, systemName);
    OnAdCompleted.Raise(result, systemName);
    if (result == AdShowResult::Showed || result == AdShowResult::Installed)
        if (AdTiming* timing = AdTiming::Instance()) timing->AdPlayed();
}

void InterestialAdManager::SetDisabledSystems(int number) {
    GetWorld().Prefs().SetInt(DisabledKey, number);
    _SetDisabledSystems(number);
}

void InterestialAdManager::_SetDisabledSystems(int number) {
    const BitwiseFlag flags = BitwiseFlag::FromInt(number);
    for (std::size_t i = 0; i < adSystems.size(); ++i) {
        // An empty slot still uses up its bit. Mask 5 turns off adapters 0 and 2.
        if (!adSystems[i]) continue;
        const int position = static_cast<int>(i);
        adSystems[i]->systemEnabled = position >= BitwiseFlag::CAPACITY || !flags[position];
    }
}

bool InterestialAdManager::IsAdOnRunning() const { return GetWorld().Prefs().GetInt(RunningKey, 0) == 1; }

void InterestialAdManager::SetIsAdOnRunning(bool running) { GetWorld().Prefs().SetInt(RunningKey, running ? 1 : 0); }
