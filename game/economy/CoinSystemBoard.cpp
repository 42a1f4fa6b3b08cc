/*
 * Drives the number on the coin counter. SetCoin jumps to a value, while Refresh only sets up a
 * roll that Update then advances frame by frame. Despite its name, _targetCoin is the number on
 * screen; the roll's destination is targetLerp.
 */
#include "economy/CoinSystemBoard.h"

#include <algorithm>
#include <cmath>

#include "economy/UI_DiffrentCoin.h"
#include "engine/World.h"
#include "util/MathHelper.h"

void CoinSystemBoard::Start() {
    if (AddCoinObject) AddCoinObject->SetActive(false);
    if (UseCoinObject) UseCoinObject->SetActive(false);
}

void CoinSystemBoard::SetCoin(int coin) {
    _targetCoin = coin;
    _RefreshCoinText();
}

void CoinSystemBoard::Refresh(int diffrence, int targetCoin) {
    if (targetCoin == _targetCoin) return;
    for (const auto& popup : DCoins) {
        if (popup && !popup->Owner().ActiveSelf()) {
            popup->Active(diffrence);
            break;
        }
    }
    if (CoinIconAnimator) CoinIconAnimator->SetTrigger("Move");
    // A change in mid-roll starts from the number now on screen: at 250 on the way to 300, a new
    // target of 320 rolls from 250 over a full 0.7 s.
    startLerp = _targetCoin;
    targetLerp = targetCoin;
    t = 0;
    lerp = true;
}

void CoinSystemBoard::Update() {
    if (!lerp) return;
    t += GetWorld().Time().DeltaTime;
    f = MathHelper::GetEaseFlow(t / RollSeconds, VeskEaseMode::CubicInOut);
    if (f >= 1) {
        // The end takes the integer itself, since a float cannot hold every large balance exactly.
        _targetCoin = targetLerp;
        lerp = false;
    } else {
        const float value = static_cast<float>(startLerp) +
                            static_cast<float>(targetLerp - startLerp) * std::clamp(f, 0.0f, 1.0f);
        // The default rounding mode sends halves to the even neighbour.
        _targetCoin = static_cast<int>(std::nearbyint(value));
    }
    _RefreshCoinText();
}

void CoinSystemBoard::_RefreshCoinText() {
    if (CoinText) CoinText->SetText(MathHelper::GetStringWithComma(_targetCoin));
}

void CoinSystemBoard::_RefreshEnd() {
    if (AddCoinObject) AddCoinObject->SetActive(false);
    if (UseCoinObject) UseCoinObject->SetActive(false);
    isDuring = false;
    _RefreshCoinText();
}
