// The hint button and page as the gameplay scene builds them, over a one-level database, with the real
// wallet and coin page, driven through their buttons in a headless world.
#include <gtest/gtest.h>

#include <string>

#include "core/LevelsDatabase.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/HintBox.h"
#include "gameplay/HintPageBuilder.h"
#include "gameplay/HintSystem.h"
#include "menus/ShellWorld.h"
#include "text/PersianChar.h"
#include "text/Utf.h"

namespace {

constexpr const char* Hint1 = "کلید زیر گلدان است";
// 39 characters, too long for one line of twenty. It splits between words into two lines of 19
// around a single space.
constexpr const char* Hint2 = "به ساعت دیواری نگاه کن و عددها را بشمار";

class HintSystemTest : public ::testing::Test, public ShellWorld {
protected:
    HintSystemTest() {
        // Drops a database that an earlier test may have filled with its own level, so that this
        // test loads a new one.
        LevelsDatabase::Unload();
        {
            // Objects made inside the scope wake when it ends. The gameplay manager is thus
            // already disabled, and the hint page fully wired, by the time they do.
            engine::World::ConstructionScope scope(world);
            // Only what the hints read of it: its scene start would load a room.
            gameplay = &world.CreateObject("GamePlay").AddComponent<GamePlayManager>();
            gameplay->SetEnabled(false);
            hints = &BuildHintPage(AddCanvas());
        }
        Frames(1);
    }
    ~HintSystemTest() override { LevelsDatabase::Unload(); }

    // Starts the one level of the database, as the gameplay scene's start does.
    LevelClass& Play(const std::string& hint2) {
        LevelsDatabase* database = LevelsDatabase::Instance();
        // EXPECT and not ASSERT, because this function returns a value. The load error is printed
        // to explain a null.
        EXPECT_NE(database, nullptr) << LevelsDatabase::LoadError();
        LevelClass level;
        level.Name = "HintTest";
        level.OrginalCode = 1001;
        level.Word = "کلید";
        level.Hint1 = Hint1;
        level.Hint2 = hint2;
        // Replaces the whole list, so a reference returned by an earlier Play must not be used
        // after this.
        database->Levels = {level};
        main->SetPlayedLevelIndex(0);
        // Init comes after the database and the played index are set, since it prepares the hints
        // of the level being played.
        hints->Init();
        Frames(1);
        return database->Levels[0];
    }
    void OpenPage() { Press("Canvas/Hints/HintButton"); }
    void ClosePage() { Press("Canvas/Hints/HintPage/Card/Close"); }
    bool PageOpen() const { return hints->HintPageObj->ActiveSelf(); }
    HintBox& Second() { return *hints->Hint2; }
    engine::Animator& SecondAnimator() { return *Second().MyAnimator; }
    // Asks about the whole hierarchy, because the button sits under Locked and can be hidden by
    // its parent while its own flag is still on.
    bool BuyShown() { return Second().PurchaseButtonObj->ActiveInHierarchy(); }

    GamePlayManager* gameplay = nullptr;
    HintSystem* hints = nullptr;
};

TEST_F(HintSystemTest, TheFirstHintIsOpenAndShapedInLinesOfTwenty) {
    Play(Hint2);
    OpenPage();
    ASSERT_TRUE(PageOpen());
    HintBox& first = *hints->Hint1;
    EXPECT_TRUE(first.IsUnlock);
    EXPECT_TRUE(first.MyAnimator->IsInState("Opened"));
    // The plain letters are searched for and must be gone, since presentation forms have other
    // code points.
    EXPECT_EQ(first.HintText->GetText().find("کلید"), std::string::npos) << "shaped into presentation forms";
    EXPECT_EQ(hints->Hint2ButtonText->GetText(), "60");

    // The longer second hint, broken between words.
    const std::u16string text = Utf8ToUtf16(Second().HintText->GetText()).value_or(u"");
    // Counts in UTF-16, where each of these letters is one unit, while in UTF-8 they take several
    // bytes. The condition start <= size also counts the last line, which has no break after it:
    // for "ab" and "cd" with a break between, start goes 0, 3, 6 against a size of 5, which gives
    // 2 lines.
    int lines = 0;
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        EXPECT_LE(end - start, 20u) << "line " << lines;
        start = end + 1;
    }
    EXPECT_GE(lines, 2);
}

TEST_F(HintSystemTest, AHintOfTwoParagraphsReadsFromItsFirst) {
    // Both paragraphs are shorter than twenty characters, so the only break expected is the one
    // between them.
    Play(std::string("کلید زیر گلدان") + "\n" + "در را باز می‌کند");
    static const PersianChar shaper;
    const std::string first = *shaper.OskelPersianText(std::string_view("کلید زیر گلدان"));
    const std::string second = *shaper.OskelPersianText(std::string_view("در را باز می‌کند"));
    // Each paragraph is shaped alone and then joined in the written order. Shaping the text as one
    // piece could bring the second to the top.
    EXPECT_EQ(Second().HintText->GetText(), first + "\n" + second);
}

