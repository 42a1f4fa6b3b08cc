// Cameras, ray casts and world drawing in a headless world.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/Display.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "support/Shot.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

// World, display and camera shared by the tests that follow: an orthographic camera ten units in
// front of the origin, drawing into a headless 540 x 960 target. Members are initialized in the
// order they are declared, so the world must stay first: the display is a module added to it, and
// MakeCamera creates an object in it. A test moves the game on by calling world.TickFixed(), which
// runs one frame and draws it.
class WorldWithCamera : public ::testing::Test {
protected:
    World world{WorldSettings{.ContentRoot = OTAGH_TEST_DATA_DIR}};
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = 540, .Height = 960});
    Camera& camera = MakeCamera();

    // The camera stands at z = -10 and looks towards positive z, so an object at depth z is about
    // z + 10 units away along a ray through the screen's centre.
    Camera& MakeCamera() {
        GameObject& o = world.CreateObject("Camera");
        o.LocalPosition = {0, 0, -10};
        return o.AddComponent<Camera>();
    }

    // An object drawing the sprite at that scale.
    GameObject& Show(const std::shared_ptr<Sprite>& sprite, float scale = 1, const char* name = "Disc") {
        // Returns the object so that a test can rescale, hide or destroy it later. Several objects
        // may share one sprite, as the test with two sizes does.
        GameObject& o = world.CreateObject(name);
        o.AddComponent<SpriteRenderer>().Sprite = sprite;
        o.LocalScale = {scale, scale, 1};
        return o;
    }

    // Each box is 2 x 2 units across the view and 0.2 deep, so one placed at z = 2 has its front
    // face at z = 1.9.
    BoxCollider& Box(const char* name, Vec3 at, int layer = 0) {
        GameObject& o = world.CreateObject(name);
        o.LocalPosition = at;
        o.Layer = layer;
        auto& box = o.AddComponent<BoxCollider>();
        box.Size = {2, 2, 0.2f};
        return box;
    }
};

// A red disc on nothing, 100 x 100 as the file states: its rim shows how sharp a rasterization is.
std::shared_ptr<Sprite> Disc(Display& display) {
    // The path is the same at every call, which lets a second call ask for the sprite the first
    // one loaded. The temporary stream closes at the end of its statement, so the file is complete
    // before the display reads it.
    auto path = TempPath("otagh-disc.svg");
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                           "<circle cx='50' cy='50' r='50' fill='#ff0000'/></svg>";
    return display.LoadSpriteFile(path.string());
}

// The middle row of what the display shows now.
std::vector<std::array<int, 3>> MiddleRow(Display& display) {
    // Returns an empty row when the screenshot cannot be saved or read back. Two empty rows
    // compare equal, so a caller that compares rows must first check that one of them has pixels.
    auto path = TempPath("otagh-middle-row.png");
    if (!display.SaveScreenshot(path.string())) return {};
    Shot shot(path.string());
    std::vector<std::array<int, 3>> row;
    for (int x = 0; shot.Loaded() && x < shot.Width(); ++x) row.push_back(shot.At(x, shot.Height() / 2));
    return row;
}

// Keeps the order of the hits, so comparing the names also checks how the ray cast sorted them.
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
    // Screen y grows downwards and world y upwards, so pixel (0, 0) lies at y = +5. Its x is half
    // the width to the left: -5.625 / 2 = -2.8125.
    Vec3 topLeft = camera.ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(topLeft.X, -2.8125f, 1e-5);
    EXPECT_NEAR(topLeft.Y, 5, 1e-5);
    // At 96 pixels a unit this point lands on pixel (270 + 96, 480 + 192) = (366, 672). The way
    // back must give the same x and y.
    Vec2 back = camera.WorldToScreenPoint({1, -2, 0});
    Vec3 again = camera.ScreenToWorldPoint(back);
    EXPECT_NEAR(again.X, 1, 1e-4);
    EXPECT_NEAR(again.Y, -2, 1e-4);
}

