#include "menus/MessageBox.h"

void MessageBox::Start() {
    // A message shown before the box first started stays up.
    if (Panel && !_showing) Panel->SetActive(false);
}

void MessageBox::ShowMessage(const std::string& body, std::function<void()> OnOk) {
    OnOKAction = std::move(OnOk);
    if (MessageText) MessageText->SetText(body);
    if (Panel) Panel->SetActive(true);
    SetShowing(true);
}

void MessageBox::OnClickOk() {
    if (Panel) Panel->SetActive(false);
    SetShowing(false);
    // Taken out first: the callback may show the next message.
    std::function<void()> action = std::move(OnOKAction);
    OnOKAction = nullptr;
    if (action) action();
}

void MessageBox::Deactive() {
    if (Panel) Panel->SetActive(false);
    SetShowing(false);
}

void MessageBox::SetShowing(bool showing) {
    if (showing == _showing) return;
    _showing = showing;
    OnShownChange.Raise(showing);
}

bool MessageBox::IsShown() const { return _showing; }
