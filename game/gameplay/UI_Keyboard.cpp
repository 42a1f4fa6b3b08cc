/*
 * Runs the answer keyboard: Init builds keys and slots for a word, key presses collect the input,
 * and the last letter triggers the check. The input is kept twice, as InputWord with spaces for
 * the comparison with MyWord and as InputWordNonSpace for the slots, while currentLetter counts
 * the letters; typing and removing must change all three together. A right word goes to the
 * gameplay manager, and a wrong one blocks typing until a delayed reset. Lamp and bomb purchases
 * are stored in the current level and drawn again from its counts.
 */
#include "gameplay/UI_Keyboard.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "console/DebugConsole.h"
#include "core/LevelClass.h"
#include "core/MainManager.h"
#include "economy/CoinSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/UI_KeyboardText.h"
#include "gameplay/UI_Keyboard_Button.h"
#include "gameplay/UI_Keyboard_ViewKey.h"
#include "menus/MusicPlayer.h"

namespace {

LevelClass* PlayedLevel() {
    MainManager* main = MainManager::Instance();
    return main ? main->GetCurrentLevel() : nullptr;
}

// Without a current level the count is 0, so callers carry on as if nothing had been bought.
int LampPurchasedCount() {
    LevelClass* level = PlayedLevel();
    return level ? level->LetterLampPurchasedCount() : 0;
}

int BombPurchasedCount() {
    LevelClass* level = PlayedLevel();
    return level ? level->LetterBombPurchasedCount() : 0;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->Interactable = interactable;
}

void Play(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}

// Pays price from the wallet and stores what it bought in the same commit; a refusal opens the coin page.
bool PayFor(int price, const std::function<void()>& purchase) {
    CoinSystem* wallet = CoinSystem::Instance();
    // Without a wallet nothing is bought and no coin page opens; the caller just sees a failed
    // payment.
    if (!wallet) {
        engine::Log::Error("Answer keyboard: no coin wallet to pay " + std::to_string(price) + " coins");
        return false;
    }
    if (wallet->Buy(price, purchase)) return true;
    wallet->NotEnoughCoin();
    return false;
}

} // namespace

void UI_Keyboard::Awake() {
    // The string is the name the message is sent under, so its spelling must match the sender's.
    AddMessageHandler("OnDeactievAnimationEnd", [this] { OnDeactievAnimationEnd(); });
}

#ifdef OTAGH_DEVELOPMENT
void UI_Keyboard::Update() {
    engine::Input* input = engine::Input::Current();
    // The console check keeps a z typed there from solving the level.
    if (input && input->GetKeyDown("z") && !DebugConsole::IsOpen()) SolveNow();
}
#endif

// ---- Building

void UI_Keyboard::ClearBuilt() {
    // The objects are destroyed while the lists still point to them; clearing first would leave
    // the old keys and slots under their parents.
    for (auto& button : Buttons)
        if (button) GetWorld().Destroy(button->Owner());
    for (auto& slot : ViewKeys)
        if (slot) GetWorld().Destroy(slot->Owner());
    Buttons.clear();
    ViewKeys.clear();
}

