// Films: opening a room's start film to its first picture, FFmpeg's libraries loaded for it or already
// held; decoding one 540 x 960 picture and uploading it to its streaming texture; and a whole headless
// frame that shows the film full screen (decode, upload, scale, draw).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Display.h"
#include "engine/Ui.h"
#include "engine/Video.h"
#include "engine/World.h"
#include "engine/video/Ffmpeg.h"

namespace {

using namespace engine;

const std::string Film = std::string(OTAGH_DEFAULT_CONTENT_DIR) + "/Videos/Room1.webm";

// Held, the libraries are what the fade before a film preloads, or a film started over keeps.
void OpenFilmToItsFirstPicture(benchmark::State& state) {
    const bool held = state.range(0) != 0;
    std::string error;
    ffmpeg::LibraryRef libraries = held ? ffmpeg::Library::Open(&error) : nullptr;
    for (auto _ : state) {
        auto decoder = VideoDecoder::Open(Film, &error);
        if (!decoder || !decoder->Next()) return state.SkipWithError(error.c_str());
    }
    state.SetLabel(held ? "FFmpeg held" : "FFmpeg loaded and closed with it");
}
BENCHMARK(OpenFilmToItsFirstPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void DecodeAndUploadOnePicture(benchmark::State& state) {
    World world;
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = 540, .Height = 960});
    std::string error;
    auto decoder = VideoDecoder::Open(Film, &error);
    if (!decoder) {
        state.SkipWithError(error.c_str());
        return;
    }
    SDL_Texture* texture = SDL_CreateTexture(display.GetRenderer().Native(), SDL_PIXELFORMAT_IYUV,
                                             SDL_TEXTUREACCESS_STREAMING, decoder->Width(), decoder->Height());
    for (auto _ : state) {
        if (!decoder->Next()) {
            state.PauseTiming();
            decoder->Rewind();
            state.ResumeTiming();
            decoder->Next();
        }
        const VideoPicture& picture = decoder->Picture();
        SDL_UpdateYUVTexture(texture, nullptr, picture.Planes[0], picture.Pitches[0], picture.Planes[1],
                             picture.Pitches[1], picture.Planes[2], picture.Pitches[2]);
    }
    SDL_DestroyTexture(texture);
    state.SetLabel(std::to_string(decoder->Width()) + " x " + std::to_string(decoder->Height()));
}
BENCHMARK(DecodeAndUploadOnePicture)->Unit(benchmark::kMillisecond);

// One game frame a film picture, at the window's size and the headless one.
void FrameShowingTheFilm(benchmark::State& state) {
    World world({.FixedStep = 1.0f / 24});
    world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = int(state.range(0)),
                                                    .Height = int(state.range(0)) * 16 / 9});
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& screen = canvas.CreateChild("Film");
    screen.AddComponent<RectTransform>().Stretch();
    auto& player = screen.AddComponent<VideoPlayer>();
    screen.AddComponent<VideoImage>().Player = &player;
    player.Clip = LoadVideoClip(world, "Videos/Room1");
    player.Play();
    for (auto _ : state) {
        if (!player.IsPlaying()) player.Play();
        world.TickFixed();
    }
}
BENCHMARK(FrameShowingTheFilm)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

} // namespace