TEST_F(WorldWithCamera, RayCastReturnsEveryHitOnTheMaskNearestFirst) {
    // Created before the nearer boxes, so a result left in creation order would fail the
    // comparison.
    Box("Far", {0, 0, 5});
    Box("Near", {0, 0, 1});
    Box("OtherLayer", {0, 0, 2}, 3);
    // Spans x from 2 to 4, clear of the ray at x = 0.
    Box("Aside", {3, 0, 0});
    BoxCollider& disabled = Box("Disabled", {0, 0, 3});
    disabled.SetEnabled(false);
    // Left out because its owner is inactive, while the collider itself stays enabled; the box
    // before it tests the opposite case.
    BoxCollider& hidden = Box("Hidden", {0, 0, 4});
    hidden.Owner().SetActive(false);

    // The centre pixel gives a ray along x = y = 0, through every box except Aside.
    Ray ray = camera.ScreenPointToRay({270, 480});
    EXPECT_EQ(Names(Physics::RayCastAll(ray, 100)), (std::vector<std::string>{"Near", "OtherLayer", "Far"}));
    // A mask has one bit per layer number: 1u << 0 selects layer 0, the default in Box, and 1u <<
    // 3 the layer of OtherLayer.
    EXPECT_EQ(Names(Physics::RayCastAll(ray, 100, 1u << 0)), (std::vector<std::string>{"Near", "Far"}));
    EXPECT_EQ(Names(Physics::RayCastAll(ray, 100, 1u << 3)), (std::vector<std::string>{"OtherLayer"}));
    // Twelve units from z = -10 reach z = 2. The front face of OtherLayer is 11.9 units away and
    // still counts; Far begins at about 14.9.
    EXPECT_EQ(Names(Physics::RayCastAll(ray, 12)), (std::vector<std::string>{"Near", "OtherLayer"})) << "max distance";

    // Enabling takes effect at the next ray cast, with no frame run in between, and the box takes
    // its place by depth at z = 3.
    disabled.SetEnabled(true);
    EXPECT_EQ(Names(Physics::RayCastAll(ray, 100, 1u << 0)), (std::vector<std::string>{"Near", "Disabled", "Far"}));
}

TEST_F(WorldWithCamera, ColliderTakesItsSpritesSizeAndFollowsScaleAndRotation) {
    GameObject& door = world.CreateObject("Door");
    auto& sprite = door.AddComponent<SpriteRenderer>();
    sprite.Sprite = display.LoadSprite("sprites/Square");
    ASSERT_TRUE(sprite.Sprite);
    door.LocalScale = {3, 1, 1};  // 3 x 1 units
    // No size is set here, so the collider has to take it from the sprite on the same object: 1 x
    // 1 unit, which the scale makes 3 x 1.
    door.AddComponent<BoxCollider>();
    // Casts a new ray at each call and no frame is run between calls, so a changed rotation has to
    // count at once.
    auto hitAt = [&](Vec2 screen) { return !Physics::RayCastAll(camera.ScreenPointToRay(screen), 100).empty(); };
    float ppu = camera.PixelsPerUnit();  // 96 pixels a unit
    // The door reaches 1.5 units to each side and 0.5 up and down. A point 1.4 units to the right
    // is therefore inside, and one 0.6 below the centre is outside.
    EXPECT_TRUE(hitAt({270 + 1.4f * ppu, 480}));
    EXPECT_FALSE(hitAt({270, 480 + 0.6f * ppu}));
    // Rotation is in degrees. A quarter turn swaps the extents, so the point at the side now
    // misses and one 1.4 units below the centre hits.
    door.LocalRotation = 90;  // now 1 x 3
    EXPECT_FALSE(hitAt({270 + 1.4f * ppu, 480}));
    EXPECT_TRUE(hitAt({270, 480 + 1.4f * ppu}));
}

