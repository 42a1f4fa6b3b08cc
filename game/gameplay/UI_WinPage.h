#pragma once
// The win page: the level number, the coins won the first time a level is won, the statistics block,
// and the next-level and level-menu buttons. When coins were paid, the coin pictures appear one every
// 0.07 seconds with a falling ding while the number counts down to 0 over the same time.
#include <vector>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class AnalyseSystem;

class UI_WinPage : public engine::Component {
public:
    static constexpr float CoinPartSeconds = 0.07f;
    static constexpr float DingPitchStep = 0.06f;

    engine::Ref<engine::Text> CoinText;
    engine::Ref<engine::Text> LevelNumber;
    std::vector<engine::Ref<engine::GameObject>> CoinObjs;  // the coin block, shown only when coins are paid
    engine::Ref<engine::AudioSource> WinSound;
    std::vector<engine::Ref<engine::GameObject>> CoinParts;
    engine::Ref<engine::AudioSource> DingSound;
    engine::Ref<::AnalyseSystem> AnalyseSystem;
    engine::Ref<engine::GameObject> DoubleCoinObj;  // regular levels: "twice this" badge
    engine::Ref<engine::Text> DoubleCoinText;

    // The count-down.
    bool lerp = false;
    int startLerp = 0;
    int targetLerp = 0;
    float lerpT = 0;  // seconds
    float lerpF = 0;  // eased progress
    float lerpD = 0;  // seconds
    int _coinValue = 0;

    // levelIndex is 0-based; coinValue 0 when nothing is paid; newWin: the level had not been rewarded
    // yet (its first win, even when the reward is set to 0 coins).
    void Active(int levelIndex, int coinValue, bool newWin);
    void ShowCoinParts();
    void OnClickNextLevel();
    void OnClickLevels();

protected:
    void Update() override;

private:
    engine::Routine RevealCoinParts();
};
