// What the UI puts on the screen, read back from headless screenshots.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/Animator.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "support/Shot.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

// Draws UI components in a headless world and checks the pixels, the measured widths, and the
// fonts and textures held. A test places components with Box or Label, changes them, then calls
// Screenshot, which runs a frame and reads the saved picture back. Canvas lengths are halved on
// this 540 x 960 screen and y turns over: canvas (200, 200) is pixel (100, 860). The fixture's
// members depend on their order, since the display and the canvas are made in the world declared
// before them. The window test stands outside the fixture and makes its own worlds.
class UiDrawing : public ::testing::Test {
protected:
    World world;
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = 540, .Height = 960});
    GameObject& canvas = MakeCanvas();

    GameObject& MakeCanvas() {
        GameObject& o = world.CreateObject("Canvas");
        o.AddComponent<Canvas>();
        return o;
    }

    // A box anchored at the canvas's lower-left corner: rect in canvas units, y up.
    GameObject& Box(const char* name, Rect rect, GameObject* parent = nullptr) {
        // With a parent the rect is measured from that parent's lower-left corner instead: a child
        // at {0, 0, 400, 400} of a 400 x 400 box covers it exactly.
        GameObject& o = (parent ? *parent : canvas).CreateChild(name);
        auto& t = o.AddComponent<RectTransform>();
        // Anchors and pivot share one point, so AnchoredPosition is the box's lower-left corner
        // and SizeDelta its whole size.
        t.SetAnchorsAndPivot({0, 0});
        t.AnchoredPosition = rect.Min();
        t.SizeDelta = {rect.Width, rect.Height};
        return o;
    }

    // White stands out as ink on the black screen. A size of 80 canvas units is 40 pixels here.
    // The text is returned so that a test can change it before the next frame.
    Text& Label(const char* name, Rect rect, const std::string& utf8) {
        auto& text = Box(name, rect).AddComponent<Text>();
        text.SetText(utf8);
        text.Color = Color::White();
        text.FontSize = 80;
        return text;
    }

    // The frame comes first, so that whatever was changed since the last call is in the picture. A
    // failed save is recorded but does not stop the test; those that need the picture assert on it
    // themselves.
    std::unique_ptr<Shot> Screenshot(const char* name) {
        world.TickFixed();
        auto path = TempPath(name);
        EXPECT_TRUE(display.SaveScreenshot(path.string()));
        return std::make_unique<Shot>(path.string());
    }
};

bool Near(float a, float b, float within) { return std::abs(a - b) <= within; }

} // namespace

TEST_F(UiDrawing, PersianPresentationFormsShowWhereTheTextStandsAndNowhereElse) {
    // "salaam" in display order: meem (isolated), lam-alef (final), seen (initial), drawn left to right.
    Text& text = Label("Salaam", {240, 860, 600, 200}, "\uFEE1\uFEFC\uFEB3");
    text.Alignment = Alignment::MiddleCenter;
    auto shot = Screenshot("otagh-ui-persian.png");
    ASSERT_TRUE(shot->Loaded());
    ScreenRect box = text.Owner().GetComponent<RectTransform>()->GetScreenRect();  // 120, 430, 300 x 100
    // The ink of the whole screen, not of the box alone, so the bounds below also fail if
    // something is drawn elsewhere.
    ScreenRect ink = shot->Ink();
    ASSERT_GT(ink.Width, 40) << "the text must not be blank";
    EXPECT_GE(ink.X, box.X);
    EXPECT_LE(ink.X + ink.Width, box.X + box.Width);
    EXPECT_GE(ink.Y, box.Y - 10);  // the tall lam-alef may reach a little above the line box
    EXPECT_LE(ink.Y + ink.Height, box.Y + box.Height);
    // The glyphs' side bearings keep the ink's centre from being exactly the text's, hence the few
    // pixels allowed.
    EXPECT_TRUE(Near(ink.X + ink.Width / 2, box.X + box.Width / 2, 3)) << "centred";
}

