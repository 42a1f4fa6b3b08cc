#pragma once
// The level statistics page: a bar that fills, eased over half a second, to the level's share and a
// sentence quoting it. Hidden until the statistics button opens it.
#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

class AnalysePage : public engine::Component {
public:
    engine::Ref<engine::Slider> MySlider;
    engine::Ref<engine::Text> PercentText;
    engine::Ref<engine::Text> DescriptionText;
    // Display order, "*" where the share goes.
    std::string DescDemo;

    float TargetPecent = 0;  // percent
    float current = 0;       // percent
    bool Lerp = false;
    float f = 0;             // eased progress
    float t = 0;             // seconds since the fill began
    float d = 0.5f;          // seconds

    // percent: 0 to 100.
    void Active(float percent);
    void Deactive();
    void Refresh();

    // "0.0", as the page writes the share.
    static std::string OneDecimal(float value);

protected:
    void Update() override;
};