TEST_F(WorldWithCamera, HeadlessScreenshotShowsTheSpriteWhereItStands) {
    GameObject& o = world.CreateObject("Square");
    o.LocalPosition = {-1, 1, 0};
    o.AddComponent<SpriteRenderer>().Sprite = display.LoadSprite("sprites/Square");
    // The screenshot shows what the last frame drew, so one frame has to run after the sprite is
    // placed.
    world.TickFixed();
    auto path = TempPath("otagh-graphics-shot.png");
    ASSERT_TRUE(display.SaveScreenshot(path.string()));

    SDL_Surface* shot = IMG_Load(path.string().c_str());
    ASSERT_NE(shot, nullptr);
    // RGBA32 means the bytes lie in the order R, G, B, A whatever the machine's endianness, so the
    // lambda can read them one by one. Rows are stepped by pitch, as a surface may pad them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixel = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // One unit left and one up from the centre is pixel (270 - 96, 480 - 96) = (174, 384), the
    // middle of the square. Pixel (500, 900) is far from it and shows the black background.
    Vec2 at = camera.WorldToScreenPoint({-1, 1, 0});
    EXPECT_EQ(pixel(int(at.X), int(at.Y)), (std::array<int, 3>{0xd0, 0x40, 0x30}));
    EXPECT_EQ(pixel(500, 900), (std::array<int, 3>{0, 0, 0}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

// ---- sprite textures: the size each drawing gets, what is dropped, and the pixels that come of it

TEST_F(WorldWithCamera, ASizeAskedInTwoFramesRunningGetsATextureOfExactlyThatSize) {
    auto disc = Disc(display);
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->TextureBytes(), 0u) << "nothing is rasterized before it is drawn";
    // One row per frame. Row numbers double as indices into got, so SameAs and Kept name textures
    // by the row that received them; inserting a row shifts the numbers in the rows after it.
    struct Ask {
        int Size;    // width and height asked for, in a frame of its own
        int SameAs;  // the earlier ask whose texture comes back, or -1 for one made now at the size
        std::vector<std::size_t> Kept;  // the asks whose textures are kept afterwards
        const char* What;
    } asks[] = {
        {100, -1, {0}, "the first ask: made at once, as nothing is kept"},
        {90, 0, {0}, "a new size near a kept one: stretched for now"},
        {90, -1, {2}, "the same size again: its own texture, and the one that stood in let go"},
        {120, -1, {2, 3}, "beyond every kept one's reach: made"},
        {95, 3, {2, 3}, "a new size between two kept ones: the larger"},
        {95, -1, {5}, "asked again: its own, and what is neither drawn nor stood in let go"},
        {400, -1, {5, 6}, "far larger than anything kept: made at once"},
        {30, -1, {6, 7}, "far smaller than anything kept: made at once rather than a waste"},
        {31, 7, {6, 7}, "a tween uses a kept one within a rounding"},
        {34, -1, {7, 9}, "beyond every kept one's reach: made"},
    };
    std::vector<std::shared_ptr<Texture>> got;
    for (const Ask& ask : asks) {
        // Starts a new frame for each row. Without it, two asks for one size would fall into the
        // same frame and not count as asked in two frames running.
        world.TickFixed();
        auto texture = disc->TextureForSize(ask.Size, ask.Size);
        ASSERT_TRUE(texture) << ask.What;
        if (ask.SameAs >= 0) {
            // Compares the pointers: the very same texture must come back, not an equal copy.
            EXPECT_EQ(texture, got[ask.SameAs]) << ask.What;
        } else {
            // A texture made now must differ from all earlier ones. Since got holds a reference to
            // each, a dropped texture stays alive and its address cannot be used again for a new
            // one.
            EXPECT_EQ(std::find(got.begin(), got.end(), texture), got.end()) << ask.What;
            // SVG rasterization rounds the scaled size up, which may add a pixel.
            EXPECT_NEAR(texture->Width(), ask.Size, 1) << ask.What;
            EXPECT_NEAR(texture->Height(), ask.Size, 1) << ask.What;
        }
        // Pushed for reused textures as well, so that got[i] stays the answer to row i.
        got.push_back(texture);
        std::size_t kept = 0;
        // Sums the textures' own byte counts instead of computing size x size x 4, because
        // rasterization may have added a pixel. An extra texture kept, or one dropped too early,
        // changes the total.
        for (std::size_t i : ask.Kept) kept += got[i]->Bytes();
        EXPECT_EQ(disc->TextureBytes(), kept) << ask.What;
    }
}

TEST_F(WorldWithCamera, SizesNoLongerDrawnAreDropped) {
    auto disc = Disc(display);
    ASSERT_TRUE(disc);
    GameObject& o = Show(disc);
    // Long enough for the first size to get a texture of its own before the scale changes.
    for (int i = 0; i < 10; ++i) world.TickFixed();
    o.LocalScale = {3, 3, 1};
    // Runs well past the number of frames an unused size is kept.
    for (std::uint64_t i = 0; i < 3 * Display::SizeKeptFrames; ++i) world.TickFixed();
    // Only the size drawn now is left: neither the natural one nor the first drawn.
    const std::size_t side = static_cast<std::size_t>(std::ceil(3 * camera.PixelsPerUnit()));
    // With 96 pixels a unit the side is 288, which makes 288 x 288 x 4 = 331,776 bytes. The
    // display's total must be the same, as no other sprite is loaded.
    EXPECT_EQ(disc->TextureBytes(), side * side * 4);
    EXPECT_EQ(display.SpriteTextureBytes(), side * side * 4);
}

TEST_F(WorldWithCamera, ASpriteDrawnAtTwoSizesEveryFrameKeepsBoth) {
    auto disc = Disc(display);
    ASSERT_TRUE(disc);
    Show(disc, 1, "Small");
    Show(disc, 2, "Large");
    // A new size may be stretched from a kept one in its first frame; a few frames let both sizes,
    // 96 and 192 pixels, get their own textures before they are noted.
    for (int i = 0; i < 3; ++i) world.TickFixed();
    const int side = static_cast<int>(std::ceil(camera.PixelsPerUnit()));
    auto first = std::make_pair(disc->TextureForSize(side, side), disc->TextureForSize(2 * side, 2 * side));
    // Twice the keeping time: a size would be gone by now if drawing the other one made it count
    // as unused.
    for (std::uint64_t i = 0; i < 2 * Display::SizeKeptFrames; ++i) world.TickFixed();
    EXPECT_EQ(disc->TextureForSize(side, side), first.first) << "neither is made again, frame after frame";
    EXPECT_EQ(disc->TextureForSize(2 * side, 2 * side), first.second);
    EXPECT_EQ(disc->TextureBytes(), first.first->Bytes() + first.second->Bytes());
}

TEST_F(WorldWithCamera, ASizeDroppedWhileHiddenIsMadeAgainAsSharpWhenShown) {
    auto disc = Disc(display);
    ASSERT_TRUE(disc);
    GameObject& o = Show(disc, 4);
    // Lets the texture of the final size settle, so that the row noted next is the sharp picture.
    for (int i = 0; i < 3; ++i) world.TickFixed();
    const auto shown = MiddleRow(display);
    // Without pixels here, the comparison at the end could pass on two empty rows.
    ASSERT_FALSE(shown.empty());
    o.SetActive(false);
    for (std::uint64_t i = 0; i < 2 * Display::SizeKeptFrames; ++i) world.TickFixed();
    EXPECT_EQ(disc->TextureBytes(), 0u) << "nothing draws it";
    o.SetActive(true);
    // One frame has to be enough: nothing is kept that could stand in, so the size is made at once
    // and the row matches pixel for pixel.
    world.TickFixed();
    EXPECT_EQ(MiddleRow(display), shown);
    EXPECT_GT(disc->TextureBytes(), 0u);
}

TEST_F(WorldWithCamera, ASpriteNothingHoldsIsForgottenWithItsTextures) {
    // The shared pointer Disc returns ends with this statement, so only a weak reference is left
    // here. No frame runs before the second call, which must still find the same sprite.
    std::weak_ptr<Sprite> dropped = Disc(display);
    auto held = Disc(display);
    ASSERT_EQ(dropped.lock(), held) << "one file, one sprite";
    GameObject& o = Show(held);
    world.TickFixed();
    EXPECT_GT(display.SpriteTextureBytes(), 0u);
    // The object's renderer and the local pointer both hold the sprite, so both have to let go
    // before it can be forgotten.
    world.Destroy(o);
    held.reset();
    world.TickFixed();  // its last frame
    world.TickFixed();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(display.SpriteTextureBytes(), 0u);
    EXPECT_TRUE(Disc(display)) << "read again when asked for again";
}

TEST_F(WorldWithCamera, AnSvgsSizeIsReadAsTheRasterizerTakesItWithoutDrawingIt) {
    // Opening tags written in different ways: either kind of quotes, a prolog before the root, a
    // px suffix, fractions, line breaks, and stroke-width ahead of width, where a search for the
    // bare word would find 7 instead of 120.4.
    const char* roots[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)",
        R"(<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80'>)",
        R"(<?xml version="1.0"?><!-- art --><svg xmlns="http://www.w3.org/2000/svg" width="120px" height="80px">)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="7" width="120.4" height="79.5">)",
        R"(<svg xmlns="http://www.w3.org/2000/svg"
             width="120"
             height="80" viewBox="0 0 12 8">)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 80">)",  // no size: read whole
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="3cm" height="2cm">)",  // other units: read whole
    };
    for (std::size_t i = 0; i < std::size(roots); ++i) {
        const char* root = roots[i];
        // Sprites are shared by path, so one file name for all cases would hand back the first
        // case's sprite.
        auto path = TempPath("otagh-sized-" + std::to_string(i) + ".svg");  // a sprite a file
        std::ofstream(path) << root << "<rect width='100%' height='100%' fill='#00ff00'/></svg>";
        // The expected size comes from the rasterizer itself, so fractions and missing sizes are
        // checked against what it really does, with no rounding rule repeated here.
        SDL_Surface* whole = IMG_Load(path.string().c_str());
        ASSERT_NE(whole, nullptr) << root;
        auto sprite = display.LoadSpriteFile(path.string());
        ASSERT_TRUE(sprite) << root;
        EXPECT_EQ(sprite->NaturalSize(), (Vec2{float(whole->w), float(whole->h)})) << root;
        EXPECT_EQ(sprite->TextureBytes(), 0u) << root;
        SDL_FreeSurface(whole);
    }
}

