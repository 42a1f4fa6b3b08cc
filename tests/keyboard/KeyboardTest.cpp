// The answer keyboard as the gameplay scene builds it, driven through its real buttons in the test
// world: a main manager playing one level of a small database, a wallet, and a gameplay manager that
// only answers the keyboard (its scene start, which would load a room, is kept from running).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "economy/CoinSystem.h"
#include "engine/Animator.h"
#include "engine/Ui.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/InGameKeyboard.h"
#include "gameplay/KeyboardScript.h"
#include "gameplay/UI_Keyboard.h"
#include "gameplay/KeyboardPageBuilder.h"
#include "gameplay/UI_KeyboardText.h"
#include "gameplay/UI_Keyboard_Button.h"
#include "gameplay/UI_Keyboard_ViewKey.h"
#include "menus/MusicPlayer.h"
#include "scenes/GameWideServices.h"
#include "support/TestWorld.h"
#include "text/Utf.h"

namespace {

using Letters = std::vector<std::string>;

const Letters FiveLetters = {"ک", "ت", "ا", "ب", "ی"};  // "کتابی"
// No letter occurs twice across the two lists, so KeyOf finds one certain key for each. The order
// matters as well: a bomb removes decoys from the front, which here means the first four.
const Letters SevenDecoys = {"د", "ر", "ز", "س", "ش", "م", "ن"};

class KeyboardTest : public ::testing::Test, public TestWorld {
protected:
    KeyboardTest() {
        engine::GameObject& core = world.CreateObject("Core");
        main = &core.AddComponent<MainManager>();
        // The prices the wallet tests count with: two lamps take 200 coins to 140, one bomb takes
        // them to 150.
        main->LampCoin = 30;
        main->BombCoin = 50;
        wallet = &core.AddComponent<CoinSystem>();
        auto& music = core.AddComponent<MusicPlayer>();
        music.ClickSound = ClipSource(core, "Click");

        // The scope covers the rest of the constructor, so the manager is added, disabled and
        // given its sound and keyboard in one go. Disabling it keeps its scene start from running,
        // while direct calls to it still work.
        engine::World::ConstructionScope scope(world);
        engine::GameObject& scene = world.CreateObject("GamePlay");
        gameplay = &scene.AddComponent<GamePlayManager>();
        gameplay->SetEnabled(false);
        gameplay->WrongWordSound = ClipSource(scene, "WrongWordSound");
        keyboard = &BuildKeyboardPage(AddCanvas());
        gameplay->UIKeyboard = keyboard;
    }

    // A source on a child of owner with a tenth of a second of silence to play.
    engine::AudioSource& ClipSource(engine::GameObject& owner, const std::string& name) {
        auto& source = owner.CreateChild(name).AddComponent<engine::AudioSource>();
        // The clip must be long enough to be seen playing after a press and short enough to have
        // ended by the next check, 0.2 seconds later.
        source.Clip = Tone(0.1f, 0);
        return source;
    }
    // True only while the sound is playing, so a test that wants to hear a new click has to let
    // the previous one run out first.
    bool Clicked() { return MusicPlayer::Instance()->ClickSound->IsPlaying(); }

    // Starts an attempt at a one-level database and builds the keyboard for it, as the scene start does.
    LevelClass& Play(const std::string& word, const Letters& letters, const Letters& decoys) {
        LevelsDatabase* database = LevelsDatabase::Instance();
        EXPECT_NE(database, nullptr) << LevelsDatabase::LoadError();
        LevelClass level;
        level.Name = "Test";
        level.OrginalCode = 1001;
        level.Word = word;
        level.WordLetters = letters;
        level.OtherLetters = decoys;
        // The whole list is replaced, so the level handed back is the database's own copy and not
        // the local one. Do not keep that reference across another call of Play.
        database->Levels = {level};
        // The played index is set once the level is in the list and before the keyboard is built,
        // so the keyboard and the purchases made on it belong to this level.
        main->SetPlayedLevelIndex(0);
        keyboard->Init(0, letters, decoys, word);
        Frames(1);
        return database->Levels[0];
    }
    // Looks the level up afresh on each call, which keeps it valid after a second Play.
    LevelClass& Level() { return LevelsDatabase::Instance()->Levels[0]; }

