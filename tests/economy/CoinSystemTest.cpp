// The wallet, its board and popups, the coin page and the rewarded-video messages, as the core scene
// builds them, in a headless world.
#include <gtest/gtest.h>

#include <string>

#include "economy/CoinSystemBoard.h"
#include "economy/UI_CoinSystem_Page.h"
#include "economy/UI_DiffrentCoin.h"
#include "menus/ShellWorld.h"

namespace {

// GoogleTest builds a new fixture for each test, so no roll, popup or open page carries over from
// one test to the next. The world, the wallet and the input helpers come from ShellWorld.
class CoinSystemTest : public ::testing::Test, public ShellWorld {
protected:
    CoinSystemTest() { Frames(1); }

    CoinSystemBoard& Board() { return *wallet->CoinBoard; }
    // Hides ShellWorld::Shown(path) in this class and in the tests derived from it, which is why
    // CoinPageOpen has to qualify its call.
    std::string Shown() { return TextAt("Core/Canvas/CoinBoard/Count"); }
    // The texts of the popups now showing, in board order.
    std::vector<std::string> Popups() {
        // The order is that of DCoins, not the order of appearance, and a popup counts as showing
        // as long as its object is active.
        std::vector<std::string> shown;
        for (auto& popup : Board().DCoins)
            if (popup->Owner().ActiveSelf()) shown.push_back(popup->MyText->GetText());
        return shown;
    }
    bool CoinSoundPlays() { return wallet->AudioPlayer->IsPlaying(); }
    bool CoinPageOpen() { return ShellWorld::Shown("Core/Canvas/CoinPage"); }
};

TEST_F(CoinSystemTest, AFirstLaunchHas200CoinsOnTheBoardWithoutARoll) {
    EXPECT_EQ(wallet->Coin(), 200);
    // The 200 comes from a default: the balance reads as 200 while nothing has been stored under
    // "Coin".
    EXPECT_FALSE(world.Prefs().HasKey("Coin"));
    EXPECT_EQ(Shown(), "200");
    EXPECT_FALSE(Board().lerp);
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(CoinPageOpen());
}

TEST_F(CoinSystemTest, SpendingTheWholeBalanceLeavesZeroAndShowsTheLossInRed) {
    ASSERT_TRUE(wallet->UseCoin(200));
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(CoinSoundPlays());
    Frames(1);
    EXPECT_EQ(Popups(), std::vector<std::string>{"-200"});
    EXPECT_EQ(Board().DCoins[0]->MyText->Color, Board().DCoins[0]->Red);
    Seconds(CoinSystemBoard::RollSeconds);
    EXPECT_EQ(Shown(), "0");
    EXPECT_FALSE(Board().lerp);
}

TEST_F(CoinSystemTest, SpendingOneMoreThanTheBalanceChangesNothing) {
    EXPECT_FALSE(wallet->UseCoin(201));
    EXPECT_EQ(Coins(), 200);
    // A refused spend writes nothing, so the key is still missing, just as on a first launch.
    EXPECT_FALSE(world.Prefs().HasKey("Coin"));
    Frames(1);
    EXPECT_FALSE(CoinSoundPlays());
    EXPECT_FALSE(Board().lerp);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Shown(), "200");
}

TEST_F(CoinSystemTest, AddedCoinsAreStoredAtOnceAndShownAfterTheDelay) {
    wallet->AddCoin(50, 1.5f);
    EXPECT_EQ(Coins(), 250);
    // Just short of the 1.5 s delay. The stored balance is already 250, but the board, the popup
    // and the sound all wait.
    Seconds(1.4f);
    EXPECT_EQ(Shown(), "200");
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(CoinSoundPlays());

    // 1.4 + 0.15 = 1.55 s, just past the delay: the popup is up and the roll has begun but not
    // ended.
    Seconds(0.15f);
    EXPECT_EQ(Popups(), std::vector<std::string>{"+50"});
    EXPECT_EQ(Board().DCoins[0]->MyText->Color, Board().DCoins[0]->Green);
    EXPECT_TRUE(CoinSoundPlays());
    EXPECT_TRUE(Board().lerp);
    Seconds(CoinSystemBoard::RollSeconds);
    EXPECT_EQ(Shown(), "250");
}

