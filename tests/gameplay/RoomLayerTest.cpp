// The shipped room drawn from its composed layer shows, pixel for pixel, what drawing each of its
// sprites shows.
#include <gtest/gtest.h>

#include <memory>

#include "GameplayWorld.h"
#include "engine/Display.h"
#include "support/Shot.h"
#include "support/TempPath.h"

namespace {

class RoomLayerTest : public ::testing::Test {
protected:
    GameplayWorld game;

    engine::Renderer& Renderer() { return game.display.GetRenderer(); }
    // Takes one screenshot with layers on or off. The whole picture is redrawn for it, since a
    // partial redraw could leave pixels drawn in the other mode.
    std::unique_ptr<Shot> DrawnWhole(bool layers, const char* name) {
        Renderer().SetLayersComposed(layers);
        game.display.RedrawWholeNextFrame();
        game.Frames(1);
        auto path = TempPath(name);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(game.display.SaveScreenshot(path.string()));
        return std::make_unique<Shot>(path.string());
    }
    // Counts the pixels that differ. Shots that failed to load or differ in size give -1, so they
    // can never pass for equal, which is 0.
    static int Differences(const Shot& a, const Shot& b) {
        if (!a.Loaded() || !b.Loaded() || a.Width() != b.Width() || a.Height() != b.Height()) return -1;
        int differing = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x) differing += a.At(x, y) != b.At(x, y);
        return differing;
    }
};

TEST_F(RoomLayerTest, TheShippedRoomFromItsLayerIsTheRoomDrawnSpriteBySprite) {
    game.Play(0);
    game.Seconds(3);  // the opening tweens and the first taunt settle
    auto layered = DrawnWhole(true, "otagh-room-layered.png");
    EXPECT_GT(Renderer().DrawsInLayers(), 10u) << "the room's background and its items";
    auto direct = DrawnWhole(false, "otagh-room-direct.png");
    EXPECT_EQ(Renderer().DrawsInLayers(), 0u);
    Renderer().SetLayersComposed(true);
    // Twice the settling time lets the layer form again after the direct drawing.
    game.Frames(2 * engine::Renderer::LayerSettleFrames);
    auto again = DrawnWhole(true, "otagh-room-again.png");
    EXPECT_GT(Renderer().DrawsInLayers(), 10u);
    // The two layered shots enclose the direct one in time. If they differ, something moved, and
    // comparing with the direct shot would prove nothing, so the test stops here.
    ASSERT_EQ(Differences(*layered, *again), 0) << "the room stood still meanwhile";
    EXPECT_EQ(Differences(*layered, *direct), 0);
}

} // namespace