    void Open() {
        keyboard->Active();
        Frames(1);
    }
    // PressAnswer returns an empty string when every letter was pressed and an error text
    // otherwise. A failed assertion leaves only this helper: the test that called it goes on.
    void Type(const std::string& word) { ASSERT_EQ(PressAnswer(world, word), ""); }
    void PressPanel(const std::string& button) { Press("Canvas/Keyboard/Page/Panel/" + button); }
    // A click pushed at the centre of a key whatever its state, as a player's finger would land.
    void Tap(const UI_Keyboard_Button& key) {
        // The point may be missing when the key has no place on screen. The assertion then returns
        // before it is dereferenced.
        auto at = engine::ScreenPointOf(world, key.Owner().Path());
        ASSERT_TRUE(at);
        input.PushMouseButton(0, true, *at);
        input.PushMouseButton(0, false, *at);
        // The two frames count towards the time of the calling test, which matters where a delay
        // is measured to the frame.
        Frames(2);
    }
    UI_Keyboard_Button* KeyOf(const std::string& letter) {
        // Takes the first key with the letter in the shuffled order, and gives null if there is
        // none. With a repeated letter it would be a matter of chance which key comes back.
        for (auto& key : keyboard->Buttons)
            if (key->MyLetter == letter) return key.Get();
        return nullptr;
    }
    // The letters the slots show, slot 0 first, "_" for an empty slot.
    std::string Slots() const {
        // Built from InputLetter, what was typed, so the faint hint of a lamp still reads as an
        // empty slot.
        std::string shown;
        for (auto& slot : keyboard->ViewKeys) shown += slot->InputLetter.empty() ? "_" : slot->InputLetter;
        return shown;
    }
    int Cursor() const {
        // Gives -1 when no slot shows its line. If two do, the check fails and the later slot is
        // returned.
        int at = -1;
        for (std::size_t i = 0; i < keyboard->ViewKeys.size(); ++i)
            if (keyboard->ViewKeys[i]->LineObj->ActiveSelf()) {
                EXPECT_EQ(at, -1) << "two slots show the cursor";
                at = static_cast<int>(i);
            }
        return at;
    }
    bool PageOpen() const { return keyboard->Page->ActiveSelf(); }
    // 200 is the balance read when none has been stored yet, and it is the sum the purchase tests
    // start from.
    int Coins() { return world.Prefs().GetInt("Coin", 200); }