TEST_F(UiDrawing, StoredOrderIsDrawnLeftToRightWithoutReordering) {
    // The whole word and its first stored letter alone, each from the same left edge: the word's left
    // part must be that letter, so nothing was reversed or reshaped.
    Text& word = Label("Word", {100, 1500, 900, 150}, "\uFEE1\uFEFC\uFEB3");
    Text& first = Label("First", {100, 1200, 900, 150}, "\uFEE1");
    auto shot = Screenshot("otagh-ui-order.png");
    ScreenRect wordBox = word.Owner().GetComponent<RectTransform>()->GetScreenRect();
    ScreenRect firstBox = first.Owner().GetComponent<RectTransform>()->GetScreenRect();
    // Both boxes are 75 pixels high and start at x 50, so a place in one matches the same offset
    // in the other.
    ScreenRect letter = shot->InkIn(firstBox);
    ASSERT_GT(letter.Width, 5);
    ScreenRect whole = shot->InkIn(wordBox);
    // Rules out a word cut down to its first letter, which would pass the comparison below.
    EXPECT_GT(whole.Width, letter.Width * 2);
    EXPECT_EQ(whole.X, letter.X);
    int mismatches = 0;
    // Compares row by row from each box's top: row 285 + dy of the letter against 135 + dy of the
    // word. The letter's last two columns are left out, since the next glyph's ink may begin
    // there.
    for (int dy = 0; dy < int(firstBox.Height); ++dy)
        for (int x = int(letter.X); x < int(letter.X + letter.Width) - 2; ++x)
            mismatches += shot->Inked(x, int(firstBox.Y) + dy) != shot->Inked(x, int(wordBox.Y) + dy);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(UiDrawing, AlignmentPutsTheTextAgainstTheSidesItNames) {
    struct Case {
        Alignment Align;
        int Column, Row;  // thirds of the box: 0 left or upper, 2 right or lower
    };
    const Case cases[] = {
        {Alignment::UpperLeft, 0, 0},   {Alignment::UpperCenter, 1, 0}, {Alignment::UpperRight, 2, 0},
        {Alignment::MiddleLeft, 0, 1},  {Alignment::MiddleCenter, 1, 1}, {Alignment::MiddleRight, 2, 1},
        {Alignment::LowerLeft, 0, 2},   {Alignment::LowerCenter, 1, 2}, {Alignment::LowerRight, 2, 2},
    };
    Text& text = Label("Aligned", {90, 600, 900, 600}, "Hi");  // 450 x 300 pixels, the text about 50 x 40
    // One text is realigned for each case and is the only thing drawn, so the screen's ink is its
    // ink.
    for (const Case& k : cases) {
        text.Alignment = k.Align;
        auto shot = Screenshot("otagh-ui-align.png");
        ScreenRect box = text.Owner().GetComponent<RectTransform>()->GetScreenRect();
        ScreenRect ink = shot->Ink();
        ASSERT_GT(ink.Width, 0);
        // The ink's centre tells the third it lies in. The box's thirds are 150 by 100 pixels, so
        // a 50-pixel text against the right has its centre near 425, and 425 / 150 gives column 2.
        int column = int((ink.X + ink.Width / 2 - box.X) / (box.Width / 3));
        int row = int((ink.Y + ink.Height / 2 - box.Y) / (box.Height / 3));
        EXPECT_EQ(column, k.Column) << "alignment " << int(k.Align);
        EXPECT_EQ(row, k.Row) << "alignment " << int(k.Align);
        // A third is a loose measure, so texts set to a side must also come within 8 pixels of it.
        if (k.Column == 0) {
            EXPECT_LT(ink.X - box.X, 8) << "hard against the left";
        }
        if (k.Column == 2) {
            EXPECT_LT(box.X + box.Width - (ink.X + ink.Width), 8) << "hard against the right";
        }
    }
}

TEST_F(UiDrawing, LinesBreakAtNewlinesAndToFitWhenWrapping) {
    struct Case {
        const char* What;
        const char* Utf8;
        bool Wrap;
        float LineSpacing;
        int Lines;       // about, by the ink's height
        bool Overflows;  // wider than the box
    };
    const Case cases[] = {
        {"wrapped", "one two three", true, 1, 3, false},
        {"not wrapped", "one two three", false, 1, 1, true},
        {"newlines even without wrapping", "one\ntwo\nthree", false, 1, 3, false},
        {"double spaced", "one\ntwo\nthree", false, 2, 5, false},
        {"a word too long stands alone", "extraordinarily", true, 1, 1, true},
    };
    Text& text = Label("Lines", {100, 1000, 200, 800}, "");  // 100 pixels wide
    text.FontSize = 60;  // 30 pixels; a line is 35
    for (const Case& k : cases) {
        text.SetText(k.Utf8);
        text.Wrap = k.Wrap;
        text.LineSpacing = k.LineSpacing;
        auto shot = Screenshot("otagh-ui-lines.png");
        ScreenRect box = text.Owner().GetComponent<RectTransform>()->GetScreenRect();
        ScreenRect ink = shot->Ink();
        // Three lines at double spacing have their baselines 70 pixels apart: 2 x 70 and a last
        // line of 35 make 175, or 5 lines' worth. The tolerance is there because ink does not fill
        // a line's full height.
        EXPECT_NEAR(ink.Height / 35.0f, k.Lines, 0.6) << k.What;
        // The ink's right edge decides it: a line left unwrapped, or one word wider than the box,
        // runs past the side and is not cut off.
        EXPECT_EQ(ink.X + ink.Width > box.X + box.Width, k.Overflows) << k.What;
    }
}

TEST_F(UiDrawing, ImagesDrawInHierarchyOrderTintedAndFadedWithTheirAncestors) {
    auto square = display.LoadSpriteFile(std::string(OTAGH_TEST_DATA_DIR) + "/sprites/Square.svg");  // 0xd04030
    ASSERT_TRUE(square);
    GameObject& back = Box("Back", {0, 0, 600, 600});
    // No sprite is set, so the image is a plain rectangle of its colour.
    back.AddComponent<Image>().Color = {0, 0, 1, 1};
    GameObject& front = Box("Front", {400, 400, 600, 600});
    front.AddComponent<Image>().Sprite = square;
    GameObject& faded = Box("Faded", {0, 1200, 400, 400});
    // The group draws nothing itself; its alpha must reach the child. White at half alpha over
    // black gives 128.
    faded.AddComponent<AlphaGroup>().Alpha = 0.5f;
    Box("Child", {0, 0, 400, 400}, &faded).AddComponent<Image>().Color = {1, 1, 1, 1};
    // Coloured apart from white in red alone: 0.5 x 255 rounds to 128, and the other channels stay
    // at 255.
    Box("Tinted", {600, 1200, 400, 400}).AddComponent<Image>().Color = {0.5f, 1, 1, 1};
    auto& kept = Box("Kept", {600, 0, 400, 200}).AddComponent<Image>();
    kept.Sprite = square;
    kept.PreserveAspect = true;  // a square in the middle of the wide box: canvas x 700 to 900
    auto shot = Screenshot("otagh-ui-images.png");
    // Screen is half the canvas: canvas (x, y) is pixel (x / 2, 960 - y / 2).
    EXPECT_EQ(shot->At(100, 900), (std::array<int, 3>{0, 0, 255})) << "back alone";
    // Pixel (250, 710) is canvas (500, 500), which both Back and Front cover; Front was created
    // later.
    EXPECT_EQ(shot->At(250, 710), (std::array<int, 3>{0xd0, 0x40, 0x30})) << "the later sibling on top";
    EXPECT_EQ(shot->At(100, 250), (std::array<int, 3>{128, 128, 128})) << "half faded over black";
    EXPECT_EQ(shot->At(400, 250), (std::array<int, 3>{128, 255, 255})) << "colour multiplies";
    EXPECT_EQ(shot->At(520, 20), (std::array<int, 3>{0, 0, 0})) << "nothing there";
    // Canvas x 680, inside the wide box but left of the square that starts at 700; the next check,
    // at x 720, is inside it.
    EXPECT_EQ(shot->At(340, 910), (std::array<int, 3>{0, 0, 0})) << "beside the kept aspect";
    EXPECT_EQ(shot->At(360, 910), (std::array<int, 3>{0xd0, 0x40, 0x30})) << "the kept aspect";
}

TEST_F(UiDrawing, AClosedPagesGraphicsAreFreedAndComeBackWhenItOpensAgain) {
    auto square = display.LoadSpriteFile(std::string(OTAGH_TEST_DATA_DIR) + "/sprites/Square.svg");  // 0xd04030
    ASSERT_TRUE(square);
    GameObject& page = Box("Page", {0, 0, 1080, 1920});
    Box("Backdrop", {0, 960, 1080, 960}, &page).AddComponent<Image>().Sprite = square;  // the upper half
    Text& label = Box("Title", {100, 100, 900, 150}, &page).AddComponent<Text>();
    label.SetText("Settings");
    label.Color = Color::White();
    label.FontSize = 80;
    auto open = Screenshot("otagh-ui-page.png");
    const auto red = open->At(270, 200);
    // The lower part of the screen, clear of the backdrop, which ends at pixel row 480; its red
    // would otherwise count as the title's ink.
    const ScreenRect title = open->InkIn({0, 700, 540, 260});
    ASSERT_GT(title.Width, 100);
    ASSERT_EQ(red, (std::array<int, 3>{0xd0, 0x40, 0x30}));
    const std::size_t fonts = OpenFonts(world);
    EXPECT_GT(square->TextureBytes(), 0u);
    EXPECT_GT(fonts, 0u);

    page.SetActive(false);
    // Graphics outlive their last use by a number of frames, so freeing is checked only after
    // twice SizeKeptFrames have passed with the page closed.
    for (std::uint64_t i = 0; i < 2 * Display::SizeKeptFrames; ++i) world.TickFixed();
    EXPECT_EQ(square->TextureBytes(), 0u);
    EXPECT_EQ(OpenFonts(world), 0u) << "no text is drawn";

    page.SetActive(true);
    // A single frame must bring back both the sprite's texture and the title's font.
    auto again = Screenshot("otagh-ui-page.png");
    EXPECT_EQ(again->At(270, 200), red);
    const ScreenRect titleAgain = again->InkIn({0, 700, 540, 260});
    EXPECT_EQ(std::make_pair(titleAgain.X, titleAgain.Width), std::make_pair(title.X, title.Width)) << "the title as it was";
    EXPECT_GT(square->TextureBytes(), 0u);
}

TEST_F(UiDrawing, FontsASizeChangePassedThroughAreClosedOnceItHolds) {
    Text& text = Label("Growing", {0, 800, 1080, 400}, "Level 12");
    // 31 sizes, a frame each. The fonts of sizes already passed must still be open when the loop
    // ends, or the count below would not exceed 20.
    for (int size = 20; size <= 80; size += 2) {
        text.FontSize = static_cast<float>(size);
        world.TickFixed();
    }
    EXPECT_GT(OpenFonts(world), 20u) << "each size drawn has its font";
    const ScreenRect grown = Screenshot("otagh-ui-grown.png")->Ink();
    for (std::uint64_t i = 0; i < 2 * Display::SizeKeptFrames; ++i) world.TickFixed();
    EXPECT_LE(OpenFonts(world), 2u) << "the size drawn and the size measured";
    // Closing the unused fonts must leave the one on screen alone, so the text keeps its width.
    EXPECT_EQ(Screenshot("otagh-ui-grown.png")->Ink().Width, grown.Width);
    text.FontSize = 50;  // a size whose font was closed: opened again
    EXPECT_GT(Screenshot("otagh-ui-grown.png")->Ink().Width, 0);
}

TEST_F(UiDrawing, AHeldButtonTintsItsImageAndADisabledOneDims) {
    Input& input = world.AddModule<Input>(world);
    GameObject& o = Box("Button", {0, 0, 400, 400});
    o.AddComponent<Image>();
    auto& button = o.AddComponent<Button>();
    // Canvas (200, 200) is the middle of the button and falls on pixel (100, 860), where the tint
    // is read.
    Vec2 at = CanvasToScreen(world, {200, 200});
    EXPECT_EQ(Screenshot("otagh-ui-tint.png")->At(100, 860), (std::array<int, 3>{255, 255, 255}));
    // Input is queued here and taken in by the frame Screenshot runs, so the press already shows
    // in that picture.
    input.PushMouseMove(at);
    input.PushMouseButton(0, true, at);
    EXPECT_EQ(Screenshot("otagh-ui-tint.png")->At(100, 860), (std::array<int, 3>{199, 199, 199})) << "held";
    input.PushMouseButton(0, false, at);
    EXPECT_EQ(Screenshot("otagh-ui-tint.png")->At(100, 860), (std::array<int, 3>{255, 255, 255})) << "released";
    button.Interactable = false;
    // 0.78 x 255 is about 199, as when held; the halved alpha over black brings it to 99.
    EXPECT_EQ(Screenshot("otagh-ui-tint.png")->At(100, 860), (std::array<int, 3>{99, 99, 99})) << "half of 0.78 over black";
}

TEST_F(UiDrawing, ASliderFillsFromTheLeftAndAFocusedFieldShowsItsCaret) {
    auto& slider = Box("Slider", {0, 0, 1000, 100}).AddComponent<Slider>();
    slider.Color = {0, 0, 1, 1};
    slider.FillColor = {0, 1, 0, 1};
    // The slider is 500 pixels wide, so 0.3 puts the fill's end at x 150, between the two pixels
    // read.
    slider.SetValue(0.3f);
    auto& field = Box("Field", {0, 1000, 1000, 100}).AddComponent<TextField>();
    field.Color = Color::White();
    auto shot = Screenshot("otagh-ui-slider.png");
    EXPECT_EQ(shot->At(140, 940), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(shot->At(160, 940), (std::array<int, 3>{0, 0, 255}));
    ScreenRect fieldBox = field.Owner().GetComponent<RectTransform>()->GetScreenRect();
    // The field draws no background of its own, so ink found in its box later is the caret or the
    // text.
    EXPECT_EQ(shot->InkIn(fieldBox).Width, 0) << "no caret without the focus";
    field.SetFocused(true);
    ScreenRect caret = Screenshot("otagh-ui-caret.png")->InkIn(fieldBox);
    EXPECT_EQ(caret.X, fieldBox.X) << "at the start of an empty field";
    EXPECT_GT(caret.Height, 15);
    field.SetText("abc");
    ScreenRect typed = Screenshot("otagh-ui-caret.png")->InkIn(fieldBox);
    EXPECT_GT(typed.Width, 20) << "the text, then the caret after it";
}

TEST(UiWindow, TheSameSceneShowsInAWindowAndHeadless) {
    // No display is needed: the offscreen video driver gives the window path a surface to draw on.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::vector<ScreenRect> inks;
    // Each world is gone before the next one is made, as both are local to the loop's body.
    for (bool headless : {true, false}) {
        World world;
        Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = headless});
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        auto& panel = canvas.CreateChild("Panel").AddComponent<RectTransform>();
        // Anchored to the upper-right corner, half the 1080-unit canvas wide and a quarter of its
        // 1920 high.
        panel.SetAnchorsAndPivot({1, 1});
        panel.SizeDelta = {540, 480};
        panel.Owner().AddComponent<Image>().Color = {1, 0.5f, 0, 1};
        world.TickFixed();
        auto path = TempPath(headless ? "otagh-ui-headless.png" : "otagh-ui-window.png");
        ASSERT_TRUE(display.SaveScreenshot(path.string()));
        Shot shot(path.string());
        ASSERT_TRUE(shot.Loaded());
        ScreenRect ink = shot.Ink();
        Vec2 screen = display.ScreenSize();
        // Kept as fractions of the screen, so the two runs can be compared even if their screens
        // differ in size.
        inks.push_back({ink.X / screen.X, ink.Y / screen.Y, ink.Width / screen.X, ink.Height / screen.Y});
    }
    for (const ScreenRect& ink : inks) {
        EXPECT_NEAR(ink.X, 0.5, 0.01);
        EXPECT_NEAR(ink.Y, 0, 0.01);
        EXPECT_NEAR(ink.Width, 0.5, 0.01);
        EXPECT_NEAR(ink.Height, 0.25, 0.01);
    }
}

