#pragma once
// One answer slot: the typed letter, the cursor mark under it while it is the next to fill, and the
// letter lamp's faint letter while it is empty. Its animator has the triggers "Type" and "C1".."C4"
// (the wrong-word shakes).
#include <string>

#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class UI_Keyboard_ViewKey : public engine::Component {
public:
    engine::Ref<engine::RectTransform> MyRect;
    engine::Ref<engine::Text> LetterText;
    engine::Ref<engine::Text> LineText;      // styling the keyboard does not use
    engine::Color TurnColor = engine::Color::White();
    engine::Color NotTurnColor = engine::Color::White();
    engine::Ref<engine::GameObject> LineObj;  // the cursor mark
    engine::Ref<engine::Text> HintText;      // the lamp's faint letter
    std::string MyCorrectLetter;
    std::string InputLetter;                 // empty when none
    engine::Ref<engine::Animator> MyAniamtor;
    bool isHint = false;

    // Parents the slot first among Parent's children (so the row reads right to left), drawn empty.
    void Init(engine::GameObject& Parent, const std::string& correctLetter);
    // add: this is the letter just typed, which plays "Type" when it changes the slot.
    void ShowLetter(const std::string& letter, bool add);
    // Shakes with one of "C1".."C4", drawn at random.
    void WrongWord();
    void SetTurn(bool myTurn);
    void SetActiveHint();
};