    MainManager* main = nullptr;
    CoinSystem* wallet = nullptr;
    GamePlayManager* gameplay = nullptr;
    UI_Keyboard* keyboard = nullptr;
};

// ---- Building

struct BuildCase {
    const char* Word;
    int Keys;          // with the seven decoys
    int Slots;
    float Scale;
    // Positions of the spaces in the trimmed word, counted in characters with the spaces included.
    std::vector<int> Spaces;
};

class KeyboardBuild : public KeyboardTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(KeyboardBuild, MakesAKeyPerLetterAndASlotPerLetterOfTheTrimmedWord) {
    const BuildCase& c = GetParam();
    // LettersOf leaves the spaces out: the two-word answer has 6 letters, which with the seven
    // decoys makes 13 keys.
    Play(c.Word, LevelsDatabase::LettersOf(c.Word), SevenDecoys);
    EXPECT_EQ(static_cast<int>(keyboard->Buttons.size()), c.Keys);
    EXPECT_EQ(static_cast<int>(keyboard->ViewKeys.size()), c.Slots);
    EXPECT_EQ(keyboard->wordLetterCount, c.Slots);
    EXPECT_EQ(keyboard->indexOfSpaces, c.Spaces);
    EXPECT_EQ(keyboard->wordHaveSpace, !c.Spaces.empty());
    // The row shrinks as the word grows: 5 or 6 slots stay at full size, 11 are drawn at 0.8 and
    // 12 at 0.6.
    EXPECT_FLOAT_EQ(keyboard->ParentOfViewKeys->Owner().LocalScale.X, c.Scale);
    // The letters take more than one byte each in UTF-8, so the length is counted in characters
    // and not by the size of the string.
    EXPECT_EQ(KeyboardText::CharacterCount(keyboard->MyWordWithoutSpace), static_cast<std::size_t>(c.Slots));
}

// The last row has spaces at both ends that are trimmed before anything is counted, while the two
// in the middle both stay: after three letters they stand at 3 and 4.
INSTANTIATE_TEST_SUITE_P(Words, KeyboardBuild, ::testing::Values(
    BuildCase{"کتابی", 12, 5, 1.0f, {}},
    BuildCase{"ابپتثجچحخدذ", 18, 11, 0.8f, {}},
    BuildCase{"ابپتثجچحخدذر", 19, 12, 0.6f, {}},
    BuildCase{"سیب زرد", 13, 6, 1.0f, {3}},
    BuildCase{"  سیب  زرد ", 13, 6, 1.0f, {3, 4}}));

TEST_F(KeyboardTest, KeysHoldTheLevelsLettersShuffledAndShowThemInIsolatedForm) {
    Play("کتابی", FiveLetters, SevenDecoys);
    Letters shown, expected = FiveLetters;
    // The authored order, letters first and then decoys. The keys must differ from it as they
    // stand and equal it once both are sorted, so the shuffle may neither lose nor double a
    // letter.
    expected.insert(expected.end(), SevenDecoys.begin(), SevenDecoys.end());
    for (auto& key : keyboard->Buttons) shown.push_back(key->MyLetter);
    EXPECT_NE(shown, expected) << "the keys were not shuffled";
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    // beh alone on a key is drawn in its isolated presentation form, U+FE8F.
    EXPECT_EQ(HexUnits(*Utf8ToUtf16(KeyOf("ب")->MyText->GetText())), "FE8F");
}

// Drawn in the game's own type, every letter keeps clear of the frame of its slot (88 units wide, 78
// inside the frame) and of its key (180, 166 inside).
TEST_F(KeyboardTest, EveryLetterFitsInsideTheFrameOfItsSlotAndOfItsKey) {
    // The widths below depend on the typeface, so the game's fonts are in place before the
    // keyboard is built.
    UseGameFonts(world);
    Play("کتابی", FiveLetters, SevenDecoys);
    UI_Keyboard_ViewKey& slot = *keyboard->ViewKeys[0];
    UI_Keyboard_Button& key = *keyboard->Buttons[0];
    for (const char* letter : {"ا", "ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د", "ذ", "ر", "ز", "ژ", "س", "ش",
                               "ص", "ض", "ط", "ظ", "ع", "غ", "ف", "ق", "ک", "گ", "ل", "م", "ن", "و", "ه", "ی"}) {
        // One slot and one key are reused for the whole alphabet: showing a letter or calling Init
        // again replaces the letter before it.
        slot.ShowLetter(letter, false);
        key.Init(letter, *key.Owner().Parent());
        // The limits are tighter than the inside of the frames: 74 of 78 units leaves 4 to spare
        // in a slot, and 150 of 166 leaves 16 on a key.
        EXPECT_LE(slot.LetterText->PreferredWidth(), 74) << letter << " in a slot";
        EXPECT_LE(key.MyText->PreferredWidth(), 150) << letter << " on a key";
    }
}

TEST_F(KeyboardTest, SlotZeroSitsAtTheRightEndOfTheRow) {
    Play("کتابی", FiveLetters, SevenDecoys);
    Open();
    // Starts beyond any real position so that the first slot passes. After that each slot must lie
    // strictly to the left of the one before, the way the word is read.
    float previous = 1e9f;
    for (auto& slot : keyboard->ViewKeys) {
        float x = slot->MyRect->GetRect().X;
        EXPECT_LT(x, previous);
        previous = x;
    }
}

TEST_F(KeyboardTest, PageStartsHiddenAndOpensWithItsShowAnimation) {
    Play("کتابی", FiveLetters, SevenDecoys);
    EXPECT_FALSE(PageOpen());
    EXPECT_FALSE(keyboard->WrongWordObj->ActiveSelf());
    Open();
    EXPECT_TRUE(PageOpen());
    EXPECT_TRUE(keyboard->MyAnimator->IsInState("Show"));
    // Half a second outlasts the show animation: the animator has moved on to Open, and the page
    // with its parents is fully opaque.
    Seconds(0.5f);
    EXPECT_TRUE(keyboard->MyAnimator->IsInState("Open"));
    EXPECT_FLOAT_EQ(engine::HierarchyAlpha(*keyboard->Page), 1);
}

// ---- Typing and removing

TEST_F(KeyboardTest, TypingFillsSlotsInOrderAndMovesTheCursor) {
    Play("کتابی", FiveLetters, SevenDecoys);
    Open();
    EXPECT_EQ(Cursor(), 0);
    Type("کت");
    EXPECT_EQ(keyboard->InputWord, "کت");
    EXPECT_EQ(Slots(), "کت___");
    // Two letters fill slots 0 and 1, so the line stands under slot 2, the next to be filled.
    EXPECT_EQ(Cursor(), 2);
    EXPECT_TRUE(keyboard->ViewKeys[1]->MyAniamtor->IsInState("Type")) << "the letter just typed pops";
    // InputWord keeps the plain letters for comparison. The text on screen goes through
    // ForDisplay, so the two must not be compared directly.
    EXPECT_EQ(keyboard->ViewText->GetText(), KeyboardText::ForDisplay("کت"));
}

TEST_F(KeyboardTest, SpacesOfATwoWordAnswerAreInsertedAndRemovedWithTheLetterBeforeThem) {
    Play("سیب زرد", LevelsDatabase::LettersOf("سیب زرد"), {"ک", "م", "ن"});
    Open();
    Type("سیب");
    // The word has its space at position 3, so the third letter brings it along at once. InputWord
    // now has 4 characters, while the slots and the cursor count only the 3 letters.
    EXPECT_EQ(keyboard->InputWord, "سیب ");
    EXPECT_EQ(keyboard->InputWordNonSpace, "سیب");
    EXPECT_EQ(Cursor(), 3);
    PressPanel("Remove");
    // One press takes back the space and the letter before it, and both texts end at 2 characters.
    // Left behind, the space would put the text out of step with the slots.
    EXPECT_EQ(keyboard->InputWord, "سی");
    EXPECT_EQ(keyboard->InputWordNonSpace, "سی");
    EXPECT_EQ(keyboard->currentLetter, 2);
    EXPECT_EQ(Slots(), "سی____");
}

TEST_F(KeyboardTest, ConsecutiveSpacesAreAllInsertedInOnePass) {
    Play("اب  پ", {"ا", "ب", "پ"}, {"ت", "ث"});
    Open();
    Type("اب");
    // The spaces stand at positions 2 and 3. Adding the first brings the text to the second, so
    // the insertion has to repeat until the next position is a letter.
    EXPECT_EQ(keyboard->InputWord, "اب  ");
    Type("پ");
    EXPECT_EQ(keyboard->InputWord, "اب  پ");
    EXPECT_TRUE(gameplay->IsEndGame) << "the word with its two spaces matched";
}

// Removing the letter before two spaces takes both spaces with it: text and slots stay in step.
TEST_F(KeyboardTest, RemovingAfterConsecutiveSpacesKeepsTheTextAndTheSlotsInStep) {
    Play("اب  پ", {"ا", "ب", "پ"}, {"ت", "ث"});
    Open();
    Type("اب");
    PressPanel("Remove");
    EXPECT_EQ(keyboard->InputWord, "ا");
    EXPECT_EQ(keyboard->InputWordNonSpace, "ا");
    EXPECT_EQ(keyboard->currentLetter, 1);
    EXPECT_EQ(Slots(), "ا__");
    EXPECT_EQ(Cursor(), 1);
    // Typing the same letter again must bring both spaces back, or the finished text could not
    // equal the answer.
    Type("بپ");
    EXPECT_TRUE(gameplay->IsEndGame);
}

TEST_F(KeyboardTest, RemovingOnAnEmptyInputChangesNothing) {
    Play("کتابی", FiveLetters, SevenDecoys);
    Open();
    PressPanel("Remove");
    // No sound has been started yet in this test, so silence here means that a Remove with nothing
    // to remove does not click.
    EXPECT_FALSE(Clicked());
    EXPECT_EQ(keyboard->InputWord, "");
    EXPECT_EQ(keyboard->currentLetter, 0);
    EXPECT_EQ(Cursor(), 0);
    Type("ک");
    Seconds(0.2f);  // the typing click has ended
    PressPanel("Remove");
    EXPECT_TRUE(Clicked());
}

TEST_F(KeyboardTest, ClosingAndReopeningKeepsTheTypedLettersAndTheCursor) {
    Play("کتابی", FiveLetters, SevenDecoys);
    Open();
    Type("کتا");
    PressPanel("Close");
    // The press only starts the closing animation. The page is hidden, and touch given back to the
    // room, when that animation ends, which the 0.4 seconds below allow for.
    EXPECT_TRUE(keyboard->MyAnimator->IsInState("Deactive"));
    Seconds(0.4f);
    EXPECT_FALSE(PageOpen());
    EXPECT_TRUE(gameplay->CanTouchInGame()) << "the closing animation's end gives the room back";
    Open();
    EXPECT_EQ(Slots(), "کتا__");
    EXPECT_EQ(Cursor(), 3);
    Type("بی");
    EXPECT_TRUE(gameplay->IsEndGame);
}

TEST_F(KeyboardTest, ClosingAHiddenPageDoesNotGiveTheRoomBack) {
    Play("کتابی", FiveLetters, SevenDecoys);
    // Called on a page that was never opened. There is no closing animation to run, so nothing may
    // switch the room's touch on, now or after the next opening.
    keyboard->Deactive();
    Seconds(0.5f);
    EXPECT_FALSE(PageOpen());
    EXPECT_FALSE(gameplay->CanTouchInGame());
    Open();
    // Long enough for a close left over from the first call to show itself: the page would then
    // have left the Open state.
    Seconds(0.5f);
    EXPECT_TRUE(keyboard->MyAnimator->IsInState("Open")) << "no close was left pending";
}

// ---- Checking

TEST_F(KeyboardTest, TheRightWordEndsTheLevelAndKeepsTheKeysUnpressable) {
    Play("کتابی", FiveLetters, SevenDecoys);
    Open();
    Type("کتابی");
    EXPECT_TRUE(gameplay->IsEndGame);
    EXPECT_FALSE(keyboard->WrongWordObj->ActiveSelf());
    for (auto& key : keyboard->Buttons) EXPECT_FALSE(key->MyButton->Interactable);
    EXPECT_FALSE(keyboard->BackSpaceButton->Interactable);
    // Well past the 1.2 seconds after which a wrong word frees the keys again, so that release
    // must not happen after a right one.
    Seconds(2);
    for (auto& key : keyboard->Buttons) EXPECT_FALSE(key->MyButton->Interactable);
}

TEST_F(KeyboardTest, AWrongWordShakesTheSlotsIgnoresTapsAndClearsAfterOnePointTwoSeconds) {
    Play("کتابی", FiveLetters, SevenDecoys);
    // Set to true by hand, so the false read near the end must have been written during the test.
    gameplay->SetCanTouchInGame(true);
    Open();
    // Five letters fill the five slots, and filling the last one is what sets off the check. Only
    // the last letter is wrong.
    Type("کتابد");
    EXPECT_FALSE(gameplay->IsEndGame);
    EXPECT_TRUE(gameplay->WrongWordSound->IsPlaying());
    EXPECT_TRUE(keyboard->WrongWordObj->ActiveSelf());
    EXPECT_FALSE(keyboard->CanAddLetter);
    std::vector<std::string> shakes;
    for (auto& slot : keyboard->ViewKeys) {
        const std::string& state = slot->MyAniamtor->CurrentStateName();
        EXPECT_TRUE(state == "C1" || state == "C2" || state == "C3" || state == "C4") << state;
        shakes.push_back(state);
    }
    // Each slot draws one of four shakes. The count equals the number of slots only if all five
    // match the first, the sign of a single draw shared by the row.
    EXPECT_NE(std::count(shakes.begin(), shakes.end(), shakes[0]), static_cast<long>(shakes.size()))
        << "every slot drew the same shake";

    // This goes through real pointer input because a locked key has to ignore it. Were the letter
    // taken, the text would grow past the five slots.
    Tap(*KeyOf("ر"));
    EXPECT_EQ(keyboard->InputWordNonSpace, "کتابد");
    Seconds(1.1f);  // 68 frames since the fifth letter, counting the tap's: 1.13 s
    EXPECT_EQ(Slots(), "کتابد");

    // Six more frames make 74, or 1.23 seconds, just past the delay, so the two checks hold the
    // clearing between 1.13 and 1.23 seconds.
    Seconds(0.1f);
    EXPECT_EQ(Slots(), "_____");
    EXPECT_EQ(keyboard->InputWord, "");
    EXPECT_EQ(Cursor(), 0);
    EXPECT_FALSE(keyboard->WrongWordObj->ActiveSelf());
    EXPECT_TRUE(keyboard->CanAddLetter);
    EXPECT_FALSE(gameplay->CanTouchInGame()) << "the level reopened the keyboard after the wrong word";
    Type("کتابی");
    EXPECT_TRUE(gameplay->IsEndGame);
}

// Closed during the shake: the input still clears, and the wrong word's reopening gives a keyboard
// that types.
TEST_F(KeyboardTest, ClosingDuringAWrongWordsShakeStillClearsAndReopensAWorkingKeyboard) {
    Play("کتابی", FiveLetters, SevenDecoys);
    gameplay->SetCanTouchInGame(true);
    Open();
    Type("کتابد");
    Seconds(0.2f);
    // Closing comes 0.2 seconds into the shake and is over well before the input clears at 1.2.
    // The clearing therefore has to run while the page is hidden.
    PressPanel("Close");
    Seconds(0.5f);
    EXPECT_FALSE(PageOpen());
    EXPECT_TRUE(gameplay->CanTouchInGame());
    Seconds(0.6f);
    EXPECT_TRUE(PageOpen()) << "the wrong word reopens the keyboard";
    EXPECT_FALSE(gameplay->CanTouchInGame());
    EXPECT_EQ(Slots(), "_____");
    EXPECT_TRUE(keyboard->CanAddLetter);
    // The wrong word had locked the keys before the page was hidden, so reopening must find them
    // unlocked again.
    for (auto& key : keyboard->Buttons) EXPECT_TRUE(key->MyButton->Interactable);
    Seconds(0.5f);
    Type("کتابی");
    EXPECT_TRUE(gameplay->IsEndGame);
}

// ---- Letter lamp

TEST_F(KeyboardTest, LampsShowTheSlotsLettersFaintlyWhileEmptyUntilEverySlotIsRevealed) {
    Play("کتابی", FiveLetters, SevenDecoys);
    Open();
    PressPanel("Lamp");
    PressPanel("Lamp");
    EXPECT_EQ(Level().LetterLampPurchasedCount(), 2);
    // Both lamps are paid for one by one, and each reveals the next slot from the right: after
    // two, slots 0 and 1 have a hint and slot 2 has none.
    EXPECT_EQ(Coins(), 200 - 2 * 30);
    auto hint = [&](int slot) { return keyboard->ViewKeys[slot]->HintText->GetText(); };
    EXPECT_EQ(hint(0), KeyboardText::ForDisplay("ک"));
    EXPECT_EQ(hint(1), KeyboardText::ForDisplay("ت"));
    EXPECT_EQ(hint(2), "");
    EXPECT_EQ(Slots(), "_____") << "a lamp never types";

    // A hint gives way to a typed letter and comes back when that letter is removed, so it depends
    // on the slot being empty as well as on the lamps bought.
    Type("ک");
    EXPECT_EQ(hint(0), "");
    PressPanel("Remove");
    EXPECT_EQ(hint(0), KeyboardText::ForDisplay("ک"));

    // With these three there are five lamps for five slots, and the button goes away because
    // nothing is left to reveal. They cost 150 in all, which the 200 coins cover.
    for (int i = 0; i < 3; ++i) PressPanel("Lamp");
    EXPECT_EQ(Level().LetterLampPurchasedCount(), 5);
    EXPECT_FALSE(keyboard->LampButtonObj->ActiveSelf());
}

TEST_F(KeyboardTest, ALampTheWalletRefusesChangesNothing) {
    Play("کتابی", FiveLetters, SevenDecoys);
    // One coin short of the lamp's price of 30, the closest a refusal can come.
    world.Prefs().SetInt("Coin", 29);
    Open();
    PressPanel("Lamp");
    EXPECT_EQ(Level().LetterLampPurchasedCount(), 0);
    EXPECT_EQ(Coins(), 29);
    EXPECT_TRUE(keyboard->LampButtonObj->ActiveSelf());
    EXPECT_EQ(keyboard->ViewKeys[0]->HintText->GetText(), "");
}

TEST_F(KeyboardTest, LampsBoughtEarlierInTheAttemptAreShownWhenTheKeyboardIsRebuilt) {
    Play("کتابی", FiveLetters, SevenDecoys);
    // The count is set on the level without the wallet, as if bought before. Init must read it
    // from there: 3 lamps show slots 0 to 2 and leave slot 3 empty.
    Level().SetLetterLampPurchasedCount(3);
    keyboard->Init(0, FiveLetters, SevenDecoys, "کتابی");
    Frames(1);
    EXPECT_EQ(keyboard->ViewKeys[2]->HintText->GetText(), KeyboardText::ForDisplay("ا"));
    EXPECT_EQ(keyboard->ViewKeys[3]->HintText->GetText(), "");
}

// ---- Letter bomb

struct BombCase {
    Letters Decoys;
    int Removed;  // the first decoys, in authored order
};

class KeyboardBomb : public KeyboardTest, public ::testing::WithParamInterface<BombCase> {};

// The level's own letters are never among the removed keys, whatever the number of decoys.
TEST_P(KeyboardBomb, RemovesTheFirstDecoysOnceAndNothingElse) {
    const Letters& decoys = GetParam().Decoys;
    Play("کتابی", FiveLetters, decoys);
    Open();
    PressPanel("Bomb");
    // Holds for every row: the bomb costs its full 50 and its button goes away even when there is
    // no decoy to remove.
    EXPECT_EQ(Coins(), 200 - 50);
    EXPECT_FALSE(keyboard->BombButtonObj->ActiveSelf());
    Seconds(0.5f);
    for (std::size_t i = 0; i < decoys.size(); ++i) {
        UI_Keyboard_Button* key = KeyOf(decoys[i]);
        // Goes by the place in the authored list, not by the place of the key in the shuffled row.
        const bool removed = static_cast<int>(i) < GetParam().Removed;
        EXPECT_EQ(key->isRemoved, removed) << decoys[i];
        EXPECT_EQ(key->MyAnimator->IsInState("Key_Remove"), removed) << decoys[i];
        EXPECT_EQ(key->MyButton->Interactable, !removed) << decoys[i];
    }
    for (const std::string& letter : FiveLetters) EXPECT_FALSE(KeyOf(letter)->isRemoved) << letter;
    // The row without decoys has no first element, so the guard must stay in front of decoys[0].
    if (GetParam().Removed > 0) {
        EXPECT_NE(PressAnswer(world, decoys[0]), "") << "a removed key cannot be pressed";
    }
}

// How many go depends on how many there are: 4 of 6, 2 of 3, and a single decoy is removed too.
INSTANTIATE_TEST_SUITE_P(Decoys, KeyboardBomb, ::testing::Values(
    BombCase{{"د", "ر", "ز", "س", "ش", "م"}, 4},
    BombCase{{"د", "ر", "ز"}, 2},
    BombCase{{"د"}, 1},
    BombCase{{}, 0}));

TEST_F(KeyboardTest, RemovedKeysStayRemovedAcrossHidingAndRebuilding) {
    Play("کتابی", FiveLetters, SevenDecoys);
    Open();
    PressPanel("Bomb");
    PressPanel("Close");
    Seconds(0.4f);
    // The keys were hidden with the page, so the removed state has to be put back on opening
    // instead of being played through from the start.
    Open();
    UI_Keyboard_Button* key = KeyOf("د");
    EXPECT_TRUE(key->MyAnimator->IsInState("Key_Remove")) << "a shown removed key jumps straight to its state";

    Type("ک");
    // The rebuild drops the typed letter but not the bomb, which is kept with the level. Since the
    // choice follows the authored order, the same four letters are removed even if the keys are
    // shuffled differently.
    keyboard->Init(0, FiveLetters, SevenDecoys, "کتابی");
    Open();
    Frames(1);
    EXPECT_EQ(Slots(), "_____");
    EXPECT_EQ(Cursor(), 0) << "a rebuild starts typing over";
    for (const char* letter : {"د", "ر", "ز", "س"}) EXPECT_TRUE(KeyOf(letter)->isRemoved) << letter;
    EXPECT_FALSE(KeyOf("ش")->isRemoved);
    EXPECT_FALSE(keyboard->BombButtonObj->ActiveSelf());
}

TEST_F(KeyboardTest, ABombTheWalletRefusesChangesNothing) {
    Play("کتابی", FiveLetters, SevenDecoys);
    // Below the bomb's price of 50, so the purchase is refused: no count, no coins taken, and the
    // button stays for a later try.
    world.Prefs().SetInt("Coin", 10);
    Open();
    PressPanel("Bomb");
    EXPECT_EQ(Level().LetterBombPurchasedCount(), 0);
    EXPECT_EQ(Coins(), 10);
    EXPECT_TRUE(keyboard->BombButtonObj->ActiveSelf());
    for (auto& key : keyboard->Buttons) EXPECT_FALSE(key->isRemoved);
}

// ---- Test shortcuts

TEST_F(KeyboardTest, TheCheatButtonShowsOnlyInTestModeAndSolvesTheLevel) {
    Play("کتابی", FiveLetters, SevenDecoys);
    EXPECT_FALSE(keyboard->CheatButtonObj->ActiveSelf());
    main->IsDebugMode = true;
    // The keyboard is built a second time after the mode changes, so the button is looked for on
    // one built in test mode.
    Play("کتابی", FiveLetters, SevenDecoys);
    Open();
    Type("کت");
    PressPanel("Cheat");
    EXPECT_TRUE(gameplay->IsEndGame);
    // The shortcut puts the whole answer into InputWord and lets the check run on that. It does
    // not go through the slots, so InputWordNonSpace no longer matches InputWord afterwards.
    EXPECT_EQ(keyboard->InputWord, "کتابی");
    EXPECT_EQ(keyboard->InputWordNonSpace, "کت") << "the slots keep what was typed";
}

TEST_F(KeyboardTest, KeyZSolvesOnlyInDevelopmentBuilds) {
    Play("کتابی", FiveLetters, SevenDecoys);
    Open();
    // The key goes down and up with the page open, and the outcome depends on how the tests are
    // built. Without the define the key must not leave a letter behind either.
    input.PushKey("z", true);
    input.PushKey("z", false);
    Frames(2);
#ifdef OTAGH_DEVELOPMENT
    EXPECT_TRUE(gameplay->IsEndGame);
#else
    EXPECT_FALSE(gameplay->IsEndGame);
    EXPECT_EQ(keyboard->InputWord, "");
#endif
}

// ---- The answer script line

TEST_F(KeyboardTest, PressAnswerNamesALetterWithNoKeyAndNeedsAnOpenPage) {
    Play("کتابی", FiveLetters, SevenDecoys);
    EXPECT_EQ(PressAnswer(world, "ک"), "answer: the answer keyboard is not open");
    Open();
    // The first letter has a key and is pressed. The second has none, so the call stops there and
    // names it with its code point, which tells apart letters that look alike.
    std::string error = PressAnswer(world, "کگ");
    EXPECT_NE(error.find("\"گ\" (U+06AF)"), std::string::npos) << error;
    EXPECT_EQ(keyboard->InputWord, "ک") << "the letters before the missing one were pressed";
}

// ---- The keyboard object in the room

struct RoomKeyboardCase {
    // Also becomes the last part of the test's name, so it may hold only letters and digits and
    // must differ from row to row.
    const char* Name;
    TouchPad::TouchState State;
    bool IsActive;
    bool Frozen;
    bool Opens;
};

class RoomKeyboard : public KeyboardTest, public ::testing::WithParamInterface<RoomKeyboardCase> {};

TEST_P(RoomKeyboard, OpensThePageOnTheEndOfATouchWhileActiveAndNotFrozen) {
    const RoomKeyboardCase& c = GetParam();
    Play("کتابی", FiveLetters, SevenDecoys);
    engine::GameObject& object = world.CreateObject("RoomKeyboard");
    TouchPad& pad = object.AddComponent<TouchPad>();
    InGameKeyboard& roomKeyboard = object.AddComponent<InGameKeyboard>();
    roomKeyboard.IsActive = c.IsActive;
    gameplay->InGameKeyBoard = roomKeyboard;
    gameplay->GameIsFreeze = c.Frozen;
    Frames(1);
    // Raised on the pad directly, past the pad's own test for a freeze. The frozen row therefore
    // shows that the page stays shut even if such an event does arrive.
    pad.OnTocuhResult.Raise(0, c.State, {});
    EXPECT_EQ(PageOpen(), c.Opens);
    if (c.Opens) {
        EXPECT_FALSE(roomKeyboard.IsActive) << "the open page keeps the room's keyboard from opening it again";
    }
}

// Only the end of a touch opens the page. The last two rows send that same event and turn one
// condition round each: the room's keyboard inactive, then the game frozen.
INSTANTIATE_TEST_SUITE_P(Touches, RoomKeyboard, ::testing::Values(
    RoomKeyboardCase{"Released", TouchPad::TouchState::Cancel, true, false, true},
    RoomKeyboardCase{"Pressed", TouchPad::TouchState::Start, true, false, false},
    RoomKeyboardCase{"Held", TouchPad::TouchState::Hold, true, false, false},
    RoomKeyboardCase{"PageAlreadyOpen", TouchPad::TouchState::Cancel, false, false, false},
    RoomKeyboardCase{"Frozen", TouchPad::TouchState::Cancel, true, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
