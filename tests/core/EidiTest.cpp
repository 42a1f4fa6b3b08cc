// The holiday-gift window built as the menu builds it, over the shipped gifts or a list of a given
// length: which series and eggs it shows, when a gift is available, receiving, and its bit set.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "economy/CoinSystem.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Ui.h"
#include "events/BitwiseFlag.h"
#include "events/ChanceEgg.h"
#include "events/Eidi.h"
#include "events/GiftWindowBuilder.h"
#include "support/TestWorld.h"
#include "ui/Widgets.h"

using Zembrot::BitwiseFlag;
using Zembrot::ChanceEgg;
using Zembrot::Eidi;

namespace {

// Ends with a slash so that a child's name can be appended directly. Uses with + wrap one side in
// std::string, because two C strings cannot be added.
constexpr const char* Content = "Canvas/Gifts/Root/Card/Content/";

// Each test gets its own world, wallet and gift window. Progress lives in the world's Prefs, which
// Rebuild leaves alone, so a test that runs several cases clears the store itself.
class EidiTest : public ::testing::Test {
protected:
    TestWorld game;
    engine::GameObject* canvas = nullptr;
    Eidi* eidi = nullptr;
    CoinSystem* wallet = nullptr;

    void SetUp() override {
        engine::Log::Clear();
        // 20 March 2025 is day 31 + 28 + 20 = 79 of the year, and years are stored less 2018, so
        // today's collection reads as year 7, day 79 in the tests below.
        game.world.Device().SetNow({2025, 3, 20, 10, 0, 0, 0, 0});
        wallet = &game.world.CreateObject("Wallet").AddComponent<CoinSystem>();
        Rebuild();
    }
    // A fresh window: it reads the flags once.
    void Rebuild() {
        if (canvas) game.world.Destroy(*canvas);
        game.Frames(1);
        canvas = &game.AddCanvas();
        eidi = &BuildGiftWindow(*canvas);
        game.Frames(1);
    }
    // A list of count gifts in place of the shipped one, before the window first reads its flags.
    void UseGifts(int count) {
        // Has to come after Rebuild, which brings back the builder's own list. Gift p pays 10 + p
        // coins, so amounts differ from gift to gift, and it has no picture.
        eidi->gifts.clear();
        for (int p = 0; p < count; ++p) eidi->gifts.push_back({"gift " + std::to_string(p), nullptr, 10 + p});
    }
    engine::Prefs& Store() { return game.world.Prefs(); }
    // Packs 30 gifts into each stored number: gift 31 is bit 1 of zembroteidival1. A number is
    // overwritten, not merged with what was stored, and one without any of the given gifts is not
    // written at all. The window reads the flags once, so call this before Open.
    void Collect(const std::set<int>& gifts) {
        std::map<int, std::uint32_t> bits;
        for (int p : gifts) bits[p / 30] |= std::uint32_t{1} << (p % 30);
        for (auto [k, number] : bits) Store().SetInt("zembroteidival" + std::to_string(k), static_cast<int>(number));
    }
    void Open() {
        eidi->Activate();
        game.Frames(1);
    }
    // One character per slot, left to right: "O-O" means that only the middle egg is hidden.
    std::string ShownEggs() {
        std::string shown;
        for (int k = 0; k < 3; ++k) shown += game.Shown(Content + std::string("Egg") + std::to_string(k)) ? 'O' : '-';
        return shown;
    }
    ChanceEgg& Egg(int k) { return *eidi->eggs.at(k); }
    // The default wait runs slightly past the reveal, so the receive button is there to press
    // afterwards. Pass a shorter time to stop in the middle of the reveal.
    void BreakAndWait(int k, float seconds = Eidi::RevealSeconds + 0.2f) {
        game.Press(Content + std::string("Egg") + std::to_string(k));
        game.Seconds(seconds);
    }
    // Searches all lines since the last Log::Clear, so a loop over cases must clear the log before
    // each one, or an earlier case's warning would count for a later one.
    static bool Logged(const std::string& part) {
        for (const engine::LogLine& line : engine::Log::Lines())
            if (line.Text.find(part) != std::string::npos) return true;
        return false;
    }
};

} // namespace