TEST_F(WorldWithCamera, ASpriteWhoseFileCannotBeDrawnSaysSoOnce) {
    auto path = TempPath("otagh-vanishing.svg");
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>";
    auto sprite = display.LoadSpriteFile(path.string());
    // Loading succeeds because the size can be read; the file is needed again only when a texture
    // is made.
    ASSERT_TRUE(sprite);
    std::filesystem::remove(path);  // the content changed under the running game
    // Cleared here so that the count below covers only the failures that follow.
    Log::Clear();
    for (int i = 0; i < 3; ++i) {
        world.TickFixed();
        // Every ask gives null, in this frame and the later ones, yet a single error may be
        // logged: a sprite drawn in each frame would otherwise flood the log.
        EXPECT_FALSE(sprite->TextureForSize(10, 10));
    }
    const auto lines = Log::Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const LogLine& line) { return line.Level == LogLevel::Error; }), 1);
}

TEST_F(WorldWithCamera, TexturesComeInTheTargetsFormatAndKnowWhenTheyAreOpaque) {
    struct Case {
        Uint32 Format;
        Uint32 Corner;  // the first pixel, in the case's format; the rest stays opaque
        // Expected answer of Opaque(): a single pixel with alpha below 255 makes it false. In the
        // ABGR rows the top byte is alpha, so 0xFF0000FF is solid red and 0x7F0000FF the same red
        // at about half. In RGB888 that byte is unused, and its zero must not be read as
        // transparent.
        bool Opaque;
    } cases[] = {
        {SDL_PIXELFORMAT_ABGR8888, 0xFF0000FF, true},
        {SDL_PIXELFORMAT_ABGR8888, 0x7F0000FF, false},
        {SDL_PIXELFORMAT_ARGB8888, 0x00FFFFFF, false},
        {SDL_PIXELFORMAT_RGB888, 0x00FF0000, true},  // no alpha at all
    };
    for (const Case& c : cases) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, c.Format);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
        // Writes the raw value without mapping it, so the case alone decides each bit. All four
        // formats use 32 bits a pixel, which makes the cast fit.
        static_cast<Uint32*>(surface->pixels)[0] = c.Corner;
        auto texture = display.CreateTexture(surface);
        // Freed before the texture is examined, so the texture must have its own copy of the
        // pixels.
        SDL_FreeSurface(surface);
        ASSERT_TRUE(texture);
        Uint32 format = 0;
        SDL_QueryTexture(texture->Native(), &format, nullptr, nullptr, nullptr);
        EXPECT_EQ(format, SDL_PIXELFORMAT_ARGB8888) << SDL_GetPixelFormatName(c.Format);
        EXPECT_EQ(texture->Opaque(), c.Opaque) << SDL_GetPixelFormatName(c.Format) << " " << std::hex << c.Corner;
    }
}

