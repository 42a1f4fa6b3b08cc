/*
 * Takes short films from files on disk through loading, playing, drawing and unloading. The
 * fixture gives a test its own content folder with JSON descriptions and film files and a World
 * rooted there, so clips go by paths such as "Videos/Intro". A loaded clip is handed to a
 * VideoPlayer, ticks move its time on, an AudioSource carries the sound and a VideoImage draws the
 * picture that is due. Failures are checked through the log, which gathers lines until it is
 * cleared. Whether FFmpeg is loaded is read from the whole process, so a clip or decoder left
 * alive elsewhere could upset those checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Video.h"
#include "engine/video/Ffmpeg.h"
#include "support/Shot.h"
#include "support/TempPath.h"

using namespace engine;

namespace {

const std::string ToneFile = std::string(OTAGH_TEST_DATA_DIR) + "/audio/tone1k.wav";  // half a second
// 54 x 96 at 12 pictures a second for 2 s, with a 440 Hz tone as long: red over green for the first
// second, blue over yellow for the next. Made with
//   ffmpeg -f lavfi -i "color=c=red:s=54x96:r=12:d=2,drawbox=x=0:y=48:w=54:h=48:color=lime:t=fill,
//     drawbox=x=0:y=0:w=54:h=48:color=blue:t=fill:enable='gte(t,1)',
//     drawbox=x=0:y=48:w=54:h=48:color=yellow:t=fill:enable='gte(t,1)',format=yuv420p"
//     -f lavfi -i "sine=frequency=440:duration=2" -c:v libvpx-vp9 -b:v 0 -crf 30 -c:a libopus -b:a 32k
//     -shortest Halves.webm
const std::string Halves = std::string(OTAGH_TEST_DATA_DIR) + "/video/Halves.webm";

// Searches the lines gathered since the last Log::Clear, so an older message with the same words
// matches too. Clear the log first where that would hide a failure.
bool Logged(const std::string& part) {
    auto lines = Log::Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.Text.find(part) != std::string::npos; });
}

// FFmpeg's libraries in this process's memory map.
bool FfmpegMapped() {
    // Linux lists the file behind a mapped region here. One of the four libraries is enough, and
    // the names are matched without their version numbers.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libavformat.so") != std::string::npos || line.find("/libavcodec.so") != std::string::npos ||
            line.find("/libavutil.so") != std::string::npos || line.find("/libswresample.so") != std::string::npos)
            return true;
    return false;
}

// The world is a pointer because it can be made only after the content is on disk. The audio
// pointer belongs to the world and is valid until TearDown.
struct VideoTest : ::testing::Test {
    std::filesystem::path root = TempPath("otagh-video-test");
    std::unique_ptr<World> world;
    Audio* audio = nullptr;

    void SetUp() override {
        std::filesystem::create_directories(root / "Videos");
        std::filesystem::create_directories(root / "Audio");
        // Without options copy_file throws when the target exists, so the folder must not hold an
        // earlier test's copies. TearDown removes it for that reason too.
        std::filesystem::copy_file(ToneFile, root / "Audio" / "Tone.wav");
        Write("Intro", R"({"sound": "Audio/Tone", "poster": "Sprites/IntroPoster"})");
        Write("Long", R"({"sound": "Audio/Tone", "length": 1.5})");
        Write("Silent", R"({"length": 0.25})");
        // A poster alone gives no running time. Compare Silent, which has no sound but states its
        // length and is accepted.
        Write("Nothing", R"({"poster": "Sprites/IntroPoster"})");
        Write("Negative", R"({"length": -2})");
        Write("BadSound", R"({"sound": "Audio/NoSuchSound"})");
        std::filesystem::copy_file(Halves, root / "Videos" / "Halves.webm");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before anything tries to read it as a film.
        std::ofstream(root / "Videos" / "Broken.webm") << "not a film at all, but it is called one";
        world = std::make_unique<World>(WorldSettings{.ContentRoot = root.string()});
        audio = &world->AddModule<Audio>(*world);
        // Last, so that messages from starting the world do not count in a test's log checks.
        Log::Clear();
    }
    void TearDown() override {
        // The world goes before the folder, so nothing in it can still be using the files when
        // they are removed.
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
    // Compares pointers: the clip shares the sound that Audio gives out under that name and does
    // not hold a copy.
    EXPECT_EQ(intro->Sound, audio->LoadClip("Audio/Tone"));
    EXPECT_EQ(intro->Poster, "Sprites/IntroPoster");

    // The sound is the same half second as Intro's, so a stated length wins over it.
    EXPECT_FLOAT_EQ(LoadVideoClip(*world, "Videos/Long")->Length, 1.5f);
    auto silent = LoadVideoClip(*world, "Videos/Silent");
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->Sound, nullptr);

    struct Case {
        const char* Path;
        const char* Error;
    };
    // The log is not cleared between these cases, so each error text has to be one that the cases
    // before it do not produce.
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
        // The player has already stopped by the time it calls its handlers, which the check below
        // relies on.
        ++ends;
        EXPECT_FALSE(p.IsPlaying());
    });

    // Play also gives the clip's sound to the target source and starts it; the test never touches
    // the speaker itself.
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(speaker.IsPlaying());
    EXPECT_EQ(speaker.Clip, player.Clip->Sound);
    // A tick is a sixtieth of a second, so 60 of them bring the film to 1.0 s.
    for (int i = 0; i < 60; ++i) world->TickFixed();
    EXPECT_NEAR(player.Time(), 1.0f, 1e-4);
    EXPECT_FALSE(speaker.IsPlaying()) << "the half-second sound is over; the film goes on";
    // 60 + 29 = 89 ticks are about 1.483 s, just short of the 1.5 s length. The 90th tick reaches
    // it and fires the event.
    for (int i = 0; i < 29; ++i) world->TickFixed();
    EXPECT_EQ(ends, 0);
    world->TickFixed();
    EXPECT_EQ(ends, 1);
    // Half a second more, to show that the event does not repeat and that the time stays at zero
    // after the end.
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

    // No clip is set yet: Play logs the fact and leaves the player stopped.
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
    // Sixty ticks are twice the length of Intro, so a film still running unseen would have reached
    // its end and raised the count.
    for (int i = 0; i < 60; ++i) world->TickFixed();
    EXPECT_EQ(ends, 0);

    // The source was given other work after the film: stopping the film leaves it alone.
    player.SetEnabled(true);
    player.Play();
    // One second of a constant level, a clip other than the film's sound. That difference is how
    // the player can tell that the source is no longer its own to stop.
    speaker.Clip = audio->CreateClip("other", std::vector<float>(44100, 0.1f), 1, 44100);
    speaker.Play();
    player.Stop();
    EXPECT_TRUE(speaker.IsPlaying());
}

TEST_F(VideoTest, FilmsDecodeTheirPicturesInOrderAndTheirSoundWhole) {
    auto clip = LoadVideoClip(*world, "Videos/Halves");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Width, 54);
    EXPECT_EQ(clip->Height, 96);
    EXPECT_NEAR(clip->Length, 2.0f, 0.05f);
    ASSERT_NE(clip->Sound, nullptr);
    EXPECT_NEAR(clip->Sound->Length(), 2.0f, 0.03f);
    // Samples are 16-bit, so the threshold is 5 percent of full scale, about 1638. Silence of the
    // right length would pass the length check but not this one.
    EXPECT_GT(*std::max_element(clip->Sound->Samples().begin(), clip->Sound->Samples().end()), 0.05f * 32768) << "the tone is heard";
    EXPECT_EQ(LoadVideoClip(*world, "Videos/Halves"), clip) << "decoded once";
    EXPECT_FALSE(Logged("FFmpeg: ")) << "FFmpeg's warnings (Opus's skipped samples) stay out of our log";

    std::string error;
    // A second, separate decoder on the same file, so stepping through it does not depend on the
    // clip or on a player.
    auto decoder = VideoDecoder::Open(clip->File, &error);
    ASSERT_NE(decoder, nullptr) << error;
    std::vector<double> times;
    while (decoder->Next()) times.push_back(decoder->Picture().Time);
    // 12 pictures a second for 2 seconds. It is an assertion because the seeks below make sense
    // only if the whole film was read.
    ASSERT_EQ(times.size(), 24u);
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], i / 12.0, 1e-3);

    // Seeking goes forward to the picture due, and back to the start when asked for an earlier one.
    ASSERT_TRUE(decoder->SeekForward(0.5));
    // The loop above ran the decoder to its end, so this first seek already has to go back to the
    // start. 0.5 s is exactly picture 6.
    EXPECT_NEAR(decoder->Picture().Time, 0.5, 1e-3);
    ASSERT_TRUE(decoder->SeekForward(1.3));
    // The picture due is the last one not later than the time asked for: 1.3 * 12 = 15.6, so
    // picture 15 at 1.25 s.
    EXPECT_NEAR(decoder->Picture().Time, 15 / 12.0, 1e-3);
    ASSERT_TRUE(decoder->SeekForward(0.1));
    // 0.1 * 12 = 1.2 gives picture 1, which lies behind the current one and forces another
    // restart.
    EXPECT_NEAR(decoder->Picture().Time, 1 / 12.0, 1e-3);
}

TEST_F(VideoTest, BrokenOrMissingFilmsGiveNoClipAndSayWhy) {
    for (bool preloaded : {false, true}) {
        for (const char* path : {"Videos/Broken", "Videos/NoSuchFilm"}) {
            SCOPED_TRACE(std::string(path) + (preloaded ? ", preloaded" : ""));
            // The same paths fail again in the preloaded round with the same messages, so without
            // clearing, the first round's lines would satisfy the second.
            Log::Clear();
            if (preloaded) PreloadVideoClip(*world, path);
            EXPECT_EQ(LoadVideoClip(*world, path), nullptr);
            EXPECT_TRUE(Logged(std::string("Video clip ") + path + ": "));
            // Only Broken exists as a file for FFmpeg to complain about. The path is turned into a
            // string because comparing two char pointers would compare addresses.
            if (path == std::string("Videos/Broken")) {
                EXPECT_TRUE(Logged("FFmpeg: ")) << "FFmpeg's own errors reach our log, from the worker's read too";
            }
            // CheckVideoClip returns the reason as text, empty when the clip is good, and needs
            // only the resources rather than a world with its modules.
            EXPECT_NE(CheckVideoClip(world->Resources(), path), "");
        }
    }
    EXPECT_EQ(CheckVideoClip(world->Resources(), "Videos/Halves"), "");
    EXPECT_EQ(CheckVideoClip(world->Resources(), "Videos/Intro"), "");
    EXPECT_NE(CheckVideoClip(world->Resources(), "Videos/BadSound"), "");
}

TEST_F(VideoTest, TheImageShowsThePictureDueFittedInItsRectangle) {
    Display& display = world->AddModule<Display>(*world, DisplaySettings{.Headless = true, .Width = 540, .Height = 960});
    GameObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& screen = canvas.CreateChild("Film");
    auto& place = screen.AddComponent<RectTransform>();
    place.SetAnchorsAndPivot({0, 0});
    // At half scale the square covers 540 x 540 pixels, y from 420 to 960. The film fills its
    // height, and 540 * 54 / 96 makes it about 304 wide, from x = 118 to 422. So x = 270 is inside
    // it, while 60 and 480 fall on the bare sides.
    place.SizeDelta = {1080, 1080};  // square: the 9:16 film stands in its middle third
    auto& player = screen.AddComponent<VideoPlayer>();
    auto& speaker = screen.AddComponent<AudioSource>();
    screen.AddComponent<VideoImage>().Player = &player;
    player.Clip = LoadVideoClip(*world, "Videos/Halves");
    player.TargetAudioSource = &speaker;

    // The square is the lowest 540 pixels of the screen; the film 304 wide in its middle.
    auto shoot = [&](const char* name) {
        // A screenshot moves the world on by one frame first, so a change made just before it is
        // seen and the film's time advances too.
        world->TickFixed();
        auto path = root / name;
        EXPECT_TRUE(display.SaveScreenshot(path.string()));
        return std::make_unique<Shot>(path.string());
    };
    // Lossy video coding shifts pure colours a little, so a channel may be off by up to 24 of 255.
    auto near = [](std::array<int, 3> seen, std::array<int, 3> expected) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(seen[c] - expected[c]) > 24) return false;
        return true;
    };
    const std::array<int, 3> red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0}, black{0, 0, 0};
    player.Play();
    auto first = shoot("otagh-video-first.png");
    ASSERT_TRUE(first->Loaded());
    EXPECT_TRUE(near(first->At(270, 520), red)) << "upper half of the first picture";
    EXPECT_TRUE(near(first->At(270, 880), green)) << "lower half";
    EXPECT_TRUE(near(first->At(60, 700), black)) << "beside the fitted film";
    EXPECT_TRUE(near(first->At(480, 700), black));

    while (player.Time() < 1.25f) world->TickFixed();
    EXPECT_NEAR(player.Time(), speaker.Time(), 1e-4) << "the picture follows the sound";
    // Past 1.25 s the film is well into its second half, where the colours change from red over
    // green to blue over yellow.
    auto middle = shoot("otagh-video-middle.png");
    EXPECT_TRUE(near(middle->At(270, 520), blue));
    EXPECT_TRUE(near(middle->At(270, 880), yellow));

    // Called while the film is still running, so red again proves a restart and not a
    // continuation.
    player.Play();
    EXPECT_TRUE(near(shoot("otagh-video-again.png")->At(270, 520), red)) << "a new play starts at the first picture";
    player.Stop();
    EXPECT_TRUE(near(shoot("otagh-video-stopped.png")->At(270, 520), black)) << "nothing shows once stopped";
}

TEST_F(VideoTest, FfmpegIsInMemoryOnlyFromAFilmsLoadToTheEndOfItsPlay) {
    // The display is needed because the player's pictures are asked for as textures of it.
    Display& display = world->AddModule<Display>(*world, DisplaySettings{.Headless = true, .Width = 54, .Height = 96});
    EXPECT_FALSE(FfmpegMapped()) << "the game does not link it";
    EXPECT_EQ(CheckVideoClip(world->Resources(), "Videos/Halves"), "");
    EXPECT_FALSE(FfmpegMapped()) << "closed after a check";
    EXPECT_EQ(LoadVideoClip(*world, "Videos/Broken"), nullptr);
    EXPECT_FALSE(FfmpegMapped()) << "closed after a film that does not load";

    PreloadVideoClip(*world, "Videos/Halves");
    // Takes up the result of the preload above. The checks that follow hold whether the film was
    // read here or on the worker.
    auto clip = LoadVideoClip(*world, "Videos/Halves");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Width, 54);
    ASSERT_NE(clip->Sound, nullptr);
    EXPECT_NEAR(clip->Sound->Length(), 2.0f, 0.03f) << "the worker's read is the clip";
    EXPECT_TRUE(FfmpegMapped()) << "held from the load to the play";
    GameObject& screen = world->CreateObject("Film");
    auto& player = screen.AddComponent<VideoPlayer>();
    player.Clip = clip;
    // Round one plays with the library held since the load. Its Stop closes the library, so round
    // two shows that the same clip can bring it back and play again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        player.Play();
        world->TickFixed();
        EXPECT_NE(player.CurrentTexture(display), nullptr) << "the film shows its pictures";
        // Play on a running film, with no tick after it: a picture must be there at once.
        player.Play();
        EXPECT_NE(player.CurrentTexture(display), nullptr) << "and again from its start";
        player.Stop();
        // Unmapped as soon as Stop returns, with no tick between, although the clip itself is
        // still held here and by the player.
        EXPECT_FALSE(FfmpegMapped()) << "closed with the film";
    }
}

TEST(FfmpegLibraryTest, AMissingOrWrongLibraryIsAClearError) {
    // Both lists start as the real names and differ in the last entry only, so the failure can be
    // put down to that one library.
    std::vector<std::string> missing = ffmpeg::Library::Sonames(), wrong = missing;
    missing.back() = "libavformat.so.1";
    // The C library is there to be opened but has none of FFmpeg's functions, so this case gets
    // past loading and fails at looking up a function.
    wrong.back() = "libc.so.6";
    struct Case {
        // Only a reference is kept, so the lists must outlive the cases, as the two locals above
        // do.
        const std::vector<std::string>& Sonames;
        const char* Error;
    };
    for (Case c : {Case{missing, "FFmpeg cannot be loaded: libavformat.so.1: cannot open shared object file"},
                   Case{wrong, "FFmpeg's libraries have no av_find_best_stream"}}) {
        SCOPED_TRACE(c.Error);
        std::string error;
        EXPECT_EQ(ffmpeg::Library::Load(c.Sonames, &error), nullptr);
        // Looks for the expected words inside the error rather than comparing it whole, as the
        // system's loader may add text of its own.
        EXPECT_NE(error.find(c.Error), std::string::npos) << error;
    }
    std::string error;
    ffmpeg::LibraryRef loaded = ffmpeg::Library::Load(ffmpeg::Library::Sonames(), &error);
    ASSERT_NE(loaded, nullptr) << error;
    // Calls a function through the loaded library, which shows that the looked-up address works
    // and not merely that the files opened.
    EXPECT_STREQ(loaded->avcodec_get_name(AV_CODEC_ID_VP9), "vp9");
}

} // namespace