// 5 is binary 101, so bits 0 and 2 start set. Setting bit 30 and clearing bit 0 leaves 2^30 + 4.
TEST(ZembrotBitwiseFlag, ReadsAndWritesBitsZeroToThirtyOnly) {
    BitwiseFlag flag = BitwiseFlag::FromInt(5);
    EXPECT_TRUE(flag[0]);
    EXPECT_FALSE(flag[1]);
    EXPECT_TRUE(flag[2]);
    flag[30] = true;
    flag[0] = false;
    EXPECT_EQ(flag.ToInt(), (1 << 30) + 4);
    for (int index : {31, -1, 32, INT_MIN}) {
        // as_const makes this read go through the const operator[], while the assignment below
        // uses the non-const one, so both have to refuse the index. Index 31 would be the sign bit
        // of the int.
        EXPECT_THROW({ bool read = std::as_const(flag)[index]; (void)read; }, std::out_of_range) << index;
        try {
            flag[index] = true;
            ADD_FAILURE() << "wrote " << index;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Index Out of Range");
        }
    }
    EXPECT_EQ(flag.ToInt(), (1 << 30) + 4) << "a refused write changes nothing";
    // A negative number reads no bit at all, as its shifted remainders are 0 or -1.
    const BitwiseFlag negative(-1);
    for (int bit = 0; bit <= 30; ++bit) EXPECT_FALSE(negative[bit]) << bit;
    // -5 has every bit set except bit 2. Clearing bits 0 to 30 leaves the sign bit alone, which is
    // INT_MIN.
    BitwiseFlag reset(-5);
    reset.ResetAll();
    EXPECT_EQ(reset.ToInt(), INT_MIN) << "bits 0 to 30 cleared, the sign left";
}

// Numbers below 2 come back in plain decimal, which is why -3 gives "-3" and not a two's
// complement pattern. From 2 on the digits are base two, up to 31 ones for INT_MAX.
TEST(ZembrotBitwiseFlag, GetBinaryWritesBaseTwoAndSmallNumbersInDecimal) {
    const std::pair<int, const char*> cases[] = {
        {5, "101"}, {1, "1"}, {0, "0"}, {2, "10"}, {-3, "-3"}, {1 << 30, "1000000000000000000000000000000"},
        {INT_MAX, "1111111111111111111111111111111"}};
    for (const auto& [n, binary] : cases) EXPECT_EQ(BitwiseFlag::GetBinary(n), binary) << n;
}

// Doubled braces are no escape: in "{{0}}" the inner placeholder is replaced and the outer braces
// stay. An unclosed "{0" and an index other than 0 are kept as they stand.
TEST(EidiSerieFormat, ReplacesEachPlaceholderAndLeavesOtherBracesAsText) {
    const std::tuple<const char*, const char*> cases[] = {
        {"سبد {0}", "سبد بهار"}, {"{0} / {0}", "بهار / بهار"}, {"{1} {0}", "{1} بهار"},
        {"{{0}}", "{بهار}"},     {"{0", "{0"},                {"", ""}, {"no label", "no label"}};
    for (const auto& [format, text] : cases) EXPECT_EQ(Eidi::FormatSerie(format, "بهار"), text) << format;
}

