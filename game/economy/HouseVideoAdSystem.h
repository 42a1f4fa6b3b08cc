#pragma once
// The game's own ad: the house film, full screen on the core canvas, with a close button. It reports
// Showed when the film has run its length, CancelledByUser when the player closes it or when this
// object is disabled or destroyed mid-film, and Failed when the clip does not load. A forced ad is
// shown the same way: the house film can always be closed.
#include <string>

#include "economy/InterestialAdSystemBase.h"
#include "engine/Audio.h"
#include "engine/Video.h"

class HouseVideoAdSystem : public InterestialAdSystemBase {
public:
    std::string Clip = "Videos/HouseAd";  // resource path
    engine::Ref<engine::GameObject> Screen;  // shown only while the film runs; takes every press
    engine::Ref<engine::VideoPlayer> Player;
    engine::Ref<engine::AudioSource> Sound;

    // The film is there and none of ours is running.
    bool IsAdAvailable() const override;
    bool IsRewardAdAvailable() const override { return IsAdAvailable(); }
    void ShowAd(AdDone done, bool isForce) override;
    void OnClickClose();
    bool IsShowing() const { return static_cast<bool>(_done); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Finish(AdShowResult result);

    AdDone _done;  // set while a film runs
};
