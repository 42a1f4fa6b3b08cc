#pragma once
// What every ad network adapter offers the ad manager. An adapter is a component the manager holds in
// its list; the game ships one of its own (HouseVideoAdSystem), and an outside network would be added
// here as another.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Object.h"

enum class AdShowResult : std::int32_t { Failed, CancelledByUser, Showed, Installed, ReachLimit };

// The outcome of one ad and the name of the adapter that showed it.
using AdDone = std::function<void(AdShowResult, const std::string&)>;

class InterestialAdSystemBase : public engine::Component {
public:
    std::string systemName;
    bool ManualEnabled = true;  // the author's switch
    bool systemEnabled = true;  // the disable mask's switch
    bool IsEnabled() const { return ManualEnabled && systemEnabled; }

    virtual bool IsAdAvailable() const = 0;
    virtual bool IsRewardAdAvailable() const = 0;
    // Calls done exactly once, on the main thread, at once or later. isForce marks an ad the game puts
    // on the player, not one the player asked for.
    virtual void ShowAd(AdDone done, bool isForce) = 0;
};
