#pragma once
// Video ads through the adapters in adSystems: the first enabled one that has an ad ready shows it,
// and the requester hears the outcome once. The day's count (AdTiming) caps what is shown, and with
// TimingAd a request the player made holds the next one back for TimeToShow seconds of game time.
//
// One request at a time: while an adapter shows an ad, another request is answered Failed at once
// and no adapter is asked; a second answer from an adapter for the same ad is logged and dropped.
// The store keeps the disable mask ("adsdisbled", bit i turns adapter i off; adapters from the 31st
// on are never off, the mask has no bit for them) and "IAOR", 1 while an ad runs; a new process
// writes it 0, as no ad can be running in it yet.
#include <cstdint>
#include <string>
#include <vector>

#include "economy/InterestialAdSystemBase.h"
#include "engine/Event.h"
#include "engine/Object.h"

class InterestialAdManager : public engine::Component {
public:
    static constexpr const char* DisabledKey = "adsdisbled";
    static constexpr const char* RunningKey = "IAOR";

    // The first manager that woke.
    static InterestialAdManager* Instance() { return _instance.Get(); }

    std::vector<engine::Ref<InterestialAdSystemBase>> adSystems;  // asked in this order
    bool TimingAd = false;
    int TimeToShow = 300;  // seconds
    // After every outcome an adapter reported, and after the requester heard it.
    engine::Event<AdShowResult, const std::string&> OnAdCompleted;
    // True when an adapter is asked to show an ad, false when it has answered: every ad covers the
    // screen while it runs.
    engine::Event<bool> OnAdRunningChange;

    bool IsAdAvailable() const;
    bool IsRewardAdAvailable() const;
    // place names the requester ("freeCoin"); doneMethod may be empty.
    void ShowAd(AdDone doneMethod, const std::string& place, bool isForce);

    // Stores the mask and applies it; _SetDisabledSystems only applies it.
    void SetDisabledSystems(int number);
    void _SetDisabledSystems(int number);

    bool IsAdOnRunning() const;
    bool IsRequestRunning() const { return _request != 0; }

protected:
    void Awake() override;

private:
    bool GapIsOver() const;
    InterestialAdSystemBase* FirstReady() const;
    void SetIsAdOnRunning(bool running);
    // The adapter's answer for request; a stale one is dropped.
    void _AdDone(std::uint64_t request, AdShowResult result, const std::string& systemName);

    AdDone doneMethod;
    double lastTime = 0;          // game time of the last ad the player asked for
    std::uint64_t _request = 0;   // the request an adapter is showing; 0 for none
    std::uint64_t _requests = 0;  // requests made so far, to tell them apart
    static inline engine::Ref<InterestialAdManager> _instance;
};