// A series is three gifts starting at a multiple of 3. With 33 gifts and 0 to 31 collected, the
// first one left is 32, so the series starts at 30 and only slot 2 shows an egg. The counts around
// 30 and 60 cross from one stored number to the next.
TEST_F(EidiTest, TheWindowShowsTheSeriesOfTheFirstGiftLeftWithAnEggForEachOfItsGiftsLeft) {
    struct Case {
        int Count;
        std::set<int> Collected;
        int Start;
        const char* Eggs;  // slots 0, 1, 2: O shown
        bool Available;    // on a day with no collection
    };
    std::set<int> upTo29, upTo30, upTo31, upTo32, upTo59, upTo60;
    for (int p = 0; p <= 60; ++p) {
        if (p <= 29) upTo29.insert(p);
        if (p <= 30) upTo30.insert(p);
        if (p <= 31) upTo31.insert(p);
        if (p <= 32) upTo32.insert(p);
        if (p <= 59) upTo59.insert(p);
        upTo60.insert(p);
    }
    // Leaves just the last bit of the first stored number clear, so the window has to reach series
    // 27 to 29 and show its third egg.
    std::set<int> allBut29 = upTo29;
    allBut29.erase(29);
    const Case cases[] = {
        {30, {}, 0, "OOO", true},
        {30, {0, 2}, 0, "-O-", true},
        {30, {0, 1, 2}, 3, "OOO", true},
        {30, allBut29, 27, "--O", true},
        {30, upTo29, 0, "---", false},
        {31, upTo29, 30, "O--", true},
        {31, upTo30, 30, "---", false},
        {33, upTo31, 30, "--O", true},
        {33, upTo32, 33, "---", false},
        {60, upTo29, 30, "OOO", true},
        {60, upTo59, 0, "---", false},
        {61, upTo59, 60, "O--", true},
        {61, upTo60, 60, "---", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Count) + " gifts, " + std::to_string(c.Collected.size()) + " collected");
        // The order matters: empty the store, build a window that has not read its flags yet, swap
        // the gift list, store the collected bits, and only then open.
        Store().DeleteAll();
        Rebuild();
        UseGifts(c.Count);
        Collect(c.Collected);
        Open();
        EXPECT_EQ(ShownEggs(), c.Eggs);
        // With no gift left no series is on show, so the Start values in those rows are not
        // checked.
        const bool none = std::string(c.Eggs) == "---";
        if (!none) {
            EXPECT_EQ(eidi->StartIndex(), c.Start);
        }
        EXPECT_EQ(game.Shown("Canvas/Gifts/Root/Card/Content"), !none);
        EXPECT_EQ(game.Shown("Canvas/Gifts/Root/Card/NoMoreGifts"), none);
        EXPECT_FALSE(game.Shown("Canvas/Gifts/Root/Card/Lock")) << "no lock over the no-more-gifts panel";
        // The store holds no collection date here, so the answer depends only on whether a gift is
        // left.
        EXPECT_EQ(eidi->GiftIsAvailable(), c.Available);
    }
}

