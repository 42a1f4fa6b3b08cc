// Cameras, ray casts and world drawing in a headless world.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "engine/Display.h"
#include "engine/Graphics.h"
#include "engine/World.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

class WorldWithCamera : public ::testing::Test {
protected:
    World world{WorldSettings{.ContentRoot = OTAGH_TEST_DATA_DIR}};
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = 540, .Height = 960});
    Camera& camera = MakeCamera();

    Camera& MakeCamera() {
        GameObject& o = world.CreateObject("Camera");
        o.LocalPosition = {0, 0, -10};
        return o.AddComponent<Camera>();
    }

    BoxCollider& Box(const char* name, Vec3 at, int layer = 0) {
        GameObject& o = world.CreateObject(name);
        o.LocalPosition = at;
        o.Layer = layer;
        auto& box = o.AddComponent<BoxCollider>();
        box.Size = {2, 2, 0.2f};
        return box;
    }
};

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.Collider->Owner().Name());
    return names;
}

} // namespace

TEST_F(WorldWithCamera, ScreenAndWorldMapBothWays) {
    // 540 x 960 portrait, orthographic size 5: the screen is 5.625 by 10 units.
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5625f);
    Vec3 centre = camera.ScreenToWorldPoint({270, 480});
    EXPECT_NEAR(centre.X, 0, 1e-5);
    EXPECT_NEAR(centre.Y, 0, 1e-5);
    Vec3 topLeft = camera.ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(topLeft.X, -2.8125f, 1e-5);
    EXPECT_NEAR(topLeft.Y, 5, 1e-5);
    Vec2 back = camera.WorldToScreenPoint({1, -2, 0});
    Vec3 again = camera.ScreenToWorldPoint(back);
    EXPECT_NEAR(again.X, 1, 1e-4);
    EXPECT_NEAR(again.Y, -2, 1e-4);
}

TEST_F(WorldWithCamera, RayCastReturnsEveryHitOnTheMaskNearestFirst) {
    Box("Far", {0, 0, 5});
    Box("Near", {0, 0, 1});
    Box("OtherLayer", {0, 0, 2}, 3);
    Box("Aside", {3, 0, 0});
    BoxCollider& disabled = Box("Disabled", {0, 0, 3});
    disabled.SetEnabled(false);
    BoxCollider& hidden = Box("Hidden", {0, 0, 4});
    hidden.Owner().SetActive(false);

    Ray ray = camera.ScreenPointToRay({270, 480});
    EXPECT_EQ(Names(Physics::RayCastAll(ray, 100)), (std::vector<std::string>{"Near", "OtherLayer", "Far"}));
    EXPECT_EQ(Names(Physics::RayCastAll(ray, 100, 1u << 0)), (std::vector<std::string>{"Near", "Far"}));
    EXPECT_EQ(Names(Physics::RayCastAll(ray, 100, 1u << 3)), (std::vector<std::string>{"OtherLayer"}));
    EXPECT_EQ(Names(Physics::RayCastAll(ray, 12)), (std::vector<std::string>{"Near", "OtherLayer"})) << "max distance";

    disabled.SetEnabled(true);
    EXPECT_EQ(Names(Physics::RayCastAll(ray, 100, 1u << 0)), (std::vector<std::string>{"Near", "Disabled", "Far"}));
}

TEST_F(WorldWithCamera, ColliderTakesItsSpritesSizeAndFollowsScaleAndRotation) {
    GameObject& door = world.CreateObject("Door");
    auto& sprite = door.AddComponent<SpriteRenderer>();
    sprite.Sprite = display.LoadSprite("sprites/Square");
    ASSERT_TRUE(sprite.Sprite);
    door.LocalScale = {3, 1, 1};  // 3 x 1 units
    door.AddComponent<BoxCollider>();
    auto hitAt = [&](Vec2 screen) { return !Physics::RayCastAll(camera.ScreenPointToRay(screen), 100).empty(); };
    float ppu = camera.PixelsPerUnit();  // 96 pixels a unit
    EXPECT_TRUE(hitAt({270 + 1.4f * ppu, 480}));
    EXPECT_FALSE(hitAt({270, 480 + 0.6f * ppu}));
    door.LocalRotation = 90;  // now 1 x 3
    EXPECT_FALSE(hitAt({270 + 1.4f * ppu, 480}));
    EXPECT_TRUE(hitAt({270, 480 + 1.4f * ppu}));
}

TEST_F(WorldWithCamera, HeadlessScreenshotShowsTheSpriteWhereItStands) {
    GameObject& o = world.CreateObject("Square");
    o.LocalPosition = {-1, 1, 0};
    o.AddComponent<SpriteRenderer>().Sprite = display.LoadSprite("sprites/Square");
    world.TickFixed();
    auto path = TempPath("otagh-graphics-shot.png");
    ASSERT_TRUE(display.SaveScreenshot(path.string()));

    SDL_Surface* shot = IMG_Load(path.string().c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixel = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    Vec2 at = camera.WorldToScreenPoint({-1, 1, 0});
    EXPECT_EQ(pixel(int(at.X), int(at.Y)), (std::array<int, 3>{0xd0, 0x40, 0x30}));
    EXPECT_EQ(pixel(500, 900), (std::array<int, 3>{0, 0, 0}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}
