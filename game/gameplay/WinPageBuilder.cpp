/*
 * Assembles the win page under the canvas and wires it to its UI_WinPage component. The component
 * goes on the page root before the other parts are made, so each part it has to change later can
 * be stored in it as soon as it exists. Texts created with an empty string get no content here.
 * The two buttons reach the component through a captured Ref instead of the local reference.
 */
#include "gameplay/WinPageBuilder.h"

#include <string>

#include "gameplay/UI_WinPage.h"
#include "services/AnalyseSystem.h"
#include "services/AnalyseSystemBuilder.h"
#include "ui/Widgets.h"

using Widgets::ArtPoint;

namespace {

// Fixes both the length of CoinParts and the width of the row: pictures stand at x 210, 290 and so
// on up to 610. A seventh would land at 690, on top of CoinText at 700.
constexpr int CoinPictureCount = 6;
constexpr const char* Title = "آفرین!";           // "well done!"
constexpr const char* LevelLabel = "مرحله";       // "level"
constexpr const char* NextLabel = "مرحله‌ی بعد";  // "next level"
constexpr const char* LevelsLabel = "مرحله‌ها";   // "levels"

} // namespace

UI_WinPage& BuildWinPage(engine::GameObject& canvas) {
    Widgets::Page page = Widgets::AddPage(canvas, "WinPage", "Sprites/Ui/WinPage");
    auto& win = page.Root.AddComponent<UI_WinPage>();
    Widgets::AddAnimator(page.Root, "Animations/WinPage");
    win.WinSound = &Widgets::AddSound(page.Root, "Audio/Sfx/CorrectWord", engine::AudioGroup::Effects);
    engine::GameObject& ding = page.Root.CreateChild("Ding");
    win.DingSound = &Widgets::AddSound(ding, "Audio/Sfx/Ding", engine::AudioGroup::Effects);

    engine::GameObject& card = page.Card;
    Widgets::AddText(card, "Title", Widgets::Shaped(Title), 96, ArtPoint(540, 270), {800, 140});
    // The word from x 500 rightwards and the number ending at x 480, left of it as it follows it in
    // display order: a gap between them whatever the number's width.
    Widgets::AddText(card, "LevelLabel", Widgets::Shaped(LevelLabel), 60, ArtPoint(620, 545), {240, 80}, Palette::Ink)
        .Alignment = engine::Alignment::MiddleLeft;
    win.LevelNumber = &Widgets::AddText(card, "LevelNumber", "", 64, ArtPoint(400, 545), {160, 80}, Palette::Ink);
    win.LevelNumber->Alignment = engine::Alignment::MiddleRight;

    // Common parent of the coin pictures and the total. CoinObjs receives this one object, while
    // CoinParts receives the pictures one by one, in left-to-right order.
    engine::GameObject& block = Widgets::AddLayer(card, "CoinBlock");
    win.CoinObjs.push_back(&block);
    for (int i = 0; i < CoinPictureCount; ++i) {
        const std::string name = "Coin" + std::to_string(i);
        engine::Image& coin =
            Widgets::AddImage(block, name.c_str(), "Sprites/Ui/Coin", ArtPoint(210 + 80.0f * i, 740), {80, 80});
        // Pops in as the reveal activates it.
        Widgets::AddAnimator(coin.Owner(), "Animations/CoinPop");
        win.CoinParts.push_back(&coin.Owner());
    }
    win.CoinText = &Widgets::AddText(block, "CoinText", "", 72, ArtPoint(700, 740), {140, 100}, Palette::Ink);

    engine::Image& badge =
        Widgets::AddImage(card, "DoubleCoin", "Sprites/Ui/DoubleCoinBadge", ArtPoint(880, 640), {220, 220});
    win.DoubleCoinObj = &badge.Owner();
    // A child of the badge, so its offset is relative to the badge and not a point on the card
    // art.
    win.DoubleCoinText = &Widgets::AddText(badge.Owner(), "Text", "", 40, {0, -70}, {120, 50}, Palette::Ink);

    win.AnalyseSystem = &BuildAnalyseSystem(card, page.Root);

    // Captured by value in both click handlers, which stay with the buttons after this function
    // returns; each tests it before calling.
    engine::Ref<UI_WinPage> self(win);
    Widgets::AddButton(card, "Next", "Sprites/Ui/Button", ArtPoint(540, 1370), {440, 150}, Widgets::Shaped(NextLabel),
                       [self] { if (self) self->OnClickNextLevel(); });
    // Centred 160 below Next; with both 150 high, that leaves a gap of 10.
    Widgets::AddButton(card, "Levels", "Sprites/Ui/Button_Gold", ArtPoint(540, 1530), {440, 150},
                       Widgets::Shaped(LevelsLabel), [self] { if (self) self->OnClickLevels(); });
    return win;
}
