// Where UI rectangles land: anchors, pivots, scale and rotation on screens of two sizes, and layouts.
#include <gtest/gtest.h>

#include "engine/Display.h"
#include "engine/Ui.h"
#include "engine/World.h"

using namespace engine;

namespace {

// The world comes first because the two references below are bound to objects it owns, and members
// are built in the order they are declared.
struct UiScreen {
    World world;
    Display& display;
    GameObject& canvas;

    explicit UiScreen(int width = 1080, int height = 1920)
        : display(world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = width, .Height = height})),
          canvas(world.CreateObject("Canvas")) {
        canvas.AddComponent<Canvas>();
    }

    // Anchors are fractions of the parent's size. The width is the anchor span plus the size's x,
    // and the pivot point of the rect sits at the position measured from the anchors; the same
    // goes for the height.
    RectTransform& Add(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
        auto& t = parent.CreateChild(name).AddComponent<RectTransform>();
        t.AnchorMin = anchorMin;
        t.AnchorMax = anchorMax;
        t.Pivot = pivot;
        t.AnchoredPosition = position;
        t.SizeDelta = size;
        return t;
    }
    // A child pinned to the parent's lower-left corner by its own lower-left corner.
    RectTransform& AddAt(GameObject& parent, const char* name, Rect rect) {
        return Add(parent, name, {0, 0}, {0, 0}, {0, 0}, rect.Min(), {rect.Width, rect.Height});
    }
};

// Compares within a hundredth of a unit, since scales such as 1000 / 1080 leave rounding errors.
// The text names the failing case.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.X, expected.X, 0.01) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 0.01) << what;
    EXPECT_NEAR(actual.Width, expected.Width, 0.01) << what;
    EXPECT_NEAR(actual.Height, expected.Height, 0.01) << what;
}

} // namespace

