#pragma once
// The on-screen coin counter: rolls from the number on screen to a new balance in 0.7 seconds,
// starting and ending slowly, and pops the signed difference on a free popup label.
#include <vector>

#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class UI_DiffrentCoin;

class CoinSystemBoard : public engine::Component {
public:
    static constexpr float RollSeconds = 0.7f;

    engine::Ref<engine::Animator> CoinIconAnimator;  // trigger "Move"
    // An older pair of add and use labels; the board only hides their objects.
    engine::Ref<engine::Text> AddCoinText;
    engine::Ref<engine::GameObject> AddCoinObject;
    engine::Ref<engine::Text> UseCoinText;
    engine::Ref<engine::GameObject> UseCoinObject;
    engine::Ref<engine::Text> CoinText;
    std::vector<engine::Ref<UI_DiffrentCoin>> DCoins;

    // Runtime state of the roll.
    bool isDuring = false;
    int _targetCoin = 0;  // the count on screen
    bool lerp = false;
    int startLerp = 0;
    int targetLerp = 0;
    float t = 0;          // seconds since the roll began
    float f = 0;          // the last eased progress

    // Shows a count at once, without a roll.
    void SetCoin(int coin);
    // Rolls to targetCoin from the number on screen and pops diffrence; nothing when already there.
    void Refresh(int diffrence, int targetCoin);
    void _RefreshCoinText();
    void _RefreshEnd();

protected:
    void Start() override;
    void Update() override;
};
