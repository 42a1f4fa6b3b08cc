// A frame redraws only where it differs from the last: what it shows must be what a whole redraw shows,
// and a frame where nothing changed draws and presents nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/Display.h"
#include "engine/Graphics.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "support/Shot.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

// Two overlapping squares in the world under a panel and a label on a canvas.
struct Scene {
    // The order of these members matters, as each initialiser uses the ones above it. The squares
    // load their sprites through display, and canvas has to be null before the panel asks for it.
    World world{WorldSettings{.ContentRoot = OTAGH_TEST_DATA_DIR}};
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = 270, .Height = 480});
    GameObject* canvas = nullptr;  // made with the first box
    GameObject& back = Square("Back", {-1, 1, 0}, 0);
    GameObject& front = Square("Front", {-0.5f, 0.5f, 0}, 1);
    GameObject& panel = Box("Panel", {100, 100, 500, 300});
    Text& label = Label();

    Scene() {
        GameObject& camera = world.CreateObject("Camera");
        camera.LocalPosition = {0, 0, -10};
        camera.AddComponent<Camera>();
        // The panel is partly transparent, so the squares show through it and a redraw has to
        // blend the layers beneath it again.
        panel.AddComponent<Image>().Color = {0, 0.5f, 1, 0.75f};
    }
    GameObject& Square(const char* name, Vec3 at, int order) {
        GameObject& o = world.CreateObject(name);
        o.LocalPosition = at;
        auto& sprite = o.AddComponent<SpriteRenderer>();
        sprite.Sprite = display.LoadSprite("sprites/Square");
        sprite.SortingOrder = order;
        return o;
    }
    // Creates the canvas on first use, so all boxes share one. Inside Scene this method hides the
    // component's name, which is why engine::Canvas is written out below.
    GameObject& Canvas() {
        if (!canvas) {
            canvas = &world.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
        return *canvas;
    }
    // Anchors and pivot at {0, 0} make the position and size of rect apply directly, measured from
    // that corner of the canvas.
    GameObject& Box(const char* name, Rect rect) {
        GameObject& o = Canvas().CreateChild(name);
        auto& t = o.AddComponent<RectTransform>();
        t.SetAnchorsAndPivot({0, 0});
        t.AnchoredPosition = rect.Min();
        t.SizeDelta = {rect.Width, rect.Height};
        return o;
    }
    Text& Label() {
        auto& text = Box("Label", {100, 1400, 800, 200}).AddComponent<Text>();
        text.SetText("abc");
        text.Color = Color::White();
        text.FontSize = 120;
        return text;
    }
    std::unique_ptr<Shot> Screenshot(const char* name) {
        auto path = TempPath(name);
        EXPECT_TRUE(display.SaveScreenshot(path.string()));
        return std::make_unique<Shot>(path.string());
    }
};

// Counts the pixels that are not exactly equal. The second picture has to be at least as large as
// the first, and here both are 270 by 480.
int Differences(const Shot& a, const Shot& b) {
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) differing += a.At(x, y) != b.At(x, y);
    return differing;
}

TEST(DrawOnlyChanges, AnUnchangedFrameDrawsNothingAndAChangedOneShowsWhatAWholeRedrawShows) {
    struct Change {
        const char* What;
        std::function<void(Scene&)> Apply;
    } changes[] = {
        {"a square moved", [](Scene& s) { s.front.LocalPosition = {0.5f, -0.5f, 0}; }},
        {"a square hidden", [](Scene& s) { s.front.SetActive(false); }},
        {"the back square brought to the front", [](Scene& s) { s.back.GetComponent<SpriteRenderer>()->SortingOrder = 2; }},
        {"a square turned", [](Scene& s) { s.front.LocalRotation = 30; }},
        {"a square faded", [](Scene& s) { s.front.GetComponent<SpriteRenderer>()->Color.A = 0.4f; }},
        {"the panel recoloured", [](Scene& s) { s.panel.GetComponent<Image>()->Color = {1, 1, 0, 1}; }},
        {"the label's text changed", [](Scene& s) { s.label.SetText("xyz w"); }},
        {"a new square", [](Scene& s) { s.Square("New", {1, -1, 0}, 3); }},
    };
    for (const Change& change : changes) {
        // Held in an optional so that it can be destroyed in the middle of the round.
        std::optional<Scene> scene(std::in_place);
        scene->world.TickFixed();
        EXPECT_TRUE(scene->display.LastFrameChanged()) << "the first frame draws";
        // A second tick without a change shows that the next drawn frame is due to the change
        // alone.
        scene->world.TickFixed();
        EXPECT_FALSE(scene->display.LastFrameChanged()) << change.What << ": nothing changed yet";
        change.Apply(*scene);
        scene->world.TickFixed();
        EXPECT_TRUE(scene->display.LastFrameChanged()) << change.What;
        // Taken after a frame that followed an already drawn one, so it shows what redrawing only
        // the differences left on the screen.
        auto redrawn = scene->Screenshot("otagh-changes-part.png");
        scene->world.TickFixed();
        EXPECT_FALSE(scene->display.LastFrameChanged()) << change.What << ": drawn once";
        // Ends the first world and its display before the second scene creates its own.
        scene.reset();

        Scene whole;
        // Applied before the first tick, so this scene's only frame is drawn whole with the change
        // already in it.
        change.Apply(whole);
        whole.world.TickFixed();
        auto fresh = whole.Screenshot("otagh-changes-whole.png");
        // Both pictures must have loaded, or the comparison below would mean nothing.
        ASSERT_TRUE(redrawn->Loaded() && fresh->Loaded());
        EXPECT_EQ(Differences(*redrawn, *fresh), 0) << change.What;
    }
}

} // namespace