TEST(UiRects, AnchorsPivotScaleAndRotationGiveTheSameLayoutOnScreensOfTwoSizes) {
    // Both screens have the same shape, so one table of canvas rects serves both and only the
    // pixel results differ, by the scale.
    for (Vec2 screen : {Vec2{1080, 1920}, Vec2{540, 960}}) {
        UiScreen ui(int(screen.X), int(screen.Y));
        GameObject& c = ui.canvas;
        // The rect's upper-right corner goes to (1080 - 20, 1920 - 40) = (1060, 1880). Taking off
        // the size gives the lower-left corner (860, 1780).
        ui.Add(c, "Corner", {1, 1}, {1, 1}, {1, 1}, {-20, -40}, {200, 100});
        // The anchors span the full 1080, and a size of -100 leaves 980. With the pivot in the
        // middle at x = 540 the band starts at 540 - 490 = 50.
        RectTransform& band = ui.Add(c, "Band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 300});
        RectTransform& icon = ui.Add(band.Owner(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
        // Half scale shrinks the icon about its pivot, the band's centre (540, 200): 200 x 100
        // becomes 100 x 50 with its corner at (490, 175).
        icon.Owner().LocalScale = {0.5f, 0.5f, 1};
        // The anchor is the icon's upper-right corner as scaled, (590, 225). The badge's 40 units
        // are halved with its parent, so it starts 10 below and left of that corner, at (580,
        // 215).
        ui.Add(icon.Owner(), "Badge", {1, 1}, {1, 1}, {0.5f, 0.5f}, {}, {40, 40});
        RectTransform& turned = ui.Add(c, "Turned", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
        // Turned about its centre (540, 960), the 200 x 100 rect takes up 100 x 200, which puts
        // its corner at (490, 860).
        turned.Owner().LocalRotation = 90;

        struct Case {
            const char* Path;
            Rect Expected;  // canvas units, y up
        };
        const Case cases[] = {
            {"Corner", {860, 1780, 200, 100}},        // upper-right corner, inset
            {"Band", {50, 50, 980, 300}},             // stretched across, 50 in from each side
            {"Band/Icon", {490, 175, 100, 50}},       // half size about the band's centre
            {"Band/Icon/Badge", {580, 215, 20, 20}},  // on the icon's corner, and scaled with it
            {"Turned", {490, 860, 100, 200}},         // quarter turn: the box stands up
        };
        float scale = screen.X / 1080;
        EXPECT_FLOAT_EQ(c.GetComponent<Canvas>()->ScaleFactor(), scale);
        for (const Case& k : cases) {
            GameObject* o = c.Find(k.Path);
            ASSERT_NE(o, nullptr) << k.Path;
            auto* t = o->GetComponent<RectTransform>();
            std::string what = std::string(k.Path) + " at " + std::to_string(int(screen.X));
            ExpectRect(t->GetRect(), k.Expected, what);
            ScreenRect s = t->GetScreenRect();
            const Rect& e = k.Expected;
            // Screen rects count down from the top, so their Y is the upper edge: for Corner on
            // the large screen 1920 - (1780 + 100) = 40, and half of that on the small one.
            ExpectRect({s.X, s.Y, s.Width, s.Height},
                       {e.X * scale, screen.Y - (e.Y + e.Height) * scale, e.Width * scale, e.Height * scale}, what + " on screen");
        }
        Vec2 middle = CanvasToScreen(ui.world, {540, 960});
        EXPECT_FLOAT_EQ(middle.X, screen.X / 2);
        EXPECT_FLOAT_EQ(middle.Y, screen.Y / 2);
        // The point is the middle of the rect. Corner spans 860 to 1060 and 1780 to 1880, so its
        // middle is (960, 1830), which is 90 units from the top.
        std::optional<Vec2> corner = ScreenPointOf(ui.world, "Canvas/Corner");
        ASSERT_TRUE(corner);
        EXPECT_FLOAT_EQ(corner->X, 960 * scale);
        EXPECT_FLOAT_EQ(corner->Y, 90 * scale);
        EXPECT_FALSE(ScreenPointOf(ui.world, "Canvas/Nothing"));
    }
}

TEST(UiRects, AScreenOfAnotherShapeKeepsTheReferenceWidth) {
    World world;
    // The width decides the scale, here 1000 / 1080, and the canvas height follows from it: 1000
    // pixels divided by that scale are 1080 units, not the 1920 of a tall screen.
    world.Device().SetScreenSize(1000, 1000);
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& top = canvas.CreateChild("Top").AddComponent<RectTransform>();
    top.SetAnchorsAndPivot({0.5f, 1});
    // Hung from the top centre, the bar starts at 1080 - 100 = 980 and its full width comes out as
    // 1000 pixels.
    top.SizeDelta = {1080, 100};
    ExpectRect(canvas.GetComponent<Canvas>()->GetRect(), {0, 0, 1080, 1080}, "canvas");
    ExpectRect(top.GetRect(), {0, 980, 1080, 100}, "top bar");
    ScreenRect s = top.GetScreenRect();
    EXPECT_NEAR(s.Width, 1000, 0.01);
    EXPECT_NEAR(s.Y, 0, 0.01);
}

TEST(UiLayouts, ARowPlacesActiveChildrenBySizeSpacingAlignmentAndDirection) {
    struct Case {
        Alignment Align;
        bool RightToLeft;
        // Positions go by child, not by place in the row. Centred, the free 970 - 270 = 700 splits
        // in two and A starts at 10 + 350 = 360; from right to left A takes the right end at 530
        // instead. Heights are aligned child by child: centred in 200, an 80 high child sits at 60
        // and a 40 high one at 80.
        float X[3], Y[3];  // of the children A, B, C (lower-left corners)
    };
    // Content 10..980 wide, 0..200 high; children 100 x 80, 50 x 40, 100 x 80; spacing 10: 270 in all.
    const Case cases[] = {
        {Alignment::UpperLeft, false, {10, 120, 180}, {120, 160, 120}},
        {Alignment::MiddleCenter, false, {360, 470, 530}, {60, 80, 60}},
        {Alignment::MiddleCenter, true, {530, 470, 360}, {60, 80, 60}},
        {Alignment::LowerRight, false, {710, 820, 880}, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        UiScreen ui;
        RectTransform& row = ui.AddAt(ui.canvas, "Row", {0, 0, 1000, 200});
        auto& layout = row.Owner().AddComponent<HorizontalLayout>();
        // Unequal padding moves the centre of the content to 495, so a row centred on the whole
        // 1000 would be caught.
        layout.Padding = {.Left = 10, .Right = 20};
        layout.Spacing = 10;
        layout.ChildAlignment = k.Align;
        layout.RightToLeft = k.RightToLeft;
        // A braced list is evaluated from left to right, so the children become siblings in the
        // order A, Hidden, B, C. Hidden stands in the middle, where counting its 500 units or its
        // spacing would push B and C away.
        RectTransform* children[] = {&ui.AddAt(row.Owner(), "A", {0, 0, 100, 80}), &ui.AddAt(row.Owner(), "Hidden", {0, 0, 500, 500}),
                                     &ui.AddAt(row.Owner(), "B", {0, 0, 50, 40}), &ui.AddAt(row.Owner(), "C", {0, 0, 100, 80})};
        children[1]->Owner().SetActive(false);
        children[3]->Pivot = {1, 1};  // a pivot of its own changes nothing in where it lands
        ui.world.TickFixed();
        // Hidden is left out so that the index matches the X and Y columns of the table.
        RectTransform* placed[] = {children[0], children[2], children[3]};
        for (int i = 0; i < 3; ++i) {
            Rect r = placed[i]->GetRect();
            EXPECT_NEAR(r.X, k.X[i], 0.01) << "child " << i << " alignment " << int(k.Align) << " rtl " << k.RightToLeft;
            EXPECT_NEAR(r.Y, k.Y[i], 0.01) << "child " << i << " alignment " << int(k.Align) << " rtl " << k.RightToLeft;
        }
    }
}

TEST(UiLayouts, ARowFollowsSiblingOrder) {
    UiScreen ui;
    RectTransform& row = ui.AddAt(ui.canvas, "Row", {0, 0, 1000, 100});
    row.Owner().AddComponent<HorizontalLayout>();
    RectTransform& first = ui.AddAt(row.Owner(), "First", {0, 0, 100, 100});
    RectTransform& last = ui.AddAt(row.Owner(), "Last", {0, 0, 100, 100});
    // Last was made second, so it can come out at 0 only if the row goes by sibling order rather
    // than by creation.
    last.Owner().SetSiblingIndex(0);  // as the answer slots are inserted, each in front
    ui.world.TickFixed();
    EXPECT_FLOAT_EQ(last.GetRect().X, 0);
    // With nothing set, the row packs from the left without gaps, so First starts where Last ends.
    EXPECT_FLOAT_EQ(first.GetRect().X, 100);
}

TEST(UiLayouts, AGridFillsRowsFromItsStartCorner) {
    struct Case {
        Corner Start;
        Alignment Align;
        // Zero columns means as many as fit: five cells take 5 * 100 + 4 * 10 = 540 of the 1000,
        // so they stay in one row.
        int Columns;
        // Steps are cell plus spacing, 110 across and 120 up or down. From the upper right the
        // first row runs 900, 790, 680, and the fourth child starts the next row at 900 - 120 =
        // 780.
        std::vector<Vec2> Expected;  // lower-left corners, by child
    };
    // 1000 x 1000, cells 100 x 100, spacing 10 across and 20 down.
    const Case cases[] = {
        {Corner::UpperRight, Alignment::UpperRight, 3, {{900, 900}, {790, 900}, {680, 900}, {900, 780}, {790, 780}}},
        {Corner::LowerLeft, Alignment::LowerLeft, 3, {{0, 0}, {110, 0}, {220, 0}, {0, 120}, {110, 120}}},
        {Corner::UpperLeft, Alignment::UpperLeft, 0, {{0, 900}, {110, 900}, {220, 900}, {330, 900}, {440, 900}}},
    };
    for (const Case& k : cases) {
        UiScreen ui;
        RectTransform& grid = ui.AddAt(ui.canvas, "Grid", {0, 0, 1000, 1000});
        auto& layout = grid.Owner().AddComponent<GridLayout>();
        layout.CellSize = {100, 100};
        layout.Spacing = {10, 20};
        layout.StartCorner = k.Start;
        layout.ChildAlignment = k.Align;
        layout.ColumnCount = k.Columns;
        std::vector<RectTransform*> cells;
        // The cells are made 10 x 10 and must come out 100 x 100, as the grid sets the size as
        // well as the place. They share one name, so they are kept by pointer.
        for (int i = 0; i < 5; ++i) cells.push_back(&ui.AddAt(grid.Owner(), "Cell", {0, 0, 10, 10}));
        ui.world.TickFixed();
        for (std::size_t i = 0; i < cells.size(); ++i)
            ExpectRect(cells[i]->GetRect(), {k.Expected[i].X, k.Expected[i].Y, 100, 100},
                       "cell " + std::to_string(i) + " start " + std::to_string(int(k.Start)));
    }
}
