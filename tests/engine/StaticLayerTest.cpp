// A camera's sprites that stand still are composed once into a layer: what the screen shows from it must
// be what drawing each sprite shows, when it is first composed and after any change has been drawn and
// taken in again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/Display.h"
#include "engine/Graphics.h"
#include "engine/World.h"
#include "support/Shot.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

// An opaque background filling the view, and items over it: opaque, faded, turned and mirrored.
struct Room {
    World world{WorldSettings{.ContentRoot = OTAGH_TEST_DATA_DIR}};
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = 270, .Height = 480});
    GameObject& camera = world.CreateObject("Camera");
    GameObject& background = Item("Background", {0, 0, 0}, 0, {6, 11, 1});
    GameObject& opaque = Item("Opaque", {-1, 2, 0}, 1);
    GameObject& faded = Item("Faded", {-0.6f, 1.6f, 0}, 2);
    GameObject& turned = Item("Turned", {1, -1, 0}, 3);
    GameObject& mirrored = Item("Mirrored", {0.3f, -2.5f, 0}, 4, {-1.5f, 0.7f, 1});

    Room() {
        camera.LocalPosition = {0, 0, -10};
        camera.AddComponent<Camera>();
        // Tinted apart from the background, which is the same square.
        opaque.GetComponent<SpriteRenderer>()->Color = {0.2f, 1, 1, 1};
        faded.GetComponent<SpriteRenderer>()->Color = {0.2f, 0.9f, 0.4f, 0.5f};
        turned.GetComponent<SpriteRenderer>()->Color = {0.5f, 0.5f, 0.5f, 1};
        mirrored.GetComponent<SpriteRenderer>()->Color = {0.1f, 0.1f, 0.1f, 1};
        turned.LocalRotation = 20;
    }
    GameObject& Item(const char* name, Vec3 at, int order, Vec3 scale = {1, 1, 1}) {
        GameObject& o = world.CreateObject(name);
        o.LocalPosition = at;
        o.LocalScale = scale;
        auto& sprite = o.AddComponent<SpriteRenderer>();
        sprite.Sprite = display.LoadSprite("sprites/Square");
        sprite.SortingOrder = order;
        return o;
    }
    // Long enough for sprites drawn at a new size to be rasterized at it, and then for everything
    // standing still to be taken into the layer.
    void Settle() {
        for (int i = 0; i < 2 * Renderer::LayerSettleFrames; ++i) world.TickFixed();
    }
    std::unique_ptr<Shot> Screenshot(const char* name) {
        auto path = TempPath(name);
        EXPECT_TRUE(display.SaveScreenshot(path.string()));
        return std::make_unique<Shot>(path.string());
    }
};

int Differences(const Shot& a, const Shot& b) {
    if (!a.Loaded() || !b.Loaded() || a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) differing += a.At(x, y) != b.At(x, y);
    return differing;
}

// The room with the change made before its first frame, drawn sprite by sprite.
std::unique_ptr<Shot> DrawnWhole(const std::function<void(Room&)>& change) {
    Room room;
    change(room);
    room.world.TickFixed();
    EXPECT_EQ(room.display.GetRenderer().DrawsInLayers(), 0u) << "a first frame has nothing settled";
    return room.Screenshot("otagh-layer-whole.png");
}

// One world at a time: each test draws the room whole before making the one it checks.
TEST(StaticLayer, ARoomThatStandsStillIsDrawnFromItsLayerAsEachSpriteWouldBe) {
    auto whole = DrawnWhole([](Room&) {});
    Room room;
    room.Settle();
    EXPECT_EQ(room.display.GetRenderer().DrawsInLayers(), 5u) << "the background and every item";
    room.display.RedrawWholeNextFrame();
    room.world.TickFixed();
    EXPECT_EQ(Differences(*room.Screenshot("otagh-layer.png"), *whole), 0);
}

TEST(StaticLayer, AChangedSpriteIsRedrawnAndTakenBackInOnceItStandsStill) {
    struct Change {
        const char* What;
        std::function<void(Room&)> Apply;
    } changes[] = {
        {"an item moved", [](Room& r) { r.opaque.LocalPosition = {1.2f, 0.4f, 0}; }},
        {"an item hidden", [](Room& r) { r.faded.SetActive(false); }},
        {"an item recoloured", [](Room& r) { r.opaque.GetComponent<SpriteRenderer>()->Color = {1, 1, 0.1f, 1}; }},
        {"an item faded", [](Room& r) { r.opaque.GetComponent<SpriteRenderer>()->Color.A = 0.3f; }},
        {"an item turned", [](Room& r) { r.turned.LocalRotation = 55; }},
        {"an item zoomed", [](Room& r) { r.mirrored.LocalScale = {-2.5f, 1.2f, 1}; }},
        {"an item brought to the back", [](Room& r) { r.turned.GetComponent<SpriteRenderer>()->SortingOrder = 0; }},
        {"a new item", [](Room& r) { r.Item("New", {1.5f, 3, 0}, 5); }},
        {"the background recoloured", [](Room& r) { r.background.GetComponent<SpriteRenderer>()->Color = {0.5f, 0.5f, 0.5f, 1}; }},
        {"the camera zoomed in", [](Room& r) { r.camera.GetComponent<Camera>()->OrthographicSize = 4; }},
        {"the camera moved", [](Room& r) { r.camera.LocalPosition = {0.7f, -0.4f, -10}; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.What);
        auto whole = DrawnWhole(change.Apply);
        Room room;
        room.Settle();
        ASSERT_GT(room.display.GetRenderer().DrawsInLayers(), 0u);
        change.Apply(room);
        room.world.TickFixed();
        EXPECT_TRUE(room.display.LastFrameChanged());
        EXPECT_EQ(Differences(*room.Screenshot("otagh-layer-changed.png"), *whole), 0) << "the frame of the change";

        room.Settle();
        EXPECT_GT(room.display.GetRenderer().DrawsInLayers(), 1u) << "composed again";
        room.display.RedrawWholeNextFrame();
        room.world.TickFixed();
        EXPECT_EQ(Differences(*room.Screenshot("otagh-layer-settled.png"), *whole), 0) << "composed again";
    }
}

TEST(StaticLayer, ASpriteThatKeepsMovingStaysOutOfTheLayerAndWhatLiesUnderItStaysIn) {
    constexpr int frames = 3 * Renderer::LayerSettleFrames;
    auto move = [](Room& r) { r.faded.LocalPosition.X += 0.01f; };
    auto whole = DrawnWhole([&](Room& r) {
        for (int i = 0; i < frames; ++i) move(r);
    });
    Room room;
    for (int i = 0; i < frames; ++i) {
        move(room);
        room.world.TickFixed();
    }
    EXPECT_EQ(room.display.GetRenderer().DrawsInLayers(), 2u) << "the background and the item under the moving one";
    EXPECT_EQ(Differences(*room.Screenshot("otagh-layer-moving.png"), *whole), 0);
}

TEST(StaticLayer, NoLayerWithoutAnOpaqueBackgroundOrWhenLayersAreOff) {
    {
        Room clear;
        clear.background.SetActive(false);
        clear.Settle();
        EXPECT_EQ(clear.display.GetRenderer().DrawsInLayers(), 0u) << "what lies under a layer would be lost";
    }
    auto whole = DrawnWhole([](Room&) {});
    Room off;
    off.display.GetRenderer().SetLayersComposed(false);
    off.Settle();
    EXPECT_EQ(off.display.GetRenderer().DrawsInLayers(), 0u);
    EXPECT_EQ(Differences(*off.Screenshot("otagh-layer-off.png"), *whole), 0);
}

} // namespace
