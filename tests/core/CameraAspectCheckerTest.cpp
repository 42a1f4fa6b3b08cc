// The gameplay camera fitted to the room's width.
#include <gtest/gtest.h>

#include "core/CameraAspectChecker.h"
#include "engine/Graphics.h"
#include "engine/World.h"

TEST(CameraAspectChecker, TheVisibleWidthIsTheRoomsWidth) {
    struct Case {
        int ScreenWidth, ScreenHeight;
        float Expected;
    };
    // OrthographicSize is half the visible height. With half the room's width at 10, a 1920x1080
    // screen needs 10 * 1080 / 1920 = 5.625, and an upright one 10 * 1920 / 1080 = 17.7778.
    for (const Case& c : {Case{1920, 1080, 5.625f}, Case{1080, 1920, 17.7778f}}) {
        engine::World world;
        world.Device().SetScreenSize(c.ScreenWidth, c.ScreenHeight);
        engine::GameObject& camera = world.CreateObject("Camera");
        camera.LocalPosition = {0, 0, -10};
        auto& checker = camera.AddComponent<CameraAspectChecker>();
        checker.CameraTransform = &camera;
        checker.MyCamera = &camera.AddComponent<engine::Camera>();

        // The first vector is the room's centre, the second its half-sizes. X and Y follow the
        // centre; its Z of 7 must not replace the camera's -10.
        checker.RefreshAspectCamera({{3, -2, 7}, {10, 6, 0}});  // a room 20 units wide
        EXPECT_NEAR(checker.MyCamera->OrthographicSize, c.Expected, 1e-3) << c.ScreenWidth << "x" << c.ScreenHeight;
        EXPECT_FLOAT_EQ(camera.Position().X, 3);
        EXPECT_FLOAT_EQ(camera.Position().Y, -2);
        EXPECT_FLOAT_EQ(camera.Position().Z, -10) << "the camera keeps its depth";
    }
}