TEST_F(CoinSystemTest, TheRollIsEasedAndHalfwayAtHalfItsTime) {
    ASSERT_TRUE(wallet->UseCoin(100));
    Seconds(CoinSystemBoard::RollSeconds / 2);
    // The roll runs from 200 down to 100, so half the way is 150. A straight line would stand at
    // 125 after three quarters of the time.
    EXPECT_EQ(Shown(), "150");
    Seconds(CoinSystemBoard::RollSeconds / 4);
    // Past the middle the cubic curve has done more than three quarters of the way.
    EXPECT_LT(std::stoi(Shown()), 125);
}

TEST_F(CoinSystemTest, ASecondChangeRollsOnFromTheNumberOnScreenWithItsOwnPopup) {
    wallet->AddCoin(1000, 0);
    Frames(1);
    Seconds(CoinSystemBoard::RollSeconds / 2);
    const int midway = Board()._targetCoin;
    ASSERT_GT(midway, 200);
    ASSERT_LT(midway, 1200);
    ASSERT_TRUE(wallet->UseCoin(30));
    // The new roll starts from the number on screen, but its target comes from the balance: 200 +
    // 1000 - 30 = 1170. Starting from the old target instead would make the number jump.
    EXPECT_EQ(Board().startLerp, midway);
    EXPECT_EQ(Board().targetLerp, 1170);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"+1,000", "-30"}));
    Seconds(CoinSystemBoard::RollSeconds);
    EXPECT_EQ(Shown(), "1,170");
}

TEST_F(CoinSystemTest, ChangesBeyondTheFreePopupsStillRollTheBoard) {
    // Compared with the size of DCoins rather than a fixed number. Each spend moves the target
    // whether or not a popup was free for it: 200 - 4 * 10 = 160.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(wallet->UseCoin(10));
    EXPECT_EQ(Popups().size(), Board().DCoins.size());
    EXPECT_EQ(Board().targetLerp, 160);
    // A popup's animation ends and frees it for the next change.
    Seconds(1.1f);
    EXPECT_TRUE(Popups().empty());
    ASSERT_TRUE(wallet->UseCoin(10));
    EXPECT_EQ(Popups(), std::vector<std::string>{"-10"});
}

