/*
 * Keeps the pause state and reports its changes through OnPauseChange. Pausing takes effect at
 * once, while resuming only starts an animation, whose end message clears the state through the
 * handler added in Awake.
 */
#include "menus/PauseSystem.h"

#include "core/MainManager.h"
#include "gameplay/GamePlayManager.h"

void PauseSystem::Awake() {
    AddMessageHandler("EndResumeAnimation", [this] { EndResumeAnimation(); });
}

void PauseSystem::OnClickPauseButton() {
    const GamePlayManager* manager = GamePlayManager::Instance();
    if (manager && manager->GameIsFreeze) return;
    if (PauseAnimator) PauseAnimator->SetBool("Pause", true);
    isPause = true;
    OnPauseChange.Raise(true);
}

void PauseSystem::OnClickResume() {
    if (PauseAnimator) {
        PauseAnimator->SetBool("Pause", false);
    } else {
        // With no animator no end message would come, so the resume finishes here.
        EndResumeAnimation();
    }
}

void PauseSystem::EndResumeAnimation() {
    isPause = false;
    OnPauseChange.Raise(false);
}

void PauseSystem::OnClickMenu() {
    if (MainManager* main = MainManager::Instance()) main->GoMainMenu();
}

void PauseSystem::OnClickLevels() {
    if (MainManager* main = MainManager::Instance()) main->GoLevelMenu();
}