TEST_F(WorldWithCamera, ALargerSizeIsRasterizedAgainAndItsRimStaysSharp) {
    auto disc = Disc(display);
    ASSERT_TRUE(disc);
    // About 19 pixels wide at this scale, against 480 after the change.
    GameObject& o = Show(disc, 0.2f);
    for (int i = 0; i < 10; ++i) world.TickFixed();
    o.LocalScale = {5, 5, 1};  // 25 times the pixels the small one had
    // A single frame: the large size must be rasterized at once, with no blurred frame in between.
    world.TickFixed();
    auto path = TempPath("otagh-disc-shot.png");
    ASSERT_TRUE(display.SaveScreenshot(path.string()));
    Shot shot(path.string());
    ASSERT_TRUE(shot.Loaded());
    // Across the middle row: black, the red disc, black; between them only the rim's anti-aliasing.
    int between = 0, red = 0;
    for (int x = 0; x < shot.Width(); ++x) {
        auto c = shot.At(x, shot.Height() / 2);
        if (c == std::array<int, 3>{255, 0, 0}) ++red;
        else if (c != std::array<int, 3>{0, 0, 0}) ++between;
    }
    // The disc covers about 480 of the 540 columns, so the bound leaves room. Each of the two rims
    // may take two mixed pixels; stretched 25 times, one pixel of the small texture alone would
    // cover 25 columns.
    EXPECT_GT(red, 300);
    EXPECT_LE(between, 4) << "a rim stretched from a small texture is a wide ramp";
}