// The year is compared before the day: after year 6, day 365, the first of January 2025 is year 7,
// day 1 and counts as later although its day number is smaller. An earlier date in either part
// gives no gift.
TEST_F(EidiTest, AGiftIsAvailableOncePerCalendarDayAndNotWhileTheClockIsBehindTheLastOne) {
    struct Case {
        const char* Name;
        std::optional<std::pair<int, int>> Last;  // stored year - 2018 and day of the year
        engine::Device::DateTime Now;
        bool Available;
    };
    const Case cases[] = {
        {"a new player", std::nullopt, {2025, 3, 20, 10, 0, 0, 0, 0}, true},
        {"the same day", std::pair{7, 79}, {2025, 3, 20, 23, 59, 0, 0, 0}, false},
        {"the next day", std::pair{7, 79}, {2025, 3, 21, 0, 0, 1, 0, 0}, true},
        {"a year later, same day", std::pair{7, 79}, {2026, 3, 20, 10, 0, 0, 0, 0}, true},
        {"New Year after the last day", std::pair{6, 365}, {2025, 1, 1, 10, 0, 0, 0, 0}, true},
        {"the clock set back a year", std::pair{6, 365}, {2023, 6, 1, 10, 0, 0, 0, 0}, false},
        {"the clock set back a day", std::pair{7, 79}, {2025, 3, 19, 10, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Store().DeleteAll();
        if (c.Last) {
            Store().SetInt("zembroteidilastyear", c.Last->first);
            Store().SetInt("zembroteidilastday", c.Last->second);
        }
        // The window from SetUp serves all the cases, so GiftIsAvailable has to look at the stored
        // date and the clock on each call instead of keeping an earlier answer.
        game.world.Device().SetNow(c.Now);
        EXPECT_EQ(eidi->GiftIsAvailable(), c.Available);
    }
}

// With 30 gifts the valid bits are 0 to 29, so a stored 2^30 + 7 is cut to 7 and the first gift
// left is 3. With 31 gifts the second number has one valid bit, so 0b110 there is cut to 0 and
// gift 30 is still on offer.
TEST_F(EidiTest, StoredFlagsAreReadMaskedToTheBitsOfTheirGifts) {
    struct Case {
        int Count;
        int Stored0, Stored1;
        int Start;  // the series shown: the first gift whose masked bit is clear
        bool Warned;
    };
    const Case cases[] = {
        {30, -1, 0, -1, true},                      // negative: every gift collected, not every gift offered
        {30, INT_MAX, 0, -1, true},                 // bit 30 is no gift
        {30, (1 << 30) | 0b111, 0, 3, true},
        {31, (1 << 30) - 1, 0b110, 30, true},       // gifts 31 and 32 do not exist
        {31, (1 << 30) - 1, 0, 30, false},
        {30, 0b111, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Count) + " gifts, stored " + std::to_string(c.Stored0) + " and " +
                     std::to_string(c.Stored1));
        Store().DeleteAll();
        engine::Log::Clear();
        Rebuild();
        UseGifts(c.Count);
        Store().SetInt("zembroteidival0", c.Stored0);
        // A zero leaves the second key out of the store, so those cases also cover a number that
        // was never written.
        if (c.Stored1) Store().SetInt("zembroteidival1", c.Stored1);
        Open();
        if (c.Start < 0) {
            EXPECT_TRUE(game.Shown("Canvas/Gifts/Root/Card/NoMoreGifts"));
            EXPECT_FALSE(eidi->GiftIsAvailable());
        } else {
            EXPECT_EQ(eidi->StartIndex(), c.Start);
        }
        EXPECT_EQ(Logged("bits beyond its gifts"), c.Warned);
    }
    // What is written back is the masked number with the new bit, never the damage.
    Store().DeleteAll();
    Rebuild();
    UseGifts(30);
    Store().SetInt("zembroteidival0", (1 << 30) | 0b11);
    Open();
    // Gifts 0 and 1 are taken, so slot 2 holds the only egg left. Its bit added to the masked 0b11
    // gives 0b111, with bit 30 gone.
    BreakAndWait(2);
    game.Press(std::string(Content) + "Recieve");
    EXPECT_EQ(Store().GetInt("zembroteidival0", 0), 0b111);
}

// Nothing is added to OnCollect here, so the coins in the wallet must come from the window itself
// and not from a subscriber.
TEST_F(EidiTest, ReceivingRecordsTheGiftAndItsDayAndPaysItsCoinsWithoutAnyListener) {
    ASSERT_EQ(eidi->gifts.size(), 30u) << "the shipped gifts";
    const int coins = wallet->Coin();
    Open();
    EXPECT_EQ(ShownEggs(), "OOO");
    EXPECT_FALSE(game.Shown(std::string(Content) + "Recieve"));
    // Stops one second into the reveal. The further 1.2 seconds below take it past the end, and
    // only then may the button show.
    BreakAndWait(1, 1);
    EXPECT_FALSE(game.Shown(std::string(Content) + "Recieve")) << "the button waits for the reveal";
    game.Seconds(1.2f);
    ASSERT_TRUE(game.Shown(std::string(Content) + "Recieve"));
    const auto* button = game.Find(std::string(Content) + "Recieve")->GetComponent<engine::RectTransform>();
    const auto* egg = Egg(1).Owner().GetComponent<engine::RectTransform>();
    EXPECT_EQ(button->AnchoredPosition.X, egg->AnchoredPosition.X) << "under the broken egg";
    EXPECT_EQ(Egg(1).insideText->GetText(), Widgets::Shaped(eidi->gifts[1].name));

    game.Press(std::string(Content) + "Recieve");
    // Gift 1 is bit 1 of the first number, hence 0b10. Year 7 and day 79 are the date set in
    // SetUp.
    EXPECT_EQ(Store().GetInt("zembroteidival0", 0), 0b10);
    EXPECT_EQ(Store().GetInt("zembroteidilastyear", 0), 7);
    EXPECT_EQ(Store().GetInt("zembroteidilastday", 0), 79);
    EXPECT_EQ(wallet->Coin(), coins + eidi->gifts[1].CoinCount);
    EXPECT_FALSE(game.Shown("Canvas/Gifts/Root"));
    EXPECT_FALSE(eidi->GiftIsAvailable());

    // The same day: the collected egg gone, the lock over the others, taking their taps.
    Open();
    EXPECT_EQ(ShownEggs(), "O-O");
    EXPECT_TRUE(game.Shown("Canvas/Gifts/Root/Card/Lock"));
    EXPECT_THAT(engine::PressButtonAt(game.world, std::string(Content) + "Egg0"), ::testing::HasSubstr("covered by"));
    // A real click where the egg lies reaches the lock, not the egg.
    const engine::Vec2 at = *engine::ScreenPointOf(game.world, std::string(Content) + "Egg0");
    game.input.PushMouseMove(at);
    // Press and release are pushed with a frame between them, so the UI sees the button held down
    // before it is let go.
    game.input.PushMouseButton(1, true, at);
    game.Frames(1);
    game.input.PushMouseButton(1, false, at);
    // Waits out a whole reveal, so that an egg wrongly broken by the click would have had time to
    // bring up the receive button.
    game.Seconds(Eidi::RevealSeconds + 0.2f);
    EXPECT_TRUE(Egg(0).myAnimator->IsInState(ChanceEgg::ClosedState));
    EXPECT_FALSE(game.Shown(std::string(Content) + "Recieve"));
    game.Press("Canvas/Gifts/Root/Card/Close");
    EXPECT_FALSE(game.Shown("Canvas/Gifts/Root"));

    // A day later the lock goes, but gift 1 stays collected, so its slot remains empty.
    game.world.Device().ShiftNow(std::chrono::hours(24));
    Open();
    EXPECT_FALSE(game.Shown("Canvas/Gifts/Root/Card/Lock"));
    EXPECT_EQ(ShownEggs(), "O-O");
}

// Both eggs can be broken before receiving, but only the last one counts. The second breaks half a
// second after the first, so the first egg's reveal time runs out while the second is still going
// and must not move the button back.
TEST_F(EidiTest, BreakingTwoEggsCollectsTheSecondAndTellsTheListeners) {
    std::vector<std::tuple<int, std::string, int>> told;
    eidi->OnCollect.Add([&](int index, const std::string& name, int coins) { told.emplace_back(index, name, coins); });
    Open();
    game.Press(std::string(Content) + "Egg0");
    game.Seconds(0.5f);
    BreakAndWait(2);
    const auto* button = game.Find(std::string(Content) + "Recieve")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(button->AnchoredPosition.X, Egg(2).Owner().GetComponent<engine::RectTransform>()->AnchoredPosition.X)
        << "under the egg broken last, even after the first egg's reveal time";
    game.Press(std::string(Content) + "Recieve");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::make_tuple(2, eidi->gifts[2].name, eidi->gifts[2].CoinCount));
    // Only bit 2 is set: the gift in the egg broken first stays uncollected.
    EXPECT_EQ(Store().GetInt("zembroteidival0", 0), 0b100);
}

