#include "menus/MessageBox.h"

void MessageBox::Start() {
    // A message shown before the box first started stays up.
    if (Panel && !_showing) Panel->SetActive(false);
}

void MessageBox::ShowMessage(const std::string& body, std::function<void()> OnOk) {
    OnOKAction = std::move(OnOk);
    if (MessageText) {
        MessageText->SetText(body);
        FitMessage();
    }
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

// The texts come in display order with their own line breaks: wrapping would put a line's end first,
// so a line too wide is drawn smaller instead.
void MessageBox::FitMessage() {
    MessageText->FontSize = MessageFontSize;
    const float width = MessageText->PreferredWidth();
    const auto* rect = MessageText->Owner().GetComponent<engine::RectTransform>();
    if (!rect || width <= rect->SizeDelta.X) return;
    // Pixel sizes are whole: a little under the exact ratio so the rounded size still fits.
    MessageText->FontSize = MessageFontSize * rect->SizeDelta.X / width * 0.97f;
}

bool MessageBox::IsShown() const { return _showing; }
