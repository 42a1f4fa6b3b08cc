#pragma once
// The answer keyboard page: a row of slots, one per letter of the level's word, over the level's own
// letters and decoys as keys. The last filled slot submits the word; a wrong word shakes the slots and
// clears them 1.2 seconds later. Two paid aids: the letter lamp shows one more slot's letter faintly,
// the letter bomb takes the first decoys away once per attempt.
//
// Letters are UTF-8 strings of one character; "character i" of a word is its i-th code point.
// Keys and slots are made from the two templates when Init runs and belong to this component.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class UI_Keyboard_Button;
class UI_Keyboard_ViewKey;

class UI_Keyboard : public engine::Component {
public:
    engine::Ref<engine::Animator> MyAnimator;  // trigger "Deactive" plays the closing animation
    bool CanAddLetter = false;
    engine::Ref<engine::Text> ViewText;        // the whole typed text, shaped for display
    std::string MyWord;                        // the level's word, untrimmed
    std::string MyWordWithoutSpace;            // trimmed, spaces removed: slot i expects its character i
    std::string InputWord;                     // typed, with the automatic spaces
    std::string InputWordNonSpace;             // typed letters only: character i shows in slot i
    std::vector<std::string> wordSplit;        // the trimmed word split at each space
    std::vector<engine::Ref<UI_Keyboard_Button>> Buttons;  // in shuffled order
    engine::Ref<engine::Button> BackSpaceButton;
    std::int32_t wordLetterCount = 0;          // slots: letters of the trimmed word, spaces not counted
    std::int32_t currentLetter = 0;            // letters typed; the slot at this index shows the cursor
    std::vector<engine::Ref<UI_Keyboard_ViewKey>> ViewKeys;  // slot 0 for the first letter
    engine::Ref<engine::LayoutGroup> ParentOfButton;
    engine::Ref<engine::LayoutGroup> ParentOfViewKeys;  // scaled down for long words
    float MoreThanTenSize = 0.8f;              // slot row scale for exactly 11 letters
    float MoreThanTwlveSize = 0.6f;            // slot row scale for 12 letters or more
    engine::Ref<engine::AudioSource> BombSound, LampSound;
    engine::Ref<engine::GameObject> WrongWordObj;  // shown for the 1.2 seconds of a wrong word
    std::vector<std::string> keys;             // WordLetters then OtherLetters, shuffled
    bool wordHaveSpace = false;
    std::vector<std::int32_t> indexOfSpaces;   // character positions of the spaces in the trimmed word
    std::int32_t levelIndex = 0;
    engine::Ref<engine::GameObject> CheatButtonObj;  // shown only in test mode
    engine::Ref<engine::Button> BombButton, LampButton;
    engine::Ref<engine::Text> BombPriceText, LampPriceText;
    engine::Ref<engine::GameObject> BombButtonObj, LampButtonObj;

    // The page object (active while the keyboard is open) and the templates keys and slots are made
    // from; each template makes a fresh object under the given parent.
    engine::Ref<engine::GameObject> Page;
    std::function<UI_Keyboard_Button&(engine::GameObject& parent)> ButtonTemplate;
    std::function<UI_Keyboard_ViewKey&(engine::GameObject& parent)> ViewKeyTemplate;

    // Builds the keyboard for a level; called once when the gameplay scene starts.
    void Init(std::int32_t index, const std::vector<std::string>& wordKey,
              const std::vector<std::string>& otherKeys, const std::string& word);
    void Active();
    void Deactive();
    // Called by the closing animation's end event.
    void OnDeactievAnimationEnd();

    void OnClickKeyButton(const std::string& letter);
    void OnRemoveClick();
    void OnClickLamp();
    void OnClickBomb();
    void OnCheatClick();

    // The inner steps: checking the filled word, the wrong-word shake and its clearing, redrawing the
    // slots, and replaying the lamp and bomb purchases of this attempt.
    void CheckWord();
    void WrongWord();
    void _doWrongWord();
    void Refresh();
    void RefreshViewKeys();
    void SetButtonsActivity(bool active);
    void AnalyseWordLampPurchased();
    void AnalyseWordBombPurchased();
    bool isInBombLetter(const std::string& letter) const;
    void CheckLampButton();
    void CheckBombButton();

    static constexpr float WrongWordSeconds = 1.2f;  // from the shake to the cleared input

protected:
    void Awake() override;
#ifdef OTAGH_DEVELOPMENT
    void Update() override;  // the key Z
#endif

private:
    void PlayClickSound() const;
    void SolveNow();
    void ClearBuilt();
};