// The tests' windows are SDL's offscreen driver's, on a machine with no GPU render node.
TEST(WindowDrawing, AWindowWithoutAGpuDrawsInSoftwareWhatItShows) {
    World world{WorldSettings{.ContentRoot = OTAGH_TEST_DATA_DIR}};
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = false, .Width = 90, .Height = 160});
    ASSERT_NE(display.GetRenderer().Native(), nullptr);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(display.GetRenderer().Native(), &info), 0);
    // Linux lists its GPU nodes under /dev/dri. Where the directory exists SDL may choose a
    // hardware renderer, so the flag is checked only where it does not.
    if (!std::filesystem::exists("/dev/dri")) {
        EXPECT_TRUE(info.flags & SDL_RENDERER_SOFTWARE) << info.name;
    }
    // Fills x from 10 to 40 and y from 20 to 60 in green. Pixel (25, 40) is the middle of that
    // area and (60, 100) lies outside it. No camera is needed, as the pass draws straight in
    // pixels.
    display.AddDrawPass(0, [](Renderer& renderer) { renderer.FillRect({10, 20, 30, 40}, {0, 1, 0, 1}); });
    world.TickFixed();
    auto path = TempPath("otagh-window-shot.png");
    ASSERT_TRUE(display.SaveScreenshot(path.string()));
    Shot shot(path.string());
    ASSERT_TRUE(shot.Loaded());
    EXPECT_EQ(shot.At(25, 40), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(shot.At(60, 100), (std::array<int, 3>{0, 0, 0}));
}
