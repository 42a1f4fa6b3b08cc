// The gift window's development harness (development builds only): it tells each gift received, moves
// "today" on a day at a time for the window alone, and forgets the gifts and nothing else.
#include <gtest/gtest.h>

#ifdef OTAGH_DEVELOPMENT
#include "economy/CoinSystem.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "events/Eidi.h"
#include "events/GiftTestBuilder.h"
#include "events/GiftWindowBuilder.h"
#include "events/Test.h"
#include "support/TestWorld.h"
#include "ui/Widgets.h"

namespace {

// The whole line has to be equal to the text; a part of it is not enough.
bool Logged(const std::string& text) {
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.Text == text) return true;
    return false;
}

} // namespace

TEST(GiftHarness, TellsGiftsMovesTheWindowsDayAndForgetsOnlyTheGifts) {
    TestWorld game;
    engine::Log::Clear();
    game.world.Device().SetNow({2025, 3, 20, 10, 0, 0, 0, 0});
    game.world.CreateObject("Wallet").AddComponent<CoinSystem>();
    engine::GameObject& canvas = game.AddCanvas();
    Zembrot::Eidi& window = BuildGiftWindow(canvas);
    Zembrot::Test& test = BuildGiftTest(canvas, window);
    // Gives the new components a frame to start before anything is checked or pressed.
    game.Frames(1);
    EXPECT_TRUE(test.badge->ActiveSelf());
    engine::Prefs& store = game.world.Prefs();
    // A key that belongs to the holiday levels, stored so that the reset below can be shown to
    // leave it alone.
    store.SetInt("LastNumberIndex", 2);

    // Goes through one gift as a player does: open the window, choose an egg, wait a little longer
    // than the reveal lasts, then press to receive it.
    const auto take = [&](int egg) {
        game.Press("Canvas/GiftTest/Open");
        game.Press("Canvas/Gifts/Root/Card/Content/Egg" + std::to_string(egg));
        game.Seconds(Zembrot::Eidi::RevealSeconds + 0.2f);
        game.Press("Canvas/Gifts/Root/Card/Content/Recieve");
    };
    take(0);
    EXPECT_TRUE(Logged("Collect reward index 0 " + window.gifts[0].name));
    // Shaped text is stored in reverse, so the name, which is read first, is appended last.
    EXPECT_EQ(test.collectText->GetText(), "ﺪﺷ ﺖﻓﺎﯾﺭﺩ " + Widgets::Shaped(window.gifts[0].name));
    EXPECT_FALSE(window.GiftIsAvailable());

    game.Press("Canvas/GiftTest/NextDay");
    EXPECT_EQ(test.dayText->GetText(), "+1 days");
    EXPECT_TRUE(window.GiftIsAvailable()) << "the window's tomorrow";
    take(1);
    // The device clock still says 20 March, day 79, so 80 can come only from the simulated day.
    EXPECT_EQ(store.GetInt("zembroteidilastday", 0), 80) << "recorded on the simulated day";
    // One bit for each egg taken: egg 0 gives 1 and egg 1 gives 2, together 3.
    EXPECT_EQ(store.GetInt("zembroteidival0", 0), 0b11);

    game.Press("Canvas/GiftTest/Reset");
    EXPECT_TRUE(Logged("system reset"));
    for (const char* key : {"zembroteidival0", "zembroteidilastyear", "zembroteidilastday"}) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt("LastNumberIndex", 0), 2);
    // The wallet's coins are not part of the gifts and must survive the reset too.
    EXPECT_TRUE(store.HasKey("Coin"));
    EXPECT_TRUE(window.GiftIsAvailable());
}
#endif
