/*
 * Listens for the two end messages of the fade and runs what the page keeps for them. While
 * BlackParent is unset both are ignored.
 */
#include "core/BlackPageAnimatorHandler.h"

#include "core/BlackPage.h"

void BlackPageAnimatorHandler::Awake() {
    AddMessageHandler("OnShowAnimationEnd", [this] { OnShowAnimationEnd(); });
    AddMessageHandler("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
}

void BlackPageAnimatorHandler::OnShowAnimationEnd() {
    if (!BlackParent) return;
    // A copy is called, so a callback that replaces _showAnimation through Show does not destroy
    // itself while it runs.
    if (auto callback = BlackParent->_showAnimation) callback();
}

void BlackPageAnimatorHandler::OnHideAnimationEnd() {
    if (BlackParent) BlackParent->OnAnimationHideEnd();
}