TEST_F(HintSystemTest, ALevelWithoutASecondHintShowsOnlyTheFirstBox) {
    Play("");
    OpenPage();
    EXPECT_TRUE(hints->Hint1->Owner().ActiveInHierarchy());
    // ActiveSelf shows that the box itself was switched off, and not just hidden along with a
    // parent.
    EXPECT_FALSE(Second().Owner().ActiveSelf());
}

TEST_F(HintSystemTest, TheSecondHintStaysLockedWithItsBuyButton) {
    Play(Hint2);
    OpenPage();
    EXPECT_FALSE(Second().IsUnlock);
    EXPECT_TRUE(SecondAnimator().IsInState("Locked"));
    EXPECT_TRUE(BuyShown());
}

TEST_F(HintSystemTest, BuyingWithExactlyThePriceUnlocksWithTheAnimationAndKeepsItForTheLevel) {
    LevelClass& level = Play(Hint2);
    // Exactly the price: 60 - 60 leaves 0, so equality must be enough to buy. The test with 59
    // coins covers the other side of the limit.
    wallet->SetCoin(60);
    OpenPage();
    Press("Canvas/Hints/HintPage/Card/Hint2/Locked/Buy");
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Second().IsUnlock);
    EXPECT_TRUE(level.Hint2Purchased());
    EXPECT_TRUE(SecondAnimator().IsInState("Unlocking"));
    EXPECT_TRUE(Second().SwipeAudioSource->IsPlaying());
    EXPECT_FALSE(BuyShown());
    // Lets the unlock animation run out and pass on to Opened.
    Seconds(0.7f);
    EXPECT_TRUE(SecondAnimator().IsInState("Opened"));

    // The same level played again: open at once, without the unlock animation.
    ClosePage();
    // Play puts a newly made LevelClass in the database, so the purchase must be remembered
    // outside that object for this to find it.
    Play(Hint2);
    EXPECT_TRUE(hints->hint2IsPurchased);
    OpenPage();
    EXPECT_TRUE(SecondAnimator().IsInState("Opened"));
    EXPECT_FALSE(BuyShown());
}

TEST_F(HintSystemTest, TooFewCoinsOpenTheCoinPageAndLeaveTheBoxLocked) {
    LevelClass& level = Play(Hint2);
    wallet->SetCoin(59);
    OpenPage();
    Press("Canvas/Hints/HintPage/Card/Hint2/Locked/Buy");
    EXPECT_EQ(Coins(), 59);
    EXPECT_TRUE(Shown("Core/Canvas/CoinPage"));
    EXPECT_FALSE(Second().IsUnlock);
    EXPECT_FALSE(level.Hint2Purchased());
    EXPECT_TRUE(SecondAnimator().IsInState("Locked"));
}

TEST_F(HintSystemTest, TheHintButtonDoesNothingWhileTheGameIsFrozen) {
    Play(Hint2);
    // Touching is allowed here, so the freeze is the only thing that can stop the button. The
    // value must also survive, as a page that never opened has nothing to take away.
    gameplay->_canTouchInGame = true;
    gameplay->GameIsFreeze = true;
    OpenPage();
    EXPECT_FALSE(PageOpen());
    EXPECT_TRUE(gameplay->_canTouchInGame);
}

class HintPageTouch : public HintSystemTest, public ::testing::WithParamInterface<bool> {};

// Runs with touching on and with it off before. The second case matters most: closing the page
// must not switch touching on when something else had switched it off. It also shows that the
// button itself works while touching is off.
TEST_P(HintPageTouch, ThePageTakesTouchingAwayAndGivesBackWhatWasThere) {
    Play(Hint2);
    gameplay->_canTouchInGame = GetParam();
    OpenPage();
    ASSERT_TRUE(PageOpen());
    EXPECT_FALSE(gameplay->_canTouchInGame);
    EXPECT_EQ(gameplay->_beforeHintPageTouch, GetParam());
    EXPECT_TRUE(music->ClickSound->IsPlaying());
    ClosePage();
    EXPECT_FALSE(PageOpen());
    EXPECT_EQ(gameplay->_canTouchInGame, GetParam());
}

INSTANTIATE_TEST_SUITE_P(TouchBefore, HintPageTouch, ::testing::Bool());

// Checks the button's own object, since the talks hide the button and not the page.
TEST_F(HintSystemTest, TheButtonHidesAndShowsForTalks) {
    Play(Hint2);
    hints->VisibilyHint(false);
    EXPECT_FALSE(hints->HintButtonObj->ActiveSelf());
    hints->VisibilyHint(true);
    EXPECT_TRUE(hints->HintButtonObj->ActiveSelf());
}

} // namespace
