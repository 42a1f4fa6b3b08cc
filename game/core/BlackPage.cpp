#include "core/BlackPage.h"

void BlackPage::Awake() {
    AddMessageHandler("OnAnimationShowEnd", [this] { OnAnimationShowEnd(); });
    AddMessageHandler("OnAnimationHideEnd", [this] { OnAnimationHideEnd(); });
}

void BlackPage::Show(std::function<void()> end) {
    if (BlackObject) BlackObject->SetActive(true);
    _show = true;
    _showAnimation = std::move(end);
}

void BlackPage::Hide(std::function<void()> end) {
    _show = false;
    _hideAnimation = std::move(end);
}

bool BlackPage::IsBlack() const { return _show; }

// The callbacks are copied before the call: one may start the next fade and replace itself.
void BlackPage::OnAnimationShowEnd() {
    if (auto callback = _showAnimation) callback();
}

void BlackPage::OnAnimationHideEnd() {
    if (auto callback = _hideAnimation) callback();
    if (BlackObject) BlackObject->SetActive(false);
}