TEST_F(CoinSystemTest, ARefreshToTheNumberOnScreenShowsNothing) {
    // The second argument is the number to show. It equals the 200 already on the board, so there
    // is nothing to roll.
    Board().Refresh(0, 200);
    EXPECT_FALSE(Board().lerp);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(CoinSystemTest, NotEnoughCoinOpensTheCoinPageAtItsTop) {
    auto& page = *wallet->CoinShopPage;
    // Scrolled away first, so that the check for {0, 0} below proves that opening the page resets
    // it.
    page.ContentTransform->AnchoredPosition = {0, -300};
    wallet->NotEnoughCoin();
    Frames(1);
    EXPECT_TRUE(CoinPageOpen());
    EXPECT_EQ(page.ContentTransform->AnchoredPosition, (engine::Vec2{0, 0}));
    EXPECT_EQ(page.VideoAdAvailibityText->GetText(), "ىﺎﺷﺎﻤﺗ\nﻮﯾﺪﯾﻭ");
    EXPECT_EQ(page.VideoAdCoinValue->GetText(), "20");
    Press("Core/Canvas/CoinPage/Card/Close");
    EXPECT_FALSE(CoinPageOpen());
}

TEST_F(CoinSystemTest, TheRewardLabelUsesThousandsSeparators) {
    // The label is filled when the page opens, so the amount has to be set before GoToShop.
    main->VideoAdCoin = 1500;
    wallet->GoToShop();
    Frames(1);
    EXPECT_EQ(wallet->CoinShopPage->VideoAdCoinValue->GetText(), "1,500");
}

// ---- Rewarded videos

TEST_F(CoinSystemTest, WithNoVideoTheVideoButtonOnlyTellsSo) {
    // Nothing in this fixture adds an ad system, so the button has no video to start and the
    // message box is its only effect.
    wallet->GoToShop();
    Frames(1);
    Press("Core/Canvas/CoinPage/Card/Content/Video");
    ASSERT_TRUE(message->IsShown());
    EXPECT_EQ(message->MessageText->GetText(), ".ﺖﺴﯿﻧ ﺩﻮﺟﻮﻣ ﻎﯿﻠﺒﺗ ﺮﺿﺎﺣ ﻝﺎﺣ ﺭﺩ\n.ﺪﯿﻨﻛ ﻥﺎﺤﺘﻣﺍ ﺮﮕﯾﺩ ﻪﻘﯿﻗﺩ ﺪﻨﭼ");
    Press("Core/Canvas/MessageBox/Panel/Card/Ok");
    EXPECT_FALSE(message->IsShown());
    EXPECT_EQ(Coins(), 200);
}

// One outcome and what it must lead to. CoinsAfterOk is the whole balance, so 200 means unpaid and
// 220 means the reward of 20 was added.
struct OutcomeCase {
    AdShowResult Result;
    const char* Message;
    int CoinsAfterOk;
};

class VideoOutcome : public CoinSystemTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(VideoOutcome, EndsInAMessageAndPaysOnlyAWatchedVideoOnOk) {
    const OutcomeCase& c = GetParam();
    wallet->OnResultAdVideo(c.Result, "token");
    ASSERT_TRUE(message->IsShown());
    EXPECT_EQ(message->MessageText->GetText(), c.Message);
    // Frames pass with the message open to show that the reward waits for OK and is not paid by
    // time alone.
    Frames(3);
    EXPECT_EQ(Coins(), 200);
    Press("Core/Canvas/MessageBox/Panel/Card/Ok");
    EXPECT_EQ(Coins(), c.CoinsAfterOk);
    // No display delay: the board is rolling by the next frame.
    Frames(1);
    // The board rolls only if the balance changed, so the unpaid outcomes must leave it still.
    EXPECT_EQ(Board().lerp, c.CoinsAfterOk != 200);
}

// Showed and Installed are the two paying outcomes and share one message. The other three leave
// the balance at 200.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VideoOutcome,
    ::testing::Values(
        OutcomeCase{AdShowResult::Failed, ".ﺪﻣﺁ ﺶﯿﭘ ﯽﻠﻜﺸﻣ ﺶﯾﺎﻤﻧ ﺪﻨﯾﺍﺮﻓ ﺭﺩ\n.ﺪﯿﻨﻛ ﻥﺎﺤﺘﻣﺍ ﺮﮕﯾﺩ ﻪﻘﯿﻗﺩ ﺪﻨﭼ", 200},
        OutcomeCase{AdShowResult::CancelledByUser, ".ﺪﺷ ﻞﺴﻨﻛ ﺎﻤﺷ ﻂﺳﻮﺗ ﺪﻨﯾﺁﺮﻓ", 200},
        OutcomeCase{AdShowResult::ReachLimit, "ﺪﯾﺩﺮﻛ ﻩﺪﻫﺎﺸﻣ ﺍﺭ ﺩﻮﺧ ﻪﻧﺍﺯﻭﺭ ﻎﯿﻠﺒﺗ ١٠ ﺎﻤﺷ\n.ﺪﯿﻨﻛ ﺵﻼﺗ ﻩﺭﺎﺑﻭﺩ ﺍﺩﺮﻓ ﺎﻔﻄﻟ", 200},
        OutcomeCase{AdShowResult::Showed, ".ﻪﻜﺳ 20 ﻮﯾﺪﯾﻭ ىﺎﺷﺎﻤﺗ ﻩﺰﯾﺎﺟ", 220},
        OutcomeCase{AdShowResult::Installed, ".ﻪﻜﺳ 20 ﻮﯾﺪﯾﻭ ىﺎﺷﺎﻤﺗ ﻩﺰﯾﺎﺟ", 220}));

TEST_F(CoinSystemTest, TheRewardMessageWritesTheAmountInPlainDigits) {
    main->VideoAdCoin = 1500;
    // The same 1500 that the coin page writes as "1,500" stands here without a separator.
    wallet->OnResultAdVideo(AdShowResult::Showed, "");
    EXPECT_EQ(message->MessageText->GetText(), ".ﻪﻜﺳ 1500 ﻮﯾﺪﯾﻭ ىﺎﺷﺎﻤﺗ ﻩﺰﯾﺎﺟ");
}

} // namespace
