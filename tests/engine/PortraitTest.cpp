#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Portrait.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

struct PortraitTest : ::testing::Test {
    World world{WorldSettings{.ContentRoot = OTAGH_TEST_DATA_DIR}};
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = 540, .Height = 960});
    GameObject& canvas = MakeCanvas();
    SkeletonGraphic& portrait = MakePortrait();

    GameObject& MakeCanvas() {
        GameObject& o = world.CreateObject("Canvas");
        o.AddComponent<Canvas>();
        return o;
    }
    SkeletonGraphic& MakePortrait() {
        GameObject& o = canvas.CreateChild("Avatar");
        auto& rect = o.AddComponent<RectTransform>();
        rect.SizeDelta = {400, 400};
        auto& graphic = o.AddComponent<SkeletonGraphic>();
        graphic.Sprite = display.LoadSprite("sprites/Square");  // #d04030
        return graphic;
    }
    // The pixel at the middle of the screen, where the portrait is.
    std::array<int, 3> Middle() {
        world.TickFixed();
        auto path = TempPath("otagh-portrait-shot.png");
        EXPECT_TRUE(display.SaveScreenshot(path.string()));
        SDL_Surface* shot = IMG_Load(path.string().c_str());
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
        std::array<int, 3> pixel{p[0], p[1], p[2]};
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(shot);
        std::filesystem::remove(path);
        return pixel;
    }
};

TEST_F(PortraitTest, DrawnAsItsSpriteTimesItsTint) {
    ASSERT_NE(portrait.Sprite, nullptr);
    EXPECT_EQ(Middle(), (std::array<int, 3>{0xd0, 0x40, 0x30}));
    portrait.Color = Color::Black();  // a hidden speaker: the silhouette
    EXPECT_EQ(Middle(), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(PortraitTest, PlaysNamedAnimationsOnTrackZero) {
    EXPECT_EQ(portrait.AnimationName(), "");
    portrait.SetAnimation(0, "Talk", true);
    EXPECT_EQ(portrait.AnimationName(), "Talk");
    EXPECT_TRUE(portrait.IsLooping());
    portrait.SetAnimation(0, "Angry", false);
    EXPECT_EQ(portrait.AnimationName(), "Angry");
    EXPECT_FALSE(portrait.IsLooping());

    Log::Clear();
    portrait.SetAnimation(1, "Blink", true);
    portrait.SetAnimation(0, "", true);
    EXPECT_EQ(portrait.AnimationName(), "Angry");
    EXPECT_FALSE(portrait.IsLooping());
    EXPECT_EQ(Log::Lines().size(), 2u);
}

} // namespace