// The main face here is the game's Vazirmatn with Persian digits: Latin digits stored in a Persian or
// a numbers-only text draw as Persian digits, while Latin text keeps DejaVu Sans.
TEST_F(UiDrawing, TheMainFaceDrawsNumbersWithItsDigitsAndLatinTextStaysInDejaVu) {
    const std::string face = std::string(OTAGH_DEFAULT_CONTENT_DIR) + "/Fonts/Vazirmatn-FD-Regular.ttf";
    Text& latinDigits = Label("LatinDigits", {100, 1500, 900, 150}, "12");
    Text& persianDigits = Label("PersianDigits", {100, 1200, 900, 150}, "\u06F1\u06F2");
    Text& latin = Label("Latin", {100, 900, 900, 150}, "Level 12");
    // Measured before the main face is set, as the widths to compare with; PreferredWidth needs no
    // frame drawn.
    const float dejaVuDigits = latinDigits.PreferredWidth();
    const float dejaVuLatin = latin.PreferredWidth();

    SetMainFonts(world, face, face);
    // Labels made earlier must take up the new face at once, without being set again.
    EXPECT_NE(latinDigits.PreferredWidth(), dejaVuDigits);
    EXPECT_EQ(latin.PreferredWidth(), dejaVuLatin) << "Latin text keeps its face and its digits";
    auto shot = Screenshot("otagh-ui-digits.png");
    ScreenRect stored = shot->InkIn(latinDigits.Owner().GetComponent<RectTransform>()->GetScreenRect());
    ScreenRect persian = shot->InkIn(persianDigits.Owner().GetComponent<RectTransform>()->GetScreenRect());
    ASSERT_GT(stored.Width, 5);
    EXPECT_EQ(stored.X, persian.X);
    EXPECT_EQ(stored.Width, persian.Width) << "the Latin digits are drawn with the Persian ones' glyphs";
    EXPECT_EQ(stored.Height, persian.Height);
    // Equal sizes do not prove equal glyphs, so the shapes are compared pixel by pixel, each from
    // the top of its own ink.
    int mismatches = 0;
    for (int dy = 0; dy < int(stored.Height); ++dy)
        for (int x = int(stored.X); x < int(stored.X + stored.Width); ++x)
            mismatches += shot->Inked(x, int(stored.Y) + dy) != shot->Inked(x, int(persian.Y) + dy);
    EXPECT_EQ(mismatches, 0);

    // A face that cannot be read is said once, and DejaVu Sans stands in.
    SetMainFonts(world, "/nonexistent/Face.ttf", "/nonexistent/Face.ttf");
    EXPECT_EQ(latinDigits.PreferredWidth(), dejaVuDigits);
    // Measured a second time so that a failure reported on each use would show up as more than one
    // log line.
    EXPECT_EQ(latinDigits.PreferredWidth(), dejaVuDigits);
    auto lines = Log::Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& l) { return l.Text.find("/nonexistent/Face.ttf") != std::string::npos; }),
              1);
}

