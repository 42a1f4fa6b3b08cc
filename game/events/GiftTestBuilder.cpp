/*
 * Builds the development test strip and wires it to a Test component. Its three buttons call that
 * component's methods, which act on the gift window passed in. Test::Start uses the window and
 * badge set here, so both must be in place before it runs.
 */
#include "events/GiftTestBuilder.h"

#ifdef OTAGH_DEVELOPMENT
#include "events/Eidi.h"
#include "events/Test.h"
#include "ui/Widgets.h"

using engine::GameObject;
using Widgets::ArtPoint;

namespace {

constexpr engine::Vec2 StripSize{1080, 84};
constexpr engine::Vec2 ButtonSize{190, 64};

} // namespace

Zembrot::Test& BuildGiftTest(GameObject& parent, Zembrot::Eidi& window) {
    GameObject& strip = parent.CreateChild("GiftTest");
    // The centre lies half the strip's height above 1920, at y 1878, so the strip spans 1836 to
    // 1920.
    Widgets::Place(strip, ArtPoint(540, 1920 - StripSize.Y / 2), StripSize);
    // Takes the presses on the strip, so a missed button does not start the game.
    Widgets::Paint(strip, nullptr, Palette::Dim(0.75f));
    auto& test = strip.AddComponent<Zembrot::Test>();
    test.window = &window;
    // The button callbacks go through this Ref and test it at each press, as they must not use the
    // component once it is gone.
    engine::Ref<Zembrot::Test> self(test);
    const auto at = [](float x) { return ArtPoint(x, StripSize.Y / 2, StripSize); };
    Widgets::AddButton(strip, "Open", "Sprites/Ui/Button", at(120), ButtonSize, "Gifts",
                       [self] { if (self) self->OpenWindow(); });
    Widgets::AddButton(strip, "Reset", "Sprites/Ui/Button_Red", at(320), ButtonSize, "Reset",
                       [self] { if (self) self->ResetProgress(); });
    Widgets::AddButton(strip, "NextDay", "Sprites/Ui/Button_Gold", at(520), ButtonSize, "+1 day",
                       [self] { if (self) self->SimulateNextDay(); });
    engine::Image& badge = Widgets::AddImage(strip, "Badge", "Sprites/Ui/NewBadge", at(640), {44, 44});
    badge.Owner().SetActive(false);
    test.badge = &badge.Owner();
    // Written to match Test's dayFormat at zero, because the text is not filled until the first
    // SimulateNextDay.
    test.dayText = &Widgets::AddText(strip, "Days", "+0 days", 30, at(740), {140, 60}, Palette::BackdropText);
    test.collectText = &Widgets::AddText(strip, "Collected", "", 30, at(940), {260, 60}, Palette::BackdropText);
    return test;
}
#endif
