#pragma once
// The win page's statistics block: the button that opens the statistics page, with its waiting and
// failure indicators and a one-time tutorial hint. A win is reported through the backend helper; the
// button opens the page once the level's solver count has come.
//
// The share shown is a third of the solvers' share, and never below 1 (the page's sentence calls it
// the level's score, not the share). Without a known player count the failure sign shows instead.
#include "engine/Object.h"

class AnalysePage;

class AnalyseSystem : public engine::Component {
public:
    engine::Ref<engine::GameObject> MyButtonObj;  // carries the Button
    engine::Ref<engine::GameObject> LoadingObj;
    engine::Ref<engine::GameObject> FailedObj;
    engine::Ref<engine::GameObject> ToturialPage;  // may be absent
    engine::Ref<AnalysePage> Page;
    float Percent = 0;

    // A regular level's win; newWin: the level had not been rewarded yet, so its solve is counted.
    void Active(int levelIndex, bool newWin);
    void Deactive();
    void Failed();
    void OnClick();
    void ActiveToturial();
    void DeactiveDToturialPage();

    // The share to show for count solvers of players: percent of solvers, capped at 100, divided by 3,
    // at least 1. players must be above 0.
    static float ShareFor(int count, int players);

protected:
    void Start() override;

private:
    void OnCount(int levelIndex, int count);
    void SetButtonReady(bool ready);

    bool _activated = false;
    bool _ready = false;
};