TEST_F(UiDrawing, PreferredWidthIsTheWidestLineInCanvasUnits) {
    Text& text = Label("Measured", {0, 1000, 1080, 400}, "one\nthree");
    text.Wrap = false;
    ScreenRect ink = Screenshot("otagh-ui-measure.png")->Ink();
    float canvasUnitsPerPixel = 1080.0f / 540.0f;
    // Twelve canvas units are 6 pixels of leeway.
    EXPECT_NEAR(text.PreferredWidth(), ink.Width * canvasUnitsPerPixel, 12) << "up to the letters' side bearings";
    float widest = text.PreferredWidth();
    text.SetText("one");
    // The width follows the new text at once, and the longer line "three" had set it before.
    EXPECT_LT(text.PreferredWidth(), widest * 0.8f);
}

TEST_F(UiDrawing, BreakingIntoLinesFitsEachLineToTheWidthAtSpaces) {
    Text& text = Label("Measured", {0, 1000, 1080, 400}, "");
    const std::string sentence = "the quick brown fox jumps over the lazy dog again and again";
    text.SetText("the quick");
    // Just enough for "the quick", with a unit to spare for rounding, so the first break must fall
    // before "brown".
    const float width = text.PreferredWidth() + 1;
    std::vector<std::string> lines = text.BreakIntoLines(sentence, width);
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    for (const std::string& line : lines) {
        // The text serves only as a ruler here: BreakIntoLines was given the sentence as an
        // argument, and the lines are strings of their own.
        text.SetText(line);
        EXPECT_LE(text.PreferredWidth(), width) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    // Joining with single spaces must give back the sentence, so each break takes exactly the
    // space it falls on and no word is lost.
    EXPECT_EQ(joined, sentence);
    EXPECT_EQ(lines[0], "the quick");
    EXPECT_EQ(text.BreakIntoLines(sentence, 100000), std::vector<std::string>{sentence});
    EXPECT_EQ(text.BreakIntoLines("one\ntwo", 100000), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(text.BreakIntoLines("unbreakable", 1), std::vector<std::string>{"unbreakable"}) << "a word wider stands alone";
}
