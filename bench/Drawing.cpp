// One software-rendered headless frame of a busy screen: 300 world sprites under 200 UI texts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Display.h"
#include "engine/Graphics.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace {

using namespace engine;

// A small SVG of our own, so the benchmark needs no content folder.
std::string WriteSprite() {
    auto path = std::filesystem::temp_directory_path() / "otagh-bench-tile.svg";
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                           "<rect x='4' y='4' width='56' height='56' rx='8' fill='#d04030'/></svg>";
    return path.string();
}

struct BusyScreen {
    World world;
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = true});
    std::vector<Text*> texts;

    BusyScreen() {
        world.CreateObject("Camera").AddComponent<Camera>();
        auto sprite = display.LoadSpriteFile(WriteSprite());
        for (int i = 0; i < 300; ++i) {
            GameObject& o = world.CreateObject("Tile");
            o.LocalPosition = {-2.5f + 0.25f * float(i % 20), -4.5f + 0.6f * float(i / 20), 0};
            o.AddComponent<SpriteRenderer>().Sprite = sprite;
        }
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 200; ++i) {
            auto& rect = canvas.CreateChild("Label").AddComponent<RectTransform>();
            rect.SetAnchorsAndPivot({0, 0});
            rect.AnchoredPosition = {float(i % 8) * 135, float(i / 8) * 76};
            rect.SizeDelta = {130, 70};
            auto& text = rect.Owner().AddComponent<Text>();
            text.FontSize = 28;
            text.Alignment = Alignment::MiddleCenter;
            text.SetText("\uFEE1\uFEFC\uFEB3 " + std::to_string(i));  // "salaam" in display order, and a number
            texts.push_back(&text);
        }
        world.TickFixed();  // start calls, rasterized sprites and the first text textures
    }
};

void BM_FrameWithSpritesAndTexts(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) screen.world.TickFixed();
}
BENCHMARK(BM_FrameWithSpritesAndTexts)->Unit(benchmark::kMillisecond);

// The same frame when every text changes, so none of them can use its cached texture.
void BM_FrameWithEveryTextChanging(benchmark::State& state) {
    BusyScreen screen;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (Text* text : screen.texts) text->SetText("\uFEE1\uFEFC\uFEB3 " + std::to_string(frame));
        screen.world.TickFixed();
    }
}
BENCHMARK(BM_FrameWithEveryTextChanging)->Unit(benchmark::kMillisecond);

} // namespace
