/*
 * Filters the events of the neighbouring UiObject down to the most recently pressed touch. The
 * handlers made in Start compare indices, and Send applies the gameplay gate before anything
 * reaches OnTocuhResult.
 */
#include "input/TouchPad.h"

#include "engine/Log.h"
#include "gameplay/GamePlayManager.h"
#include "input/UiObject.h"

void TouchPad::Start() {
    ui = Owner().GetComponent<UiObject>();
    if (!ui) {
        engine::Log::Error("TouchPad on " + Owner().Path() + " has no UiObject beside it; it reports nothing");
        return;
    }
    _downId = ui->OnTouchOrMouseDownEvent.Add([this](engine::Vec3 pos, int index) {
        // Recorded even when Send then drops the Start result, so if the gate opens during the
        // touch, listeners can receive Hold or Cancel without a Start.
        _index = index;
        Send(index, TouchState::Start, pos);
    });
    _holdId = ui->OnTouchingOrHoldEvent.Add([this](engine::Vec3 pos, int index) {
        if (index == _index) Send(index, TouchState::Hold, pos);
    });
    auto ended = [this](engine::Vec3 pos, int index) {
        // If touch 1 pressed after touch 0, the release of 0 is ignored here.
        if (index == _index) Send(index, TouchState::Cancel, pos);
    };
    _upId = ui->OnDetouchOrMouseUpEvent.Add(ended);
    _cancelId = ui->OnCancelEvent.Add(ended);
}

void TouchPad::OnDestroy() {
    // The UiObject may outlive the pad when only the pad is destroyed.
    if (!ui) return;
    ui->OnTouchOrMouseDownEvent.Remove(_downId);
    ui->OnTouchingOrHoldEvent.Remove(_holdId);
    ui->OnDetouchOrMouseUpEvent.Remove(_upId);
    ui->OnCancelEvent.Remove(_cancelId);
}

void TouchPad::Send(int index, TouchState state, engine::Vec3 pos) {
    const GamePlayManager* manager = GamePlayManager::Instance();
    // Checked for each result: a Cancel dropped during a freeze is not sent later.
    if (!manager || manager->GameIsFreeze) return;
    if (!InGameManualDisable && !manager->CanTouchInGame()) return;
    OnTocuhResult.Raise(index, state, pos);
}
