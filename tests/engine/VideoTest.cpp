#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Video.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

const std::string Tone = std::string(OTAGH_TEST_DATA_DIR) + "/audio/tone1k.wav";  // half a second

bool Logged(const std::string& part) {
    auto lines = Log::Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.Text.find(part) != std::string::npos; });
}

struct VideoTest : ::testing::Test {
    std::filesystem::path root = TempPath("otagh-video-test");
    std::unique_ptr<World> world;
    Audio* audio = nullptr;

    void SetUp() override {
        std::filesystem::create_directories(root / "Videos");
        Write("Intro", R"({"sound": ")" + Tone + R"(", "poster": "Sprites/IntroPoster"})");
        Write("Long", R"({"sound": ")" + Tone + R"(", "length": 1.5})");
        Write("Silent", R"({"length": 0.25})");
        Write("Nothing", R"({"poster": "Sprites/IntroPoster"})");
        Write("Negative", R"({"length": -2})");
        Write("BadSound", R"({"sound": "Audio/NoSuchSound"})");
        world = std::make_unique<World>(WorldSettings{.ContentRoot = root.string()});
        audio = &world->AddModule<Audio>(*world);
        Log::Clear();
    }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& json) { std::ofstream(root / "Videos" / (name + ".json")) << json; }
};

TEST_F(VideoTest, ClipsTakeTheirLengthFromTheSoundUnlessGiven) {
    auto intro = LoadVideoClip(*world, "Videos/Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->Name, "Videos/Intro");
    EXPECT_NEAR(intro->Length, 0.5f, 1e-3);
    EXPECT_EQ(intro->Sound, audio->LoadClip(Tone));
    EXPECT_EQ(intro->Poster, "Sprites/IntroPoster");

    EXPECT_FLOAT_EQ(LoadVideoClip(*world, "Videos/Long")->Length, 1.5f);
    auto silent = LoadVideoClip(*world, "Videos/Silent");
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->Sound, nullptr);

    struct Case {
        const char* Path;
        const char* Error;
    };
    for (Case c : {Case{"Videos/Nothing", "needs a \"length\" or a \"sound\""}, Case{"Videos/Negative", "length: expected seconds >= 0"},
                   Case{"Videos/BadSound", "its sound cannot be loaded"}, Case{"Videos/Missing", "Videos/Missing"}}) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(LoadVideoClip(*world, c.Path), nullptr);
        EXPECT_TRUE(Logged(c.Error));
    }
}

TEST_F(VideoTest, PlayerRunsTheClipWithItsSoundAndTellsTheEndOnce) {
    GameObject& screen = world->CreateObject("VideoPlayer");
    auto& player = screen.AddComponent<VideoPlayer>();
    auto& speaker = screen.AddComponent<AudioSource>();
    player.Clip = LoadVideoClip(*world, "Videos/Long");
    player.TargetAudioSource = &speaker;
    int ends = 0;
    player.LoopPointReached.Add([&](VideoPlayer& p) {
        ++ends;
        EXPECT_FALSE(p.IsPlaying());
    });

    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(speaker.IsPlaying());
    EXPECT_EQ(speaker.Clip, player.Clip->Sound);
    for (int i = 0; i < 60; ++i) world->TickFixed();
    EXPECT_NEAR(player.Time(), 1.0f, 1e-4);
    EXPECT_FALSE(speaker.IsPlaying()) << "the half-second sound is over; the film goes on";
    for (int i = 0; i < 29; ++i) world->TickFixed();
    EXPECT_EQ(ends, 0);
    world->TickFixed();
    EXPECT_EQ(ends, 1);
    for (int i = 0; i < 30; ++i) world->TickFixed();
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(player.Time(), 0);
}

TEST_F(VideoTest, StopAndDisableEndTheFilmWithoutTheEndEvent) {
    GameObject& screen = world->CreateObject("VideoPlayer");
    auto& player = screen.AddComponent<VideoPlayer>();
    auto& speaker = screen.AddComponent<AudioSource>();
    player.TargetAudioSource = &speaker;
    int ends = 0;
    player.LoopPointReached.Add([&](VideoPlayer&) { ++ends; });

    player.Play();
    EXPECT_TRUE(Logged("has no clip to play"));
    EXPECT_FALSE(player.IsPlaying());

    player.Clip = LoadVideoClip(*world, "Videos/Intro");
    player.Play();
    world->TickFixed();
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(speaker.IsPlaying());

    player.Play();
    world->TickFixed();
    player.SetEnabled(false);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(speaker.IsPlaying());
    player.Play();
    EXPECT_FALSE(player.IsPlaying()) << "a disabled player does not start";
    for (int i = 0; i < 60; ++i) world->TickFixed();
    EXPECT_EQ(ends, 0);

    // The source was given other work after the film: stopping the film leaves it alone.
    player.SetEnabled(true);
    player.Play();
    speaker.Clip = audio->CreateClip("other", std::vector<float>(44100, 0.1f), 1, 44100);
    speaker.Play();
    player.Stop();
    EXPECT_TRUE(speaker.IsPlaying());
}

} // namespace
