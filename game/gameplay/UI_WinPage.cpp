/*
 * Fills and shows the win page, then runs the coin count-down. Active stores the amount and hides
 * the pictures; ShowCoinParts then starts a coroutine that reveals them and an interpolation that
 * Update advances each frame. The two run separately and match in length because both are timed
 * from the number of pictures and CoinPartSeconds.
 */
#include "gameplay/UI_WinPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/MainManager.h"
#include "services/AnalyseSystem.h"
#include "util/MathHelper.h"

namespace {

// Without a MainManager the level counts as a regular one, so the badge shows with the number 0.
bool IsEydLevel() {
    const MainManager* main = MainManager::Instance();
    return main && main->isEydLevel;
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

} // namespace

void UI_WinPage::Active(int levelIndex, int coinValue, bool newWin) {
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
    if (!IsEydLevel() && AnalyseSystem) AnalyseSystem->Active(levelIndex, newWin);
    Owner().SetActive(true);
    if (WinSound) WinSound->Play();
}

void UI_WinPage::ShowCoinParts() {
    // Starts from the amount Active stored, so Active has to run first.
    startLerp = _coinValue;
    targetLerp = 0;
    lerpT = 0;
    // Ten pictures, for example, give 0.7 seconds.
    lerpD = static_cast<float>(CoinParts.size()) * CoinPartSeconds;
    lerp = true;
    StartRoutine(RevealCoinParts());
}

engine::Routine UI_WinPage::RevealCoinParts() {
    // The loop stays suspended inside CoinParts between pictures, so the vector must not be
    // resized until the routine ends.
    for (const auto& part : CoinParts) {
        if (part) part->SetActive(true);
        // The step comes off before the sound plays: from a pitch of 1, the first ding is at 0.94
        // and the third at 0.82.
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
    // Ends on the exact target instead of a rounded value, and clearing lerp stops further text
    // updates.
    if (lerpF >= 1) {
        _coinValue = targetLerp;
        lerp = false;
    } else {
        // From 50 coins, an eased progress of 0.25 gives 37.5, which nearbyint rounds to the even
        // 38 in the default rounding mode.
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
