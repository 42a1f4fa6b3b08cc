#include "menus/MessageBox.h"

void MessageBox::Start() {
    // A message shown before the box first started stays up.
    if (Panel && !_showing) Panel->SetActive(false);
}

void MessageBox::ShowMessage(const std::string& body, std::function<void()> OnOk) {
    OnOKAction = std::move(OnOk);
    _showing = true;
    if (MessageText) MessageText->SetText(body);
    if (Panel) Panel->SetActive(true);
}

void MessageBox::OnClickOk() {
    _showing = false;
    if (Panel) Panel->SetActive(false);
    // Taken out first: the callback may show the next message.
    std::function<void()> action = std::move(OnOKAction);
    OnOKAction = nullptr;
    if (action) action();
}

void MessageBox::Deactive() {
    _showing = false;
    if (Panel) Panel->SetActive(false);
}

bool MessageBox::IsShown() const { return _showing; }
