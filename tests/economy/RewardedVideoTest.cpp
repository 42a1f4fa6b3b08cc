// Rewarded videos from the wallet's side: the house film as the ad manager shows it, the reward that
// waits in the store for OK, and the level's free-coin button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/AdSettings.h"
#include "economy/HouseVideoAdBuilder.h"
#include "economy/HouseVideoAdSystem.h"
#include "economy/InGameFreeCoinBuilder.h"
#include "economy/InterestialAdManager.h"
#include "economy/UI_InGameFreeCoin.h"
#include "engine/Log.h"
#include "menus/ShellWorld.h"

namespace {

// The amount is part of the text, so this matches only while the reward is 20 and no earlier
// reward is waiting to be added to it.
constexpr const char* RewardOf20 = ".ﻪﻜﺳ 20 ﻮﯾﺪﯾﻭ ىﺎﺷﺎﻤﺗ ﻩﺰﯾﺎﺟ";
constexpr const char* FailedText = ".ﺪﻣﺁ ﺶﯿﭘ ﯽﻠﻜﺸﻣ ﺶﯾﺎﻤﻧ ﺪﻨﯾﺍﺮﻓ ﺭﺩ\n.ﺪﯿﻨﻛ ﻥﺎﺤﺘﻣﺍ ﺮﮕﯾﺩ ﻪﻘﯿﻗﺩ ﺪﻨﭼ";
constexpr const char* CancelledText = ".ﺪﺷ ﻞﺴﻨﻛ ﺎﻤﺷ ﻂﺳﻮﺗ ﺪﻨﯾﺁﺮﻓ";
constexpr const char* Ok = "Core/Canvas/MessageBox/Panel/Card/Ok";
// The extra tenth of a second carries a test past the end of the film, so that the result has been
// reported when the wait is over.
constexpr float FilmSeconds = 6.1f;  // content/Videos/HouseAd runs 6 s

// Adds one real ad system to the shell world, so that a request runs the whole way: the wallet
// asks the ad manager, the manager plays the house film, and the outcome returns to the wallet as
// a message.
class RewardedVideoTest : public ::testing::Test, public ShellWorld {
protected:
    RewardedVideoTest() {
        ads = InterestialAdManager::Instance();
        {
            // The inner block closes the construction scope before the system is registered and
            // the first frame runs.
            engine::World::ConstructionScope scope(world);
            house = &BuildHouseVideoAd(*core->Find("Canvas"), {"HouseVideo", "HouseVideo", true, "Videos/HouseAd"});
        }
        ads->adSystems.push_back(house);
        Frames(1);
    }

    bool FilmShown() { return ShellWorld::Shown("Core/Canvas/HouseVideo/Screen"); }
    // Count and Pending read the stored values rather than the manager's own state, so they show
    // what a restart would find. A missing key reads as 0.
    int Count() { return world.Prefs().GetInt("-Ad_AdCount", 0); }
    int Pending() { return world.Prefs().GetInt("-Ad_PendingCoin", 0); }
    // The placeholder keeps the text of a box already closed from passing as a current message.
    std::string Message() { return message->IsShown() ? message->MessageText->GetText() : "(no message)"; }

    InterestialAdManager* ads = nullptr;
    HouseVideoAdSystem* house = nullptr;
};

TEST_F(RewardedVideoTest, AWatchedFilmPaysOnOkOnce) {
    ASSERT_TRUE(ads->IsAdAvailable());
    wallet->ShowVideoAd();
    Frames(1);
    EXPECT_TRUE(FilmShown());
    EXPECT_TRUE(house->Player->IsPlaying());
    EXPECT_EQ(world.Prefs().GetInt("IAOR", 0), 1);
    EXPECT_FALSE(ads->IsAdAvailable()) << "one film at a time";

    // The end of the film counts the ad and stores the reward as pending. The balance stays at 200
    // until OK moves the 20 over and clears the pending amount.
    Seconds(FilmSeconds);
    EXPECT_FALSE(FilmShown());
    EXPECT_EQ(Message(), RewardOf20);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Pending(), 20);
    EXPECT_EQ(Coins(), 200);
    Press(Ok);
    EXPECT_EQ(Coins(), 220);
    EXPECT_EQ(Pending(), 0);
    // The default of -1 makes a missing key fail, so 0 must really have been written over the 1
    // set while the film ran.
    EXPECT_EQ(world.Prefs().GetInt("IAOR", -1), 0);
}

enum class Cut { CloseButton, ObjectHidden, ObjectDestroyed };

class FilmCut : public RewardedVideoTest, public ::testing::WithParamInterface<Cut> {};

TEST_P(FilmCut, AFilmClosedOrCutShortPaysAndCountsNothing) {
    wallet->ShowVideoAd();
    // Two seconds into a film of six, so that each cut falls in the middle of playback.
    Seconds(2);
    ASSERT_TRUE(house->Player->IsPlaying());
    switch (GetParam()) {
    case Cut::CloseButton: Press("Core/Canvas/HouseVideo/Screen/Close"); break;
    case Cut::ObjectHidden: house->Owner().SetActive(false); break;
    case Cut::ObjectDestroyed: world.Destroy(house->Owner()); break;
    }
    // Lets the cut be carried out and reported. The checks after it go by path and stored values,
    // not through house, whose object is gone in the ObjectDestroyed case.
    Frames(1);
    EXPECT_EQ(Message(), CancelledText);
    EXPECT_FALSE(FilmShown());
    EXPECT_EQ(world.Prefs().GetInt("IAOR", -1), 0);
    Press(Ok);
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cuts, FilmCut, ::testing::Values(Cut::CloseButton, Cut::ObjectHidden, Cut::ObjectDestroyed));