TEST_F(EidiTest, NothingIsReceivedWithoutAnEggBrokenOrOnceTodaysGiftIsTaken) {
    const int coins = wallet->Coin();
    Open();
    // Called directly because the button is hidden until an egg is broken. The window closes all
    // the same, and HasKey shows that not even a zero was stored.
    eidi->RecieveButton_Click();
    EXPECT_FALSE(Store().HasKey("zembroteidival0")) << "no egg broken";
    EXPECT_FALSE(game.Shown("Canvas/Gifts/Root"));

    // Taken meanwhile (another window, or a day's collection by the harness): the button re-checks.
    Open();
    BreakAndWait(0);
    // Writes today's date after the egg is broken, when the window has already let the player go
    // on. Pressing the button must then neither set a bit nor pay.
    Store().SetInt("zembroteidilastyear", 7);
    Store().SetInt("zembroteidilastday", 79);
    game.Press(std::string(Content) + "Recieve");
    EXPECT_FALSE(Store().HasKey("zembroteidival0"));
    EXPECT_EQ(wallet->Coin(), coins);
    EXPECT_TRUE(Logged("No gift to receive now"));
}

// The second opening waits a full RevealSeconds, long enough for the interrupted reveal to have
// finished, so a timer left running would show the button. A GiftIndex of -1 means that no egg is
// chosen.
TEST_F(EidiTest, AWindowClosedDuringTheRevealOpensAgainWithoutTheReceiveButton) {
    Open();
    BreakAndWait(0, 1);
    eidi->OKButton_Click();
    Open();
    game.Seconds(Eidi::RevealSeconds);
    EXPECT_FALSE(game.Shown(std::string(Content) + "Recieve"));
    EXPECT_EQ(eidi->GiftIndex(), -1);
}

