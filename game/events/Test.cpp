/*
 * Drives the gift window from the test strip: Start sets the badge and listens for collected
 * gifts, and the press handlers call into the window or do nothing without one.
 */
#include "events/Test.h"

#ifdef OTAGH_DEVELOPMENT
#include "engine/Log.h"
#include "events/Eidi.h"
#include "ui/Widgets.h"

namespace Zembrot {

void Test::Start() {
    if (!window) return;
    if (badge) badge->SetActive(window->GiftIsAvailable());
    engine::Ref<Test> self(this);
    window->OnCollect.Add([self](std::int32_t index, const std::string& name, std::int32_t) {
        engine::Log::Info("Collect reward index " + std::to_string(index) + " " + name);
        // The fixed words are already written in shaped, visual order, so only the name goes
        // through Shaped.
        if (self && self->collectText) self->collectText->SetText("ﺪﺷ ﺖﻓﺎﯾﺭﺩ " + Widgets::Shaped(name));
    });
}

void Test::OpenWindow() {
    if (window) window->Activate();
}

void Test::ResetProgress() {
    if (!window) return;
    window->resetprogressfortest();
    engine::Log::Info("system reset");
}

void Test::SimulateNextDay() {
    if (!window) return;
    // Raised before the text is set, so the first press shows "+1 days".
    ++window->simulateNextDays;
    if (dayText) dayText->SetText(Eidi::FormatSerie(dayFormat, std::to_string(window->simulateNextDays)));
}

} // namespace Zembrot
#endif