TEST_F(RewardedVideoTest, AClipThatDoesNotLoadFails) {
    house->Clip = "Videos/NoSuchFilm";
    EXPECT_FALSE(house->IsAdAvailable());
    std::vector<AdShowResult> results;
    // Calls the system directly, past the manager and the wallet. The outcome must arrive before
    // ShowAd returns, as no frame runs before the check, and the vector would reveal a second
    // report.
    house->ShowAd([&](AdShowResult result, const std::string& system) {
        results.push_back(result);
        EXPECT_EQ(system, "HouseVideo");
    }, false);
    EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Failed});
    EXPECT_FALSE(FilmShown());
}

// The game closed before OK.
TEST_F(RewardedVideoTest, ARewardLeftUnconfirmedIsOfferedAgainAtTheNextStart) {
    wallet->OnResultAdVideo(AdShowResult::Showed, "");
    // The reward was stored when the outcome came in, not at OK, so the new start finds it and
    // shows the message again.
    Restart();
    EXPECT_EQ(Message(), RewardOf20);
    Press(Ok);
    EXPECT_EQ(Coins(), 220);
    // A second start proves that OK cleared the stored reward: nothing is offered and the balance
    // stays at 220.
    Restart();
    EXPECT_FALSE(message->IsShown());
    EXPECT_EQ(Coins(), 220);
}

TEST_F(RewardedVideoTest, ARewardWhoseMessageWasReplacedIsPaidWithTheNext) {
    wallet->OnResultAdVideo(AdShowResult::Installed, "");
    // Takes over the message box, so the next OK belongs to this message and pays nothing. The 20
    // stays pending.
    message->ShowMessage("another", {});
    Press(Ok);
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(Pending(), 20);
    // The new 20 is added to the 20 still waiting: the message offers 40, and one OK takes the
    // balance from 200 to 240.
    wallet->OnResultAdVideo(AdShowResult::Showed, "");
    EXPECT_EQ(Message(), ".ﻪﻜﺳ 40 ﻮﯾﺪﯾﻭ ىﺎﺷﺎﻤﺗ ﻩﺰﯾﺎﺟ");
    Press(Ok);
    EXPECT_EQ(Coins(), 240);
    EXPECT_EQ(Pending(), 0);
}

TEST_F(RewardedVideoTest, AnUnknownOutcomeToldAsAFailure) {
    engine::Log::Clear();
    // A value outside the named outcomes must still end in a message, and must not pay.
    wallet->OnResultAdVideo(static_cast<AdShowResult>(7), "");
    EXPECT_EQ(Message(), FailedText);
    bool logged = false;
    for (const engine::LogLine& line : engine::Log::Lines()) logged |= line.Text.find("unknown ad result 7") != std::string::npos;
    EXPECT_TRUE(logged);
    Press(Ok);
    EXPECT_EQ(Coins(), 200);
}

// ---- The level's free-coin button

class FreeCoinTest : public RewardedVideoTest {
protected:
    // The base constructor has already registered the film, so the button finds a video at its
    // first look.
    FreeCoinTest() {
        {
            engine::World::ConstructionScope scope(world);
            button = &BuildInGameFreeCoin(AddCanvas("Pages"));
        }
        Frames(1);
    }
    bool Coloured() { return button->ButtonImage->Sprite == button->ColorSprite; }

    UI_InGameFreeCoin* button = nullptr;
};

TEST_F(FreeCoinTest, TheButtonIsColouredWhileAVideoIsToBeHadAndLooksAgainEvery5Seconds) {
    // Coloured compares sprites, so it could not tell the two states apart if both were the same
    // one.
    ASSERT_NE(button->ColorSprite, button->WhiteSprite);
    EXPECT_TRUE(Coloured());
    house->ManualEnabled = false;
    // 4.9 s is still before the next look, so the button keeps its old colour although the video
    // is gone. The further 0.2 s passes the 5 s mark.
    Seconds(4.9f);
    EXPECT_TRUE(Coloured());
    Seconds(0.2f);
    EXPECT_FALSE(Coloured());

    // A press looks at once: the film running leaves none to be had.
    house->ManualEnabled = true;
    Press("Pages/FreeCoin/Button");
    EXPECT_TRUE(house->IsShowing());
    EXPECT_FALSE(Coloured());
}

TEST_F(FreeCoinTest, ShownAgainTheButtonLooksAtOnceAndKeepsLooking) {
    house->ManualEnabled = false;
    Seconds(5.1f);
    ASSERT_FALSE(Coloured());
    button->Owner().SetActive(false);
    house->ManualEnabled = true;
    // Hidden for longer than one interval. The colour must then be right one frame after showing,
    // without waiting for another 5 s.
    Seconds(7);
    button->Owner().SetActive(true);
    Frames(1);
    EXPECT_TRUE(Coloured());
    // Checks that the repeated look was started again as well, not just the single one on showing.
    house->ManualEnabled = false;
    Seconds(5.1f);
    EXPECT_FALSE(Coloured());
}

} // namespace
