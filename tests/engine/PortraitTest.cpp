/*
 * Checks that a portrait shows the right picture and plays its animations by name and by frame.
 * The fixture builds a headless world with a canvas and one portrait on it. Drawing is judged by a
 * pixel of a saved screenshot, playback by ticking the world and asking the portrait for its frame
 * and layers. Requests it refuses must leave the running animation alone and write to the log. The
 * last test needs no world: it parses skeleton data from JSON and compares the error texts.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Portrait.h"

#include <nlohmann/json.hpp>
#include "support/TempPath.h"

using namespace engine;

namespace {

// The members are initialised in the order they are declared, and each uses earlier ones: the
// display needs the world, the canvas the world, the portrait the canvas and the display. Keep
// that order when adding to them.
struct PortraitTest : ::testing::Test {
    World world{WorldSettings{.ContentRoot = OTAGH_TEST_DATA_DIR}};
    Display& display = world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = 540, .Height = 960});
    GameObject& canvas = MakeCanvas();
    SkeletonGraphic& portrait = MakePortrait();

    GameObject& MakeCanvas() {
        GameObject& o = world.CreateObject("Canvas");
        o.AddComponent<Canvas>();
        return o;
    }
    SkeletonGraphic& MakePortrait() {
        GameObject& o = canvas.CreateChild("Avatar");
        auto& rect = o.AddComponent<RectTransform>();
        rect.SizeDelta = {400, 400};
        auto& graphic = o.AddComponent<SkeletonGraphic>();
        graphic.Sprite = display.LoadSprite("sprites/Square");  // #d04030
        return graphic;
    }
    // The pixel at the middle of the screen, where the portrait is.
    std::array<int, 3> Middle() {
        // A frame has to run first, or the screenshot would miss what the test has just changed.
        world.TickFixed();
        auto path = TempPath("otagh-portrait-shot.png");
        EXPECT_TRUE(display.SaveScreenshot(path.string()));
        SDL_Surface* shot = IMG_Load(path.string().c_str());
        // In this format the bytes lie in the order red, green, blue, alpha on every platform,
        // whatever format the image was loaded in.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        // Rows are stepped by pitch, which is in bytes and may include padding. In a 540 by 960
        // shot this is row 480, column 270, which begins 1080 bytes into the row.
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
        std::array<int, 3> pixel{p[0], p[1], p[2]};
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(shot);
        std::filesystem::remove(path);
        return pixel;
    }
};

TEST_F(PortraitTest, DrawnAsItsSpriteTimesItsTint) {
    ASSERT_NE(portrait.Sprite, nullptr);
    // The untouched tint leaves the sprite's colour as it is. Black multiplies each channel by
    // zero.
    EXPECT_EQ(Middle(), (std::array<int, 3>{0xd0, 0x40, 0x30}));
    portrait.Color = Color::Black();  // a hidden speaker: the silhouette
    EXPECT_EQ(Middle(), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(PortraitTest, PlaysNamedAnimationsOnTrackZero) {
    EXPECT_EQ(portrait.AnimationName(), "");
    // No skeleton is set here, so the name is taken as it comes. With a skeleton, an unknown name
    // is refused.
    portrait.SetAnimation(0, "Talk", true);
    EXPECT_EQ(portrait.AnimationName(), "Talk");
    EXPECT_TRUE(portrait.IsLooping());
    portrait.SetAnimation(0, "Angry", false);
    EXPECT_EQ(portrait.AnimationName(), "Angry");
    EXPECT_FALSE(portrait.IsLooping());

    Log::Clear();
    // Another track and an empty name are both refused. Each adds one log line, and Angry keeps
    // playing with its loop setting.
    portrait.SetAnimation(1, "Blink", true);
    portrait.SetAnimation(0, "", true);
    EXPECT_EQ(portrait.AnimationName(), "Angry");
    EXPECT_FALSE(portrait.IsLooping());
    EXPECT_EQ(Log::Lines().size(), 2u);
}

} // namespace

TEST_F(PortraitTest, FlipBooksStepTheirFramesAndOpenTheMouth) {
    auto skeleton = std::make_shared<SkeletonData>();
    FlipBook blink;
    // Each inner list holds the layers of one frame. The first two frames look the same but still
    // count as two.
    blink.Frames = {{"Body", "Eyes"}, {"Body", "Eyes"}, {"Body", "Closed"}};
    blink.SecondsPerFrame = 0.5f;
    blink.OpenMouth = {{"Body", "BodyTalking"}};
    skeleton->Animations["Blink"] = blink;
    portrait.Skeleton = skeleton;

    portrait.SetAnimation(0, "Blink", true);
    std::vector<int> looped;
    for (int i = 0; i < 7; ++i) {
        // The index is read before each tick. At 0.25 seconds a tick and 0.5 a frame, each frame
        // is seen twice, and the seventh reading, at 1.5 seconds, is back at frame 0.
        looped.push_back(portrait.FrameIndex());
        world.Tick(0.25f);
    }
    EXPECT_EQ(looped, (std::vector<int>{0, 0, 1, 1, 2, 2, 0}));
    portrait.SetAnimation(0, "Blink", false);
    // Eight ticks make 2 seconds, past the 1.5 that the three frames last.
    for (int i = 0; i < 8; ++i) world.Tick(0.25f);
    EXPECT_EQ(portrait.FrameIndex(), 2) << "a play that does not loop holds its last frame";
    EXPECT_EQ(portrait.CurrentLayers(), (std::vector<std::string>{"Body", "Closed"}));
    portrait.MouthOpen = true;
    // The open mouth swaps layers at once, without a tick. Closed has no entry in OpenMouth and
    // stays.
    EXPECT_EQ(portrait.CurrentLayers(), (std::vector<std::string>{"BodyTalking", "Closed"}));

    Log::Clear();
    portrait.SetAnimation(0, "Dance", true);
    EXPECT_EQ(portrait.AnimationName(), "Blink") << "the skeleton has no such animation";
    EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST_F(PortraitTest, AFrameIsDrawnAsItsLayersTintedTogether) {
    auto skeleton = std::make_shared<SkeletonData>();
    FlipBook still;
    still.Frames = {{"sprites/Square"}};
    skeleton->Animations["Still"] = still;
    portrait.Skeleton = skeleton;
    // With no sprite of its own, the portrait can get the expected colour only from the frame's
    // layer.
    portrait.Sprite = nullptr;
    portrait.SetAnimation(0, "Still", true);
    EXPECT_EQ(Middle(), (std::array<int, 3>{0xd0, 0x40, 0x30}));
    portrait.Color = Color::Black();
    EXPECT_EQ(Middle(), (std::array<int, 3>{0, 0, 0}));
}

TEST(SkeletonData, ReadsTheFileFormAndNamesWhatIsWrong) {
    std::string error;
    auto data = SkeletonData::FromJson(nlohmann::json::parse(R"({"Sprites": "P/", "Animations": {
        "Talk": {"SecondsPerFrame": 0.2, "Loop": false, "Frames": [["Body", "Mouth"]], "OpenMouth": {"Mouth": "Open"}}}})"), &error);
    ASSERT_TRUE(data) << error;
    const FlipBook* talk = data->Find("Talk");
    ASSERT_NE(talk, nullptr);
    EXPECT_FLOAT_EQ(talk->SecondsPerFrame, 0.2f);
    EXPECT_FALSE(talk->Loop);
    // The Sprites prefix is put before every layer name, also before both sides of the OpenMouth
    // pairs, so that lookups by layer name still match.
    EXPECT_EQ(talk->Frames[0], (std::vector<std::string>{"P/Body", "P/Mouth"}));
    EXPECT_EQ(talk->OpenMouth.at("P/Mouth"), "P/Open");

    struct Case {
        const char* Json;
        const char* Error;
    };
    // Each text has one thing wrong, and the error begins with the path to it. For a bad layer the
    // path stops at the frame: the 3 is the second layer of Frames[0].
    for (const Case& c : {Case{R"({"Animations": {}})", "Animations: expected an object of named animations"},
                          Case{R"({"Animations": {"A": {"Frames": [["B"]]}}})", "Animations.A.SecondsPerFrame: expected a number above 0"},
                          Case{R"({"Animations": {"A": {"SecondsPerFrame": 1, "Frames": []}}})", "Animations.A.Frames: expected a list of frames"},
                          Case{R"({"Animations": {"A": {"SecondsPerFrame": 1, "Frames": [["B", 3]]}}})", "Animations.A.Frames[0]: expected layer names"},
                          Case{R"({"Animations": {"A": {"SecondsPerFrame": 1, "Frames": [["B"]], "OpenMouth": {"B": 1}}}})", "Animations.A.OpenMouth.B: expected a layer name"}}) {
        // Cleared so that a message left from the previous case cannot pass for this one.
        error.clear();
        EXPECT_FALSE(SkeletonData::FromJson(nlohmann::json::parse(c.Json), &error)) << c.Json;
        EXPECT_EQ(error, c.Error) << c.Json;
    }
}
