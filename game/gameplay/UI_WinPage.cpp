#include "gameplay/UI_WinPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/MainManager.h"
#include "menus/PageWidgets.h"
#include "scenes/SceneWidgets.h"
#include "services/AnalyseSystem.h"
#include "util/MathHelper.h"

namespace {

bool IsEydLevel() {
    const MainManager* main = MainManager::Instance();
    return main && main->isEydLevel;
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

} // namespace

void UI_WinPage::Active(int levelIndex, int coinValue) {
    const MainManager* main = MainManager::Instance();
    if (DoubleCoinObj) DoubleCoinObj->SetActive(!IsEydLevel());
    if (!IsEydLevel() && DoubleCoinText) DoubleCoinText->SetText(std::to_string(main ? main->WinCoinValue : 0));
    _coinValue = coinValue;
    SetAllActive(CoinParts, false);
    if (LevelNumber) LevelNumber->SetText(std::to_string(levelIndex + 1));
    if (coinValue <= 0) {
        SetAllActive(CoinObjs, false);
    } else {
        SetAllActive(CoinObjs, true);
        if (CoinText) CoinText->SetText(std::to_string(coinValue));
    }
    if (!IsEydLevel() && AnalyseSystem) AnalyseSystem->Active(levelIndex, coinValue > 0);
    Owner().SetActive(true);
    if (WinSound) WinSound->Play();
}

void UI_WinPage::ShowCoinParts() {
    startLerp = _coinValue;
    targetLerp = 0;
    lerpT = 0;
    lerpD = static_cast<float>(CoinParts.size()) * CoinPartSeconds;
    lerp = true;
    StartRoutine(RevealCoinParts());
}

engine::Routine UI_WinPage::RevealCoinParts() {
    for (const auto& part : CoinParts) {
        if (part) part->SetActive(true);
        if (DingSound) {
            // Not reset here: the page is made anew with every gameplay scene.
            DingSound->Pitch -= DingPitchStep;
            DingSound->Play();
        }
        co_await engine::WaitSeconds{CoinPartSeconds};
    }
}

void UI_WinPage::Update() {
    if (!lerp) return;
    lerpT += GetWorld().Time().DeltaTime;
    // No pictures: the count-down ends at once instead of dividing by zero.
    const float p = lerpD > 0 ? lerpT / lerpD : 1.0f;
    lerpF = MathHelper::GetEaseFlow(p, VeskEaseMode::CubicInOut);
    if (lerpF >= 1) {
        _coinValue = targetLerp;
        lerp = false;
    } else {
        const float value = static_cast<float>(startLerp) +
                            static_cast<float>(targetLerp - startLerp) * std::clamp(lerpF, 0.0f, 1.0f);
        _coinValue = static_cast<int>(std::nearbyint(value));
    }
    if (CoinText) CoinText->SetText(std::to_string(_coinValue));
}

void UI_WinPage::OnClickNextLevel() {
    if (MainManager* main = MainManager::Instance()) main->GoNextLevel();
}

void UI_WinPage::OnClickLevels() {
    if (MainManager* main = MainManager::Instance()) main->GoLevelMenu();
}

// ---- The page, built in code

namespace {

constexpr int CoinPictureCount = 6;
constexpr const char* Title = "!ﻦﯾﺮﻓﺁ";            // "well done!"
constexpr const char* LevelLabel = "ﻪﻠﺣﺮﻣ";          // "level"
constexpr const char* NextLabel = "ﺪﻌﺑ ﯼ‌ﻪﻠﺣﺮﻣ";     // "next level"
constexpr const char* LevelsLabel = "ﺎﻫ‌ﻪﻠﺣﺮﻣ";       // "levels"

} // namespace

UI_WinPage& BuildWinPage(engine::GameObject& canvas) {
    using PageWidgets::Ink;
    using SceneWidgets::PagePoint;
    PageWidgets::Page page = PageWidgets::AddPage(canvas, "WinPage", "Sprites/Ui/WinPage");
    auto& win = page.Root.AddComponent<UI_WinPage>();
    page.Root.AddComponent<engine::Animator>().SetController(PageWidgets::LoadController(page.Root, "Animations/WinPage"));
    win.WinSound = &PageWidgets::AddSound(page.Root, "Audio/Sfx/CorrectWord", engine::AudioGroup::Effects);
    engine::GameObject& ding = page.Root.CreateChild("Ding");
    win.DingSound = &PageWidgets::AddSound(ding, "Audio/Sfx/Ding", engine::AudioGroup::Effects);

    engine::GameObject& card = page.Card;
    PageWidgets::AddLabel(card, "Title", Title, 96, PagePoint(540, 270), {800, 140});
    PageWidgets::AddLabel(card, "LevelLabel", LevelLabel, 60, PagePoint(610, 545), {240, 80}, Ink);
    // Left of the word, as the number follows it in display order.
    win.LevelNumber = &PageWidgets::AddLabel(card, "LevelNumber", "", 64, PagePoint(495, 545), {160, 80}, Ink);

    engine::GameObject& block = card.CreateChild("CoinBlock");
    block.AddComponent<engine::RectTransform>().Stretch();
    win.CoinObjs.push_back(&block);
    for (int i = 0; i < CoinPictureCount; ++i) {
        const std::string name = "Coin" + std::to_string(i);
        engine::Image& coin =
            PageWidgets::AddImage(block, name.c_str(), "Sprites/Ui/Coin", PagePoint(210 + 80.0f * i, 740), {80, 80});
        // Pops in as the reveal activates it.
        coin.Owner().AddComponent<engine::Animator>().SetController(PageWidgets::LoadController(coin.Owner(), "Animations/CoinPop"));
        win.CoinParts.push_back(&coin.Owner());
    }
    win.CoinText = &PageWidgets::AddLabel(block, "CoinText", "", 72, PagePoint(700, 740), {140, 100}, Ink);

    engine::Image& badge = PageWidgets::AddImage(card, "DoubleCoin", "Sprites/Ui/DoubleCoinBadge", PagePoint(880, 640),
                                                 {220, 220});
    win.DoubleCoinObj = &badge.Owner();
    win.DoubleCoinText = &PageWidgets::AddLabel(badge.Owner(), "Text", "", 40, {0, -70}, {120, 50}, Ink);

    engine::Ref<UI_WinPage> self(win);
    PageWidgets::AddButton(card, "Next", "Sprites/Ui/Button", PagePoint(540, 1370), {440, 150}, NextLabel,
                           [self] { if (self) self->OnClickNextLevel(); });
    PageWidgets::AddButton(card, "Levels", "Sprites/Ui/Button_Gold", PagePoint(540, 1530), {440, 150}, LevelsLabel,
                           [self] { if (self) self->OnClickLevels(); });
    return win;
}
