/*
 * Draws one slot from two texts, the typed letter and the hinted one, with at most one of them
 * filled. ShowLetter writes both, so SetActiveHint only sets the flag and redraws the current
 * letter through it.
 */
#include "gameplay/UI_Keyboard_ViewKey.h"

#include "gameplay/UI_KeyboardText.h"

void UI_Keyboard_ViewKey::Init(engine::GameObject& Parent, const std::string& correctLetter) {
    if (Owner().Parent() != &Parent) Owner().SetParent(&Parent);
    Owner().LocalScale = {1, 1, 1};
    // Each new slot goes first, so slot 0 ends up at the right end of the row, where a Persian word begins.
    Owner().SetSiblingIndex(0);
    MyCorrectLetter = correctLetter;
    InputLetter.clear();
    ShowLetter("", false);
}

void UI_Keyboard_ViewKey::ShowLetter(const std::string& letter, bool add) {
    // Must run before InputLetter is overwritten: the comparison with the old letter keeps a
    // redraw of the same one from playing "Type" again.
    if (add && !letter.empty() && letter != InputLetter && MyAniamtor) MyAniamtor->SetTrigger("Type");
    InputLetter = letter;
    if (LetterText) LetterText->SetText(KeyboardText::ForDisplay(letter));
    // isHint stays set while a letter is typed, so deleting that letter brings the hint back.
    if (HintText) HintText->SetText(isHint && letter.empty() ? KeyboardText::ForDisplay(MyCorrectLetter) : std::string());
}

void UI_Keyboard_ViewKey::WrongWord() {
    static constexpr const char* Shakes[] = {"C1", "C2", "C3", "C4"};
    // The 4 is the number of entries in Shakes; change the two together.
    if (MyAniamtor) MyAniamtor->SetTrigger(Shakes[GetWorld().Random().Range(0, 4)]);
}

void UI_Keyboard_ViewKey::SetTurn(bool myTurn) {
    if (LineObj) LineObj->SetActive(myTurn);
}

void UI_Keyboard_ViewKey::SetActiveHint() {
    isHint = true;
    ShowLetter(InputLetter, false);
}
