/*
 * Drives one answer button that is reused from round to round. Init fills it, hides it and
 * schedules its entrance; OnClick passes the index on to the question system only once the button
 * is in; PlayGoneAnimation takes it out again. _comeIn holds the pending entrance, 0 for none, and
 * _in tells whether clicks count.
 */
#include "story/UI_MultiQuestion_Button.h"

#include "story/MultiQuestionSystem.h"
#include "ui/Palette.h"

namespace MultiQuestion {

void UI_MultiQuestion_Button::Init(int index, const std::string& text, float delay, bool isEnabled,
                                   engine::RectTransform& RectParent) {
    IsEnabled = isEnabled;
    if (MyButton) MyButton->Interactable = isEnabled;
    Index = index;
    Owner().SetParent(&RectParent.Owner());
    Owner().LocalScale = {1, 1, 1};
    if (MyText) {
        MyText->SetText(text);
        MyText->Color = isEnabled ? Palette::Cream : Palette::WithAlpha(Palette::Cream, 0.55f);
    }
    if (UsedMark) UsedMark->SetActive(!isEnabled);
    if (Root) Root->SetActive(true);
    // An entrance left from an earlier Init would otherwise show the button before its new delay
    // is over.
    if (_comeIn) CancelInvoke(_comeIn);
    _comeIn = 0;
    _in = false;
    if (MyAnimator) {
        // Triggers of the last round that no state took would fire once the button is in again.
        for (const char* trigger : {"Start", "Click", "Hide"}) MyAnimator->ResetTrigger(trigger);
        MyAnimator->Play("Hidden");
        MyAnimator->SetTrigger("Reset");
    }
    // The button may be destroyed during the delay, so the callback tests this reference before
    // touching it.
    engine::Ref<UI_MultiQuestion_Button> self(this);
    _comeIn = Invoke(delay, [self] {
        if (!self) return;
        self->_comeIn = 0;
        self->_in = true;
        if (self->MyAnimator) self->MyAnimator->SetTrigger("Start");
    });
}

void UI_MultiQuestion_Button::OnClick() {
    if (!IsEnabled || !_in) return;
    if (MultiQuestionSystem* system = MultiQuestionSystem::Instance()) system->OnClick(Index);
}

void UI_MultiQuestion_Button::PlayGoneAnimation(bool isClicked) {
    // A button dismissed before its delay ends must not come in afterwards.
    if (_comeIn) {
        CancelInvoke(_comeIn);
        _comeIn = 0;
    }
    _in = false;
    if (MyAnimator) MyAnimator->SetTrigger(isClicked ? "Click" : "Hide");
}

} // namespace MultiQuestion
