// The page kit places what it builds where the art says: a tap on a point of the art, at the screen's
// own scale, reaches the button built at that point, inside a page's card as on the bare canvas.
#include <gtest/gtest.h>

#include <string>

#include "engine/Ui.h"
#include "support/TestWorld.h"
#include "ui/Widgets.h"

namespace {

using engine::Vec2;

constexpr Vec2 CardSize{900, 600};
class WidgetsTest : public ::testing::Test, public TestWorld {
protected:
    std::string clicked;

    void Build() {
        engine::World::ConstructionScope scope(world);
        engine::GameObject& canvas = AddCanvas();
        // The card is centred on the screen: its corner is the page's (90, 660).
        Widgets::Page page = Widgets::AddPage(canvas, "Box", "Sprites/Ui/MessageBox", CardSize);
        Widgets::AddButton(page.Card, "Ok", "Sprites/Ui/Button", Widgets::ArtPoint(450, 470, CardSize), {352, 120},
                           Widgets::Shaped("باشه"), Clicked("Ok"));
        // Over the page's shade, which takes every other press.
        Widgets::AddIconButton(canvas, "Pause", "Sprites/Ui/Icon_Pause", Widgets::ArtPoint(110, 110), Clicked("Pause"));
        Widgets::AddButton(canvas, "Corner", "Sprites/Ui/Button", Widgets::ArtPoint(880, 1800), {300, 120}, "",
                           Clicked("Corner"));
    }

    std::function<void()> Clicked(std::string name) {
        return [this, name] { clicked += name + " "; };
    }

    // A click at a point of the page art, at the screen's scale (the test world's screen is 9:16).
    void ClickArt(Vec2 art) {
        const float scale = display.ScreenSize().X / Widgets::PageSize.X;
        const Vec2 at{art.X * scale, art.Y * scale};
        input.PushMouseMove(at);
        input.PushMouseButton(0, true, at);
        input.PushMouseButton(0, false, at);
        Frames(2);
    }
};

TEST_F(WidgetsTest, ATapOnAnArtPointReachesTheButtonBuiltThere) {
    Build();
    Frames(1);
    const struct {
        Vec2 Art;
        const char* Expected;
    } cases[] = {
        {{110, 110}, "Pause "},
        {{150, 150}, "Pause "},   // inside the 150-unit round button, off its centre
        {{880, 1800}, "Corner "},
        {{1010, 1840}, "Corner "},
        {{540, 1130}, "Ok "},     // the card's (450, 470)
        {{540, 1180}, "Ok "},
        {{540, 700}, ""},         // the card, away from its button
        {{40, 1500}, ""},         // the page's shade takes what falls beside the card
    };
    for (const auto& c : cases) {
        clicked.clear();
        ClickArt(c.Art);
        EXPECT_EQ(clicked, c.Expected) << "at (" << c.Art.X << ", " << c.Art.Y << ")";
    }
}

} // namespace
