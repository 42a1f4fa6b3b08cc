// SVG sprites are rasterized where they are drawn, a frame's share at a time: a large one is drawn in
// bands over frames and must come out as the whole file rasterized at once, and nothing of it shows
// before it is complete.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/Display.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "support/Shot.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

// A gradient under shapes that cross any band's edge, as the title and the rooms are made; opaque.
std::string WriteArt(const std::string& root) {
    auto path = TempPath("otagh-raster-art.svg");
    std::ofstream(path) << root
                        << "<defs><linearGradient id='sky' x1='0%' y1='0%' x2='0%' y2='100%'><stop offset='0' "
                           "stop-color='#3C2E5A'/><stop offset='1' stop-color='#F08A5D'/></linearGradient></defs>"
                           "<rect width='1080' height='1920' fill='url(#sky)'/>"
                           "<circle cx='540' cy='700' r='333' fill='#FFE08A' fill-opacity='0.6'/>"
                           "<path d='M 0 1900 L 1080 20 L 1000 1500 Z' fill='#205080' stroke='#FFFFFF' stroke-width='7'/>"
                           "</svg>";
    return path.string();
}

struct FullScreenArt {
    World world;
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = 1080, .Height = 1920});
    std::shared_ptr<Sprite> sprite;

    explicit FullScreenArt(const std::string& file) : sprite(display.LoadSpriteFile(file)) {
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        auto& rect = canvas.CreateChild("Art").AddComponent<RectTransform>();
        rect.SetAnchorsAndPivot({0, 0});
        rect.SizeDelta = {1080, 1920};
        rect.Owner().AddComponent<Image>().Sprite = sprite;
    }
    std::unique_ptr<Shot> Screenshot() {
        auto path = TempPath("otagh-raster-drawn.png");
        EXPECT_TRUE(display.SaveScreenshot(path.string()));
        return std::make_unique<Shot>(path.string());
    }
};

TEST(SpriteRaster, ALargeSpriteIsRasterizedInBandsOverFramesAsTheWholeFileWouldBe) {
    const std::string file = WriteArt("<svg xmlns='http://www.w3.org/2000/svg' width='1080' height='1920' viewBox='0 0 1080 1920'>");
    FullScreenArt art(file);
    ASSERT_NE(art.sprite, nullptr);
    EXPECT_EQ(art.sprite->NaturalSize().X, 1080);
    EXPECT_EQ(art.sprite->NaturalSize().Y, 1920);
    EXPECT_EQ(art.sprite->TextureBytes(), 0u) << "loading reads the size, not the pixels";

    // A frame to make its texture, then its bands.
    const int frames = 1 + static_cast<int>((1080 * 1920 + Display::RasterPixelsPerFrame - 1) / Display::RasterPixelsPerFrame);
    for (int i = 1; i < frames; ++i) {
        art.world.TickFixed();
        EXPECT_TRUE(art.display.SpritesWaiting()) << "frame " << i;
    }
    EXPECT_FALSE(art.Screenshot()->Inked(540, 1000)) << "nothing of it before it is complete";
    art.world.TickFixed();
    EXPECT_FALSE(art.display.SpritesWaiting());
    auto drawn = art.Screenshot();

    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* loaded = source ? IMG_LoadSizedSVG_RW(source, 1080, 1920) : nullptr;
    if (source) SDL_RWclose(source);
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(drawn->Loaded() && whole);
    // A long slanted edge lands a pixel apart (the whole file's raster steps along it from its top, a
    // band from the band's), so a few pixels of a row may differ; a band misplaced or lost shows as rows.
    int worstRow = 0;
    for (int y = 0; y < 1920; ++y) {
        int apart = 0;
        for (int x = 0; x < 1080; ++x) {
            const Uint8* p = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch + x * 4;
            auto shown = drawn->At(x, y);
            apart += std::max({std::abs(shown[0] - p[0]), std::abs(shown[1] - p[1]), std::abs(shown[2] - p[2])}) > 2;
        }
        worstRow = std::max(worstRow, apart);
    }
    SDL_FreeSurface(whole);
    EXPECT_LE(worstRow, 40);
}

TEST(SpriteRaster, AFileThatCannotBeCutIsRasterizedWholeInAFrameOfItsOwn) {
    // A view box other than the declared size: drawn whole, the frame's share overrun once.
    FullScreenArt art(WriteArt("<svg xmlns='http://www.w3.org/2000/svg' width='1080' height='1920' viewBox='0 0 540 960'>"));
    art.world.TickFixed();
    EXPECT_FALSE(art.display.SpritesWaiting());
    EXPECT_TRUE(art.Screenshot()->Inked(540, 1000));
}

TEST(SpriteRaster, TheDeclaredSizeOfEveryShippedSpriteIsTheSizeItRasterizesAt) {
    World world;
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = 90, .Height = 160});
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(OTAGH_DEFAULT_CONTENT_DIR)) {
        if (entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().string());
        SDL_Surface* whole = IMG_Load(entry.path().c_str());
        ASSERT_NE(whole, nullptr);
        auto sprite = display.LoadSpriteFile(entry.path().string());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->NaturalSize().X, whole->w);
        EXPECT_EQ(sprite->NaturalSize().Y, whole->h);
        SDL_FreeSurface(whole);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace
