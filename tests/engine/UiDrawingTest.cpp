// What the UI puts on the screen, read back from headless screenshots.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/Animator.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "engine/World.h"

using namespace engine;

namespace {

// The pixels of a saved screenshot.
class Shot {
public:
    explicit Shot(const std::string& path) {
        if (SDL_Surface* file = IMG_Load(path.c_str())) {
            _pixels = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(file);
        }
    }
    ~Shot() {
        if (_pixels) SDL_FreeSurface(_pixels);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    bool Loaded() const { return _pixels != nullptr; }
    int Width() const { return _pixels->w; }
    int Height() const { return _pixels->h; }
    std::array<int, 3> At(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(_pixels->pixels) + y * _pixels->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    bool Inked(int x, int y) const {
        auto c = At(x, y);
        return c[0] + c[1] + c[2] > 3 * 64;
    }
    // The box around every inked pixel inside the area; empty (Width 0) when there is none.
    ScreenRect InkIn(const ScreenRect& area) const {
        int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
        for (int y = std::max(0, int(area.Y)); y < std::min(Height(), int(area.Y + area.Height)); ++y)
            for (int x = std::max(0, int(area.X)); x < std::min(Width(), int(area.X + area.Width)); ++x)
                if (Inked(x, y)) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        if (maxX < 0) return {};
        return {float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1)};
    }
    ScreenRect Ink() const { return InkIn({0, 0, float(Width()), float(Height())}); }

private:
    SDL_Surface* _pixels = nullptr;
};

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
        GameObject& o = (parent ? *parent : canvas).CreateChild(name);
        auto& t = o.AddComponent<RectTransform>();
        t.SetAnchorsAndPivot({0, 0});
        t.AnchoredPosition = rect.Min();
        t.SizeDelta = {rect.Width, rect.Height};
        return o;
    }

    Text& Label(const char* name, Rect rect, const std::string& utf8) {
        auto& text = Box(name, rect).AddComponent<Text>();
        text.SetText(utf8);
        text.Color = Color::White();
        text.FontSize = 80;
        return text;
    }

    std::unique_ptr<Shot> Screenshot(const char* name) {
        world.TickFixed();
        auto path = std::filesystem::temp_directory_path() / name;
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
    ScreenRect ink = shot->Ink();
    ASSERT_GT(ink.Width, 40) << "the text must not be blank";
    EXPECT_GE(ink.X, box.X);
    EXPECT_LE(ink.X + ink.Width, box.X + box.Width);
    EXPECT_GE(ink.Y, box.Y - 10);  // the tall lam-alef may reach a little above the line box
    EXPECT_LE(ink.Y + ink.Height, box.Y + box.Height);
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
    ScreenRect letter = shot->InkIn(firstBox);
    ASSERT_GT(letter.Width, 5);
    ScreenRect whole = shot->InkIn(wordBox);
    EXPECT_GT(whole.Width, letter.Width * 2);
    EXPECT_EQ(whole.X, letter.X);
    int mismatches = 0;
    for (int dy = 0; dy < int(firstBox.Height); ++dy)
        for (int x = int(letter.X); x < int(letter.X + letter.Width) - 2; ++x)
            mismatches += shot->Inked(x, int(firstBox.Y) + dy) != shot->Inked(x, int(wordBox.Y) + dy);
    EXPECT_EQ(mismatches, 0);
}