// Builds everything anew for one word and leaves the page hidden. The purchases applied at the end
// come from the manager's current level, not from index, so that level must already be the one
// being played.
void UI_Keyboard::Init(std::int32_t index, const std::vector<std::string>& wordKey,
                       const std::vector<std::string>& otherKeys, const std::string& word) {
    ClearBuilt();
    levelIndex = index;
    MyWord = word;
    InputWord.clear();
    InputWordNonSpace.clear();
    currentLetter = 0;  // a rebuild starts typing over, cursor included

    const std::string trimmed = KeyboardText::Trim(word);
    wordSplit.clear();
    for (std::size_t start = 0;;) {
        std::size_t space = trimmed.find(' ', start);
        // At the last part space is npos, and substr cuts the huge length down to the end of the
        // string. "AB CD" gives "AB" and "CD".
        wordSplit.push_back(trimmed.substr(start, space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    const std::vector<std::string> characters = KeyboardText::Characters(trimmed);
    indexOfSpaces.clear();
    wordHaveSpace = wordSplit.size() > 1;
    if (wordHaveSpace)
        for (std::size_t i = 0; i < characters.size(); ++i)
            if (characters[i] == " ") indexOfSpaces.push_back(static_cast<std::int32_t>(i));
    // For "AB CD" there are 5 characters and a space at index 2, so 4 letters and 4 slots.
    wordLetterCount = static_cast<std::int32_t>(characters.size() - indexOfSpaces.size());
    MyWordWithoutSpace.clear();
    for (const std::string& part : wordSplit) MyWordWithoutSpace += part;

    keys = wordKey;
    keys.insert(keys.end(), otherKeys.begin(), otherKeys.end());
    const int count = static_cast<int>(keys.size());
    // Fisher-Yates shuffle: place i takes a key drawn from i onward, so places already filled are
    // not touched again. It relies on Range leaving out its upper bound, as keys[count] does not
    // exist.
    for (int i = 0; i < count; ++i) std::swap(keys[i], keys[GetWorld().Random().Range(i, count)]);

    if (!ParentOfButton || !ParentOfViewKeys || !ButtonTemplate || !ViewKeyTemplate) {
        engine::Log::Error("Answer keyboard on " + Owner().Path() + " lacks its key or slot container or template");
    } else {
        engine::GameObject& keyParent = ParentOfButton->Owner();
        for (const std::string& letter : keys) {
            UI_Keyboard_Button& button = ButtonTemplate(keyParent);
            button.Owner().SetName("Key" + std::to_string(Buttons.size()));
            button.KeyBoard = this;
            button.Init(letter, keyParent);
            Buttons.emplace_back(button);
        }
        engine::GameObject& slotParent = ParentOfViewKeys->Owner();
        // Built from the trimmed word with its spaces taken out, so that expected[i] lines up with
        // slot i.
        const std::vector<std::string> expected = KeyboardText::Characters(MyWordWithoutSpace);
        for (std::int32_t i = 0; i < wordLetterCount; ++i) {
            UI_Keyboard_ViewKey& slot = ViewKeyTemplate(slotParent);
            slot.Owner().SetName("Slot" + std::to_string(i));
            slot.Init(slotParent, expected[i]);
            ViewKeys.emplace_back(slot);
        }
        // Up to 10 letters keep full size, 11 use MoreThanTenSize, and 12 or more use
        // MoreThanTwlveSize.
        float scale = wordLetterCount >= 12 ? MoreThanTwlveSize : wordLetterCount == 11 ? MoreThanTenSize : 1.0f;
        slotParent.LocalScale = {scale, scale, 1};
    }

    RefreshViewKeys();
    // Has to follow the building above: the lamp marks slots in ViewKeys and the bomb removes keys
    // in Buttons, so with empty lists earlier purchases would not show.
    AnalyseWordLampPurchased();
    AnalyseWordBombPurchased();
    CheckLampButton();
    CheckBombButton();

    CanAddLetter = true;
    SetActive(Page, false);
    SetActive(WrongWordObj, false);
    MainManager* main = MainManager::Instance();
    SetActive(CheatButtonObj, main && main->IsDebugMode);
}

// ---- Opening and closing

void UI_Keyboard::Active() {
    SetActive(Page, true);
    if (MyAnimator) {
        // A close asked for in the same frame must not undo this opening.
        MyAnimator->ResetTrigger("Deactive");
        // Opening a page that is already showing or open must not restart its animation.
        if (!MyAnimator->IsInState("Show") && !MyAnimator->IsInState("Open")) MyAnimator->Play("Show");
    }
    Refresh();
}

void UI_Keyboard::Deactive() {
    // A hidden page has no closing to play, and closing it must not switch the room's touching on.
    if (!Page || !Page->ActiveSelf() || (MyAnimator && MyAnimator->IsInState("Deactive"))) return;
    PlayClickSound();
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->CameraGoBlur(false);
    // With a controller the closing animation plays first and its message runs
    // OnDeactievAnimationEnd. Without one that message would not come, so the end is run directly.
    if (MyAnimator && MyAnimator->Controller())
        MyAnimator->SetTrigger("Deactive");
    else
        OnDeactievAnimationEnd();
}

void UI_Keyboard::OnDeactievAnimationEnd() {
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->DeactiveUIKeyboard();
    SetActive(Page, false);
}

// ---- Typing

void UI_Keyboard::OnClickKeyButton(const std::string& letter) {
    if (!CanAddLetter) return;
    PlayClickSound();
    InputWord += letter;
    InputWordNonSpace += letter;
    ++currentLetter;
    // The player does not type spaces. With a space at index 2, typing "AB" makes InputWord 2
    // characters long and the space is added at once, giving "AB ". The indices ascend, so spaces
    // in a row are all added in this one pass.
    if (wordHaveSpace)
        for (std::int32_t space : indexOfSpaces)
            if (KeyboardText::CharacterCount(InputWord) == static_cast<std::size_t>(space)) InputWord += ' ';
    // The untrimmed word decides completion, as the comparison uses it too.
    const auto needed = static_cast<std::int32_t>(KeyboardText::CharacterCount(MyWord) - indexOfSpaces.size());
    if (currentLetter == needed) CheckWord();
    RefreshViewKeys();
    Refresh();
}

void UI_Keyboard::OnRemoveClick() {
    if (!CanAddLetter) return;
    if (!InputWord.empty()) {
        PlayClickSound();
        // Every space typed after the last letter goes with it, however many stand in a row.
        while (wordHaveSpace && !InputWord.empty() && InputWord.back() == ' ') InputWord.pop_back();
        // From "AB " the loop above leaves "AB", and this leaves "A"; the other string and the
        // count follow, so all three agree on one letter.
        KeyboardText::DropLastCharacter(InputWord);
        KeyboardText::DropLastCharacter(InputWordNonSpace);
        --currentLetter;
        RefreshViewKeys();
    }
    Refresh();
}

void UI_Keyboard::CheckWord() {
    // Keys go off before the result is known; after a wrong word _doWrongWord turns them on again.
    SetButtonsActivity(false);
    if (InputWord == MyWord) {
        if (GamePlayManager* manager = GamePlayManager::Instance()) manager->FindCorrectWord();
    } else {
        WrongWord();
    }
}

void UI_Keyboard::WrongWord() {
    if (GamePlayManager* manager = GamePlayManager::Instance()) Play(manager->WrongWordSound);
    SetActive(WrongWordObj, true);
    // Typing and removing both test this flag, so the input stays as it is until _doWrongWord
    // clears it after WrongWordSeconds.
    CanAddLetter = false;
    for (auto& slot : ViewKeys)
        if (slot) slot->WrongWord();
    Invoke(WrongWordSeconds, [this] { _doWrongWord(); });
}

void UI_Keyboard::_doWrongWord() {
    SetActive(WrongWordObj, false);
    // All three parts of the input are reset before the redraw, which reads them, and before
    // typing is allowed again.
    currentLetter = 0;
    InputWord.clear();
    InputWordNonSpace.clear();
    RefreshViewKeys();
    Refresh();
    CanAddLetter = true;
    SetButtonsActivity(true);
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->OnWrongWord();
}

void UI_Keyboard::OnCheatClick() { SolveNow(); }

void UI_Keyboard::SolveNow() {
    // Once the level is won a second solve would run the win again.
    GamePlayManager* manager = GamePlayManager::Instance();
    if (manager && manager->IsEndGame) return;
    // Copying the answer makes the comparison in CheckWord succeed, so a solve ends through the
    // same FindCorrectWord call as a typed word.
    InputWord = MyWord;
    RefreshViewKeys();
    Refresh();
    CheckWord();
}

// ---- Drawing

void UI_Keyboard::RefreshViewKeys() {
    // Once the word is full, currentLetter equals the number of slots and no slot has the turn.
    for (std::size_t i = 0; i < ViewKeys.size(); ++i)
        if (ViewKeys[i]) ViewKeys[i]->SetTurn(static_cast<std::int32_t>(i) == currentLetter);
}

void UI_Keyboard::Refresh() {
    if (ViewText) ViewText->SetText(KeyboardText::ForDisplay(InputWord));
    // All slots are blanked first, so a removed letter does not linger. The flag passed below is
    // true just for the newest letter: with three typed, slot 2 gets it.
    for (auto& slot : ViewKeys)
        if (slot) slot->ShowLetter("", false);
    const std::vector<std::string> typed = KeyboardText::Characters(InputWordNonSpace);
    for (std::size_t i = 0; i < typed.size() && i < ViewKeys.size(); ++i)
        if (ViewKeys[i]) ViewKeys[i]->ShowLetter(typed[i], i + 1 == typed.size());
    AnalyseWordBombPurchased();
}

void UI_Keyboard::SetButtonsActivity(bool active) {
    for (auto& button : Buttons)
        if (button) button->SetButtonActivity(active);
    SetInteractable(BackSpaceButton, active);
    SetInteractable(LampButton, active);
    SetInteractable(BombButton, active);
}

// ---- Letter lamp and letter bomb

void UI_Keyboard::OnClickLamp() {
    LevelClass* level = PlayedLevel();
    MainManager* main = MainManager::Instance();
    // PayFor stands last, so no coins are spent without a level or when every letter is already
    // revealed. The callback refers to a local variable and must run before Buy returns.
    if (level && main && level->LetterLampPurchasedCount() < wordLetterCount && PayFor(main->LampCoin, [&] { level->PurchaseLampLetter(); })) {
        Play(LampSound);
        AnalyseWordLampPurchased();
    }
    CheckLampButton();
}

void UI_Keyboard::AnalyseWordLampPurchased() {
    // Raising a negative count to 0 keeps it from turning into a huge unsigned number. Slots are
    // revealed from the first: a count of 3 with 5 slots marks 0, 1 and 2.
    const std::size_t revealed = std::min<std::size_t>(std::max(LampPurchasedCount(), 0), ViewKeys.size());
    for (std::size_t i = 0; i < revealed; ++i)
        if (ViewKeys[i]) ViewKeys[i]->SetActiveHint();
}

// Hides the lamp once each letter has been bought: with 4 letters it goes after the fourth
// purchase.
void UI_Keyboard::CheckLampButton() { SetActive(LampButtonObj, LampPurchasedCount() < wordLetterCount); }

void UI_Keyboard::OnClickBomb() {
    LevelClass* level = PlayedLevel();
    MainManager* main = MainManager::Instance();
    // The bomb is sold once per level; any stored count other than 0 blocks another payment.
    if (level && main && level->LetterBombPurchasedCount() == 0 && PayFor(main->BombCoin, [&] { level->PurchaseBombLetter(); })) {
        Play(BombSound);
        AnalyseWordBombPurchased();
    }
    CheckBombButton();
}

bool UI_Keyboard::isInBombLetter(const std::string& letter) const {
    LevelClass* level = PlayedLevel();
    if (!level) return false;
    // The count says how many entries from the front of OtherLetters are bombed, limited to the
    // list's size: a count of 3 with 2 letters gives 2, so the search stays inside the list.
    const std::size_t bombed = std::min<std::size_t>(std::max(level->LetterBombPurchasedCount(), 0), level->OtherLetters.size());
    return std::find(level->OtherLetters.begin(), level->OtherLetters.begin() + bombed, letter) !=
           level->OtherLetters.begin() + bombed;
}

void UI_Keyboard::AnalyseWordBombPurchased() {
    // Refresh calls this after each change of the input, so Remove must cope with being called
    // again on a key already removed.
    if (BombPurchasedCount() == 0) return;
    for (auto& button : Buttons)
        if (button && isInBombLetter(button->MyLetter)) button->Remove();
}

void UI_Keyboard::CheckBombButton() { SetActive(BombButtonObj, BombPurchasedCount() == 0); }

void UI_Keyboard::PlayClickSound() const {
    if (MusicPlayer* music = MusicPlayer::Instance()) music->PlayClickSound();
}
