/*
 * Fills the statistics bar and its percent text over time. Active writes the sentence and restarts
 * the fill, Update advances it each frame, and Refresh shows the current value.
 */
#include "services/AnalysePage.h"

#include <algorithm>
#include <cstdio>

#include "engine/World.h"
#include "util/MathHelper.h"

void AnalysePage::Active(float percent) {
    Owner().SetActive(true);
    current = 0;
    TargetPecent = percent;
    t = 0;
    d = 0.5f;
    Lerp = true;
    std::string sentence = DescDemo;
    const std::string share = OneDecimal(percent);
    // The search resumes after the inserted share: with 12.5, "* of 33.3" becomes "12.5 of 33.3".
    for (std::size_t at = sentence.find('*'); at != std::string::npos; at = sentence.find('*', at + share.size()))
        sentence.replace(at, 1, share);
    if (DescriptionText) DescriptionText->SetText(sentence);
    Refresh();
}

void AnalysePage::Deactive() { Owner().SetActive(false); }

void AnalysePage::Update() {
    if (!Lerp) return;
    t += GetWorld().Time().DeltaTime;
    f = MathHelper::GetEaseFlow(t / d, VeskEaseMode::CubicInOut);
    if (f >= 1) {
        // The last step sets the exact target, whatever the frame times were.
        Lerp = false;
        current = TargetPecent;
    } else {
        current = std::clamp(f, 0.0f, 1.0f) * TargetPecent;
    }
    Refresh();
}

void AnalysePage::Refresh() {
    // The slider is given a fraction: 25 percent becomes 0.25.
    if (MySlider) MySlider->SetValue(current / 100);
    if (PercentText) PercentText->SetText("% " + OneDecimal(current));
}

std::string AnalysePage::OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}
