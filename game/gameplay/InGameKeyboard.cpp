/*
 * Opens the answer keyboard through the gameplay manager when the touch pad reports Cancel while
 * the object is active and the game is not frozen.
 */
#include "gameplay/InGameKeyboard.h"

#include "engine/Log.h"
#include "gameplay/GamePlayManager.h"

void InGameKeyboard::Start() {
    if (!MyTouchPad) MyTouchPad = Owner().GetComponent<TouchPad>();
    if (!MyTouchPad) {
        engine::Log::Error("InGameKeyboard on " + Owner().Path() + " has no touch pad; it cannot open the answer keyboard");
        return;
    }
    // The callback holds this, so OnDestroy has to remove it by the id kept here.
    _touchId = MyTouchPad->OnTocuhResult.Add([this](int, TouchPad::TouchState state, engine::Vec3) { OnTouch(state); });
}

void InGameKeyboard::OnDestroy() {
    if (MyTouchPad) MyTouchPad->OnTocuhResult.Remove(_touchId);
}

void InGameKeyboard::OnTouch(TouchPad::TouchState state) {
    GamePlayManager* manager = GamePlayManager::Instance();
    if (state == TouchPad::TouchState::Cancel && IsActive && manager && !manager->GameIsFreeze) manager->ActiveUIKeyboard();
}
