// The win page as the gameplay scene builds it: the coin block, the double-coin badge, the coin reveal
// with its falling ding and the count-down, in a headless world.
#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "gameplay/UI_WinPage.h"
#include "gameplay/WinPageBuilder.h"
#include "menus/ShellWorld.h"

namespace {

class WinPageTest : public ::testing::Test, public ShellWorld {
protected:
    WinPageTest() {
        {
            engine::World::ConstructionScope scope(world);
            page = &BuildWinPage(AddCanvas());
        }
        // Hidden before the first frame, so that Active is what opens the page in each test.
        page->Owner().SetActive(false);
        Frames(1);
    }

    int PartsShown() const {
        int shown = 0;
        for (auto& part : page->CoinParts) shown += part->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // The first of CoinObjs stands for the whole block.
    bool BlockShown() const { return page->CoinObjs.front()->ActiveSelf(); }

    UI_WinPage* page = nullptr;
};

TEST_F(WinPageTest, AFirstWinShowsTheCoinBlockAndTheBadge) {
    // The level is passed as an index from 0 and shown from 1. The badge offers half of the coins
    // won: 25 for 50.
    page->Active(0, 50, true);
    EXPECT_TRUE(page->Owner().ActiveSelf());
    EXPECT_EQ(page->LevelNumber->GetText(), "1");
    EXPECT_TRUE(BlockShown());
    EXPECT_EQ(page->CoinText->GetText(), "50");
    EXPECT_EQ(PartsShown(), 0);
    EXPECT_TRUE(page->DoubleCoinObj->ActiveSelf());
    EXPECT_EQ(page->DoubleCoinText->GetText(), "25");
    EXPECT_TRUE(page->WinSound->IsPlaying());
}

TEST_F(WinPageTest, ThePicturesComeOneByOneWithAFallingDingWhileTheNumberCountsDownToZero) {
    // The length of the reveal and the last pitch checked below both rest on there being six
    // pictures.
    ASSERT_EQ(page->CoinParts.size(), 6u);
    page->Active(4, 1234, true);
    page->ShowCoinParts();
    EXPECT_FLOAT_EQ(page->lerpD, 6 * UI_WinPage::CoinPartSeconds);
    // The first picture and its ding come with the call itself, before any frame has run. The
    // pitch is already one step down.
    EXPECT_EQ(PartsShown(), 1);
    EXPECT_FLOAT_EQ(page->DingSound->Pitch, 1 - UI_WinPage::DingPitchStep);
    EXPECT_TRUE(page->DingSound->IsPlaying());

    // Frames are counted from the call. zeroFrame stays -1 if the number does not reach 0 within
    // the 60 frames allowed.
    int shown = 1, lastShownFrame = 0, zeroFrame = -1, previous = 1234;
    for (int frame = 1; frame <= 60 && zeroFrame < 0; ++frame) {
        Frames(1);
        // At most one picture may appear in a frame, and the n-th lowers the pitch to 1 - n steps.
        // The tolerance leaves room for float rounding.
        if (PartsShown() != shown) {
            ASSERT_EQ(PartsShown(), shown + 1) << "one picture at a time";
            ++shown;
            lastShownFrame = frame;
            EXPECT_NEAR(page->DingSound->Pitch, 1 - shown * UI_WinPage::DingPitchStep, 1e-5);
        }
        const int number = std::stoi(page->CoinText->GetText());
        // The number may stand still between frames but must not rise.
        EXPECT_LE(number, previous);
        previous = number;
        if (number == 0) zeroFrame = frame;
    }
    EXPECT_EQ(shown, 6);
    // The count-down lasts as long as the reveal, give or take the frame the waits end in.
    EXPECT_NEAR(zeroFrame, lastShownFrame, 1);
    Frames(2);
    EXPECT_FALSE(page->lerp);
    EXPECT_EQ(page->CoinText->GetText(), "0");
}

TEST_F(WinPageTest, TheNumberIsHalfWayDownHalfWayThroughTheCountDown) {
    page->Active(0, 50, true);
    page->ShowCoinParts();
    // Set after ShowCoinParts, which works out lerpD itself and would overwrite it. After 30 of
    // the 60 frames 50 has come down to 25.
    page->lerpD = 60 * world.Settings().FixedStep;  // a count-down of exactly 60 frames
    Frames(30);
    EXPECT_EQ(page->CoinText->GetText(), "25");
}

TEST_F(WinPageTest, AnAlreadyRewardedWinShowsNoCoins) {
    page->Active(4, 0, false);
    EXPECT_EQ(page->LevelNumber->GetText(), "5");
    EXPECT_FALSE(BlockShown());
    EXPECT_EQ(PartsShown(), 0);
    // Gives a reveal time to start by itself, which must not happen for a win without coins.
    Seconds(1);
    EXPECT_FALSE(page->lerp);
    EXPECT_EQ(PartsShown(), 0);
}

TEST_F(WinPageTest, AHolidayLevelHasNoDoubleCoinBadge) {
    // Has to be set before Active, which decides about the badge. The coin block and its amount
    // are not affected.
    main->isEydLevel = true;
    page->Active(2, 40, true);
    EXPECT_FALSE(page->DoubleCoinObj->ActiveSelf());
    EXPECT_TRUE(BlockShown());
    EXPECT_EQ(page->CoinText->GetText(), "40");
}

TEST_F(WinPageTest, TheOpeningAnimationGrowsTheCardIn) {
    page->Active(0, 0, false);
    // One frame into the opening the card is still below full size. Half a second later both its
    // scale and the page's alpha must have reached 1.
    Frames(1);
    engine::GameObject& card = *page->Owner().Find("Card");
    EXPECT_LT(card.LocalScale.X, 1);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(card.LocalScale.X, 1);
    EXPECT_FLOAT_EQ(engine::HierarchyAlpha(page->Owner()), 1);
}

} // namespace