TEST_F(EidiTest, AnEggShownAgainAfterItsBreakIsClosedAndWhole) {
    Open();
    BreakAndWait(0);
    ASSERT_TRUE(Egg(0).myAnimator->IsInState("Broken"));
    ASSERT_TRUE(game.Shown(std::string(Content) + "Egg0/Name"));
    // A tap on the broken egg leaves a trigger that must not break it once whole again.
    game.Press(std::string(Content) + "Egg0");
    Egg(0).Activate();
    // Two frames give a trigger left over from the tap time to act, if Activate had not dropped
    // it.
    game.Frames(2);
    EXPECT_TRUE(Egg(0).myAnimator->IsInState(ChanceEgg::ClosedState));
    // ActiveSelf looks at the part's own flag and not at its parents. Top2 has to be active itself
    // although the Cap above it is off, so that it appears together with the Cap at the next
    // break.
    for (const char* part : {"Whole", "Top1", "Cap/Top2", "Bottom"}) EXPECT_TRUE(Egg(0).Owner().Find(part)->ActiveSelf()) << part;
    for (const char* part : {"Name", "Picture", "BottomEgg", "Cap"}) EXPECT_FALSE(Egg(0).Owner().Find(part)->ActiveSelf()) << part;
}

TEST_F(EidiTest, AnEggTellsItsTapOnlyToListenersAndShowsAGiftWithOrWithoutPicture) {
    ChanceEgg& egg = Egg(1);
    // Drops the listeners already on the egg, so the direct taps below do not reach the window,
    // and the first of them finds nobody listening.
    egg.OnClick.Clear();
    egg.index = 1;
    egg.Button_Clicked();  // nothing listens: nothing happens
    std::vector<int> taps;
    egg.OnClick.Add([&](int index) { taps.push_back(index); });
    egg.Button_Clicked();
    EXPECT_EQ(taps, std::vector<int>{1});

    egg.SetReward("سکه", eidi->gifts[0].image);
    EXPECT_TRUE(egg.insideImage->Enabled());
    // The picture from the call before must be switched off, not left beside the new text.
    egg.SetReward("سکه", nullptr);
    EXPECT_FALSE(egg.insideImage->Enabled());
    EXPECT_EQ(egg.insideText->GetText(), Widgets::Shaped("سکه"));

    const engine::Color tint{0.2f, 0.4f, 0.6f, 1};
    // A single top design fills both top1 and top2, the two parts of the upper shell, while the
    // null third argument leaves the bottom without a sprite to show.
    egg.Decorate(tint, eidi->decorations[0].topDesign, nullptr);
    for (engine::Image* shell : {egg.topEgg.Get(), egg.bottomEgg.Get(), egg.fullEgg.Get()}) EXPECT_EQ(shell->Color, tint);
    EXPECT_EQ(egg.top1->Sprite, eidi->decorations[0].topDesign);
    EXPECT_EQ(egg.top2->Sprite, eidi->decorations[0].topDesign);
    EXPECT_FALSE(egg.bottom->Enabled()) << "no design, no plain block";
}

TEST_F(EidiTest, MissingLabelsAndDecorationsAreLoggedAndTheEggsStillShow) {
    // Both lists are emptied before Open, since opening is when the window looks up the label and
    // decoration of its series.
    eidi->series.clear();
    eidi->decorations.clear();
    Open();
    EXPECT_EQ(ShownEggs(), "OOO");
    EXPECT_TRUE(Logged("no label for series 0"));
    EXPECT_TRUE(Logged("no decoration"));
}

TEST_F(EidiTest, TheHarnessResetForgetsTheGiftsOnlyAndTheWindowOffersTheFirstAgain) {
    // Gift 31 lies in the second number, so both flag keys exist and the reset has to remove more
    // than the first.
    Collect({0, 1, 2, 31});
    Store().SetInt("zembroteidilastyear", 7);
    Store().SetInt("zembroteidilastday", 79);
    Store().SetInt("Coin", 500);
    Store().SetInt("LastNumberIndex", 3);
    Store().SetString("-Level1001-IsDone", "1");
    Open();
    eidi->resetprogressfortest();
    for (const char* key : {"zembroteidival0", "zembroteidival1", "zembroteidilastyear", "zembroteidilastday"})
        EXPECT_FALSE(Store().HasKey(key)) << key;
    EXPECT_EQ(Store().GetInt("Coin", 0), 500);
    EXPECT_EQ(Store().GetInt("LastNumberIndex", 0), 3);
    EXPECT_TRUE(Store().HasKey("-Level1001-IsDone"));
    // No Rebuild in between: the same window had already read its flags, so the reset must also
    // clear what it holds in memory, or the collected series would still be skipped.
    Open();
    EXPECT_EQ(eidi->StartIndex(), 0);
    EXPECT_EQ(ShownEggs(), "OOO");
    EXPECT_TRUE(eidi->GiftIsAvailable());
}
