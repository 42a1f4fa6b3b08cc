#include "events/ChanceEgg.h"

#include "ui/Widgets.h"

namespace Zembrot {

void ChanceEgg::Button_Clicked() { OnClick.Raise(index); }

void ChanceEgg::SetReward(const std::string& text, const std::shared_ptr<engine::Sprite>& image) {
    if (insideText) insideText->SetText(Widgets::Shaped(text));
    if (!insideImage) return;
    insideImage->Sprite = image;
    insideImage->SetEnabled(image != nullptr);
}

void ChanceEgg::Break() {
    if (myAnimator) myAnimator->SetTrigger(BreakTrigger);
}

void ChanceEgg::Activate() {
    for (engine::Image* piece : {top1.Get(), top2.Get()})
        if (piece) piece->Owner().SetActive(true);
    // A broken egg shown again would keep its gift over a whole shell: back to closed, and a tap on it
    // while it lay broken must not break it again.
    if (myAnimator) {
        myAnimator->ResetTrigger(BreakTrigger);
        myAnimator->Play(ClosedState);
    }
    Owner().SetActive(true);
}

void ChanceEgg::Deactivate() { Owner().SetActive(false); }

void ChanceEgg::SetActive(bool active) {
    if (active) {
        Activate();
    } else {
        Deactivate();
    }
}

void ChanceEgg::Decorate(engine::Color color, const std::shared_ptr<engine::Sprite>& top,
                         const std::shared_ptr<engine::Sprite>& bottomDesign) {
    for (engine::Image* shell : {topEgg.Get(), bottomEgg.Get(), fullEgg.Get()})
        if (shell) shell->Color = color;
    // A design that did not load draws nothing rather than a plain block over the shell.
    for (engine::Image* piece : {top1.Get(), top2.Get()}) {
        if (!piece) continue;
        piece->Sprite = top;
        piece->SetEnabled(top != nullptr);
    }
    if (bottom) {
        bottom->Sprite = bottomDesign;
        bottom->SetEnabled(bottomDesign != nullptr);
    }
}

void ChanceEgg::Decorate(const Eidi::Decoration& decoration) {
    Decorate(decoration.color, decoration.topDesign, decoration.bottomDesign);
}

} // namespace Zembrot
