#pragma once
// Video advertisements through ad network adapters, with a daily limit.
// An empty shell until the ad manager is built: no ad is ever available and every request ends at
// once with Failed.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Object.h"

enum class AdShowResult : std::int32_t { Failed, CancelledByUser, Showed, Installed, ReachLimit };

class InterestialAdManager : public engine::Component {
public:
    static InterestialAdManager* Instance() { return _refrence.Get(); }

    bool IsAdAvailable() const { return false; }
    bool IsRewardAdAvailable() const { return false; }
    // doneMethod(result, place) comes back once the request is over.
    void ShowAd(const std::function<void(AdShowResult, const std::string&)>& doneMethod, const std::string& place,
                bool isForce) {
        (void)isForce;
        if (doneMethod) doneMethod(AdShowResult::Failed, place);
    }

protected:
    void Awake() override { _refrence = this; }

private:
    static inline engine::Ref<InterestialAdManager> _refrence;
};
