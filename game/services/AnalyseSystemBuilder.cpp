/*
 * Builds the win page's statistics block and the page it opens, and connects the two. The block
 * goes into the card and the page into a separate layer; AnalyseSystem gets pointers to the
 * button, its signs, the hint and the page, and later shows or hides them. The click handlers hold
 * Refs and test them, so a press after the component is gone does nothing.
 */
#include "services/AnalyseSystemBuilder.h"

#include "services/AnalysePage.h"
#include "services/AnalyseSystem.h"
#include "ui/Widgets.h"

using Widgets::ArtPoint;

namespace {

constexpr engine::Vec2 PageCardSize{900, 600};
constexpr engine::Vec2 ButtonSize{600, 150};
// The labels are in reading order, and each passes through Widgets::Shaped before it is drawn.
constexpr const char* ButtonLabel = "چند نفر حلش کردند؟";                   // "how many solved it?"
constexpr const char* LoadingLabel = "در حال پرسیدن…";                     // "asking…"
constexpr const char* FailedLabel = "آمار این مرحله نرسید";                // "the level's figures did not come"
constexpr const char* TutorialLabel = "ببین بقیه با این مرحله چه کردند";    // "see how the others did"
constexpr const char* PageTitle = "آمار این مرحله";                        // "this level's figures"
// Not the plain share of solvers: a third of it, so the sentence names it the level's score of 33.3.
constexpr const char* DescDemo = "امتیاز همگانی این مرحله: * از 33.3";    // "the level's crowd score: * of 33.3"
constexpr const char* OkLabel = "باشه";                                     // "OK"

// A dark plate with a cream line over the button, as its waiting or failure sign.
engine::GameObject& AddSign(engine::GameObject& button, const char* name, const char* label, engine::Color plate) {
    // 24 units smaller than the button each way, 576 x 126, so a rim of 12 units of the button
    // stays visible around the sign.
    engine::Image& sign = Widgets::AddImage(button, name, nullptr, {0, 0}, ButtonSize - engine::Vec2{24, 24}, plate);
    Widgets::AddText(sign.Owner(), "Text", Widgets::Shaped(label), 44, {0, 0}, ButtonSize);
    return sign.Owner();
}

AnalysePage& BuildAnalysePage(engine::GameObject& pageLayer) {
    Widgets::Page page = Widgets::AddPage(pageLayer, "AnalysePage", "Sprites/Ui/MessageBox", PageCardSize);
    auto& analyse = page.Root.AddComponent<AnalysePage>();
    engine::GameObject& card = page.Card;
    Widgets::AddText(card, "Title", Widgets::Shaped(PageTitle), 56, ArtPoint(450, 80, PageCardSize), {800, 90}, Palette::Ink);
    engine::GameObject& bar = card.CreateChild("Bar");
    // Points on the card are given in its own 900 x 600 frame, so x 450 is the middle.
    Widgets::Place(bar, ArtPoint(450, 160, PageCardSize), {680, 48});
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.Color = Palette::Dim(0.25f);
    slider.FillColor = Palette::Green;
    // The bar only displays the share; the player cannot move it.
    slider.Interactable = false;
    analyse.MySlider = &slider;
    analyse.PercentText =
        &Widgets::AddText(card, "Percent", "", 64, ArtPoint(450, 235, PageCardSize), {400, 90}, Palette::Ink);
    analyse.DescriptionText =
        &Widgets::AddText(card, "Description", "", 40, ArtPoint(450, 315, PageCardSize), {820, 70}, Palette::Ink);
    // Shaped once here with the "*" still in it; AnalysePage::Active puts the number into a copy
    // each time the page opens.
    analyse.DescDemo = Widgets::Shaped(DescDemo);
    engine::Ref<AnalysePage> self(analyse);
    Widgets::AddButton(card, "Ok", "Sprites/Ui/Button", ArtPoint(450, 470, PageCardSize), {352, 120},
                       Widgets::Shaped(OkLabel), [self] { if (self) self->Deactive(); });
    // Hidden only after everything is built; AnalysePage::Active shows it again.
    page.Root.SetActive(false);
    return analyse;
}

} // namespace

AnalyseSystem& BuildAnalyseSystem(engine::GameObject& card, engine::GameObject& pageLayer) {
    engine::GameObject& block = Widgets::AddLayer(card, "Analyse");
    auto& analyse = block.AddComponent<AnalyseSystem>();
    engine::Ref<AnalyseSystem> self(analyse);
    // In the card's lower panel, under the coins.
    engine::Button& button = Widgets::AddButton(block, "Button", "Sprites/Ui/Button_Gold", ArtPoint(540, 1025), ButtonSize,
                                                Widgets::Shaped(ButtonLabel), [self] { if (self) self->OnClick(); });
    analyse.MyButtonObj = &button.Owner();
    // Both signs are children of the button: they cover its label and disappear when it is hidden.
    analyse.LoadingObj = &AddSign(button.Owner(), "Loading", LoadingLabel, Palette::Dim(0.7f));
    analyse.FailedObj = &AddSign(button.Owner(), "Failed", FailedLabel, Palette::WithAlpha(Palette::RedDark, 0.9f));

    engine::Image& hint = Widgets::AddImage(block, "Toturial", nullptr, ArtPoint(540, 1175), {640, 90}, Palette::Teal);
    // The arrow is added after shaping and points up at the button. The button ends at y 1100 and
    // the hint begins at 1130, so 30 units lie between them.
    Widgets::AddText(hint.Owner(), "Text", "▲  " + Widgets::Shaped(TutorialLabel), 40, {0, 0}, {620, 90});
    analyse.ToturialPage = &hint.Owner();

    analyse.Page = &BuildAnalysePage(pageLayer);
    // AnalyseSystem::Active shows the button and OnCount the hint. The block itself stays active,
    // and the signs need no hiding here, as their parent is hidden.
    button.Owner().SetActive(false);
    hint.Owner().SetActive(false);
    return analyse;
}
