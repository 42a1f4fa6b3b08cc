/*
 * Reports a win to the backend and turns the solver count it returns into the share shown on the
 * statistics page. Active shows the waiting sign and sends the report; the answer arrives in
 * OnCount, which readies the button, or in Failed, which shows the failure sign. When the backend
 * is absent or offline, the whole block is hidden instead.
 */
#include "services/AnalyseSystem.h"

#include <algorithm>

#include "core/MainManager.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "services/AnalysePage.h"
#include "services/BackendHelper.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void AnalyseSystem::Start() {
    // A win that came before the block's first frame has set its state already.
    if (_activated) return;
    Owner().SetActive(true);
    SetShown(MyButtonObj, false);
    SetShown(LoadingObj, false);
    SetShown(FailedObj, false);
}

void AnalyseSystem::Active(int levelIndex, bool newWin) {
    _activated = true;
    Owner().SetActive(true);
    SetShown(MyButtonObj, true);
    SetShown(LoadingObj, true);
    SetShown(FailedObj, false);
    SetButtonReady(false);
    BackendHelper* backend = BackendHelper::Instance();
    if (!backend || !backend->IsOnline()) {
        Deactive();
        return;
    }
    // The answer may come after this component is gone, so the callbacks hold a Ref and test it
    // before use.
    engine::Ref<AnalyseSystem> self(this);
    backend->FinishLevel(levelIndex, newWin,
        [self, levelIndex](int count) { if (self) self->OnCount(levelIndex, count); },
        [self] { if (self) self->Failed(); });
}

void AnalyseSystem::OnCount(int levelIndex, int count) {
    MainManager* main = MainManager::Instance();
    // levelIndex counts from 0, so the hint can first appear at index 4, the fifth level. The main
    // manager keeps the flag that stops it from showing again.
    if (levelIndex <= 3 || !main || main->PlayersLevelInfoToturailed()) {
        DeactiveDToturialPage();
    } else {
        ActiveToturial();
        main->SetPlayersLevelInfoToturailed(true);
    }
    BackendHelper* backend = BackendHelper::Instance();
    int players = backend ? backend->GamesPlayerCount : 0;
    // Also keeps ShareFor from dividing by zero.
    if (players <= 0) {
        engine::Log::Warning("Statistics: the player count is not known, so no share can be shown");
        Failed();
        return;
    }
    engine::Log::Info("Statistics: level " + std::to_string(levelIndex + 1) + " solved by " + std::to_string(count) + " of " +
                      std::to_string(players) + " players");
    Percent = ShareFor(count, players);
    SetShown(LoadingObj, false);
    SetButtonReady(true);
}

float AnalyseSystem::ShareFor(int count, int players) {
    float share = static_cast<float>(count) / static_cast<float>(players) * 100.0f;
    // 50 of 200 solvers is 25 percent, shown as 8.3. 1 of 200 gives 0.17, raised to 1, and 300 of
    // 200 is capped at 100, shown as 33.3.
    return std::max(std::min(share, 100.0f) / 3.0f, 1.0f);
}

void AnalyseSystem::Deactive() {
    DeactiveDToturialPage();
    Owner().SetActive(false);
}

void AnalyseSystem::Failed() {
    DeactiveDToturialPage();
    SetShown(LoadingObj, false);
    SetShown(FailedObj, true);
    SetButtonReady(false);
}

void AnalyseSystem::OnClick() {
    if (!_ready) return;
    DeactiveDToturialPage();
    if (Page) Page->Active(Percent);
}

void AnalyseSystem::ActiveToturial() { SetShown(ToturialPage, true); }

void AnalyseSystem::DeactiveDToturialPage() { SetShown(ToturialPage, false); }

// Until the count has come the button opens nothing: a press would show an empty page.
void AnalyseSystem::SetButtonReady(bool ready) {
    // Stored before the button is looked up, so OnClick obeys it even when there is no button
    // object.
    _ready = ready;
    if (!MyButtonObj) return;
    if (auto* button = MyButtonObj->GetComponent<engine::Button>()) button->Interactable = ready;
}
