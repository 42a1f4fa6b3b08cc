#pragma once
// One button of a quiz's column: a question's label, or the closing "...". Init sets it up hidden and
// lets it come in after its delay; a press on an enabled one tells the quiz which it was.
//
// Expected: MyAnimator runs Animations/QuizButton (state "Hidden", triggers "Reset", "Start", "Click",
// "Hide").
#include <cstdint>
#include <string>

#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/Ui.h"

namespace MultiQuestion {

class UI_MultiQuestion_Button : public engine::Component {
public:
    // ---- Configured by the template
    engine::Ref<engine::GameObject> Root;
    engine::Ref<engine::RectTransform> MyRectTransform;
    engine::Ref<engine::Text> MyText;
    engine::Ref<engine::Button> MyButton;
    engine::Ref<engine::Animator> MyAnimator;
    engine::Ref<engine::GameObject> UsedMark;  // shown on a disabled (answered) question

    // ---- Runtime
    int Index = 0;  // the question's position; the question count for the closing button
    bool IsEnabled = false;

    // text is shown as given (already shaped for display).
    void Init(int index, const std::string& text, float delay, bool isEnabled, engine::RectTransform& RectParent);
    // Calls the quiz only while enabled and in: a button still waiting to come in, or gone, is not
    // seen, so the tap that ends an answer cannot ask the question under it.
    void OnClick();
    // "Click" for the pressed button, "Hide" for the others; a button still waiting to come in stays out.
    void PlayGoneAnimation(bool isClicked);

private:
    std::uint64_t _comeIn = 0;  // the pending "Start", 0 when none
    bool _in = false;           // from its "Start" until it goes
};

} // namespace MultiQuestion
