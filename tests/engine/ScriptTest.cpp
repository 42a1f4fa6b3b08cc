#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "engine/Script.h"
#include "engine/World.h"
#include "support/TempPath.h"

using namespace engine;

TEST(Script, RunsFramesAndDumpsScenesAndTheWholeStore) {
    World world;
    world.Scenes().Register("Menu", [](Scene& s) { s.CreateObject("Title"); });
    world.Scenes().LoadScene("Menu");
    world.Prefs().SetInt("-Level0-IsDone", 1);
    world.Prefs().SetFloat("Volume", 0.5f);
    world.Prefs().SetString("UD-UserName", "");

    std::ostringstream out;
    ScriptRunner runner(world, out);
    runner.SetDumpExtension([] { return nlohmann::json{{"PlayedLevel", 3}}; });
    ASSERT_TRUE(runner.Run("# a comment\n\nframes 10\nexpect-scene Menu\nexpect -Level0-IsDone 1\ndump\n", "t"))
        << runner.Error();

    EXPECT_EQ(world.Time().FrameCount, 10u);
    auto dump = nlohmann::json::parse(out.str());
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"Menu"}));
    EXPECT_EQ(dump["store"]["-Level0-IsDone"], (nlohmann::json{{"type", "int"}, {"value", 1}}));
    EXPECT_EQ(dump["store"]["Volume"]["type"], "float");
    EXPECT_EQ(dump["store"]["UD-UserName"]["type"], "string");
    EXPECT_EQ(dump["game"]["PlayedLevel"], 3);
}

TEST(Script, AFailingLineStopsTheRunAndNamesItsLine) {
    struct Case {
        const char* Script;
        const char* Error;
    };
    const Case cases[] = {
        {"frames 1\nfly away\nframes 100\n", "t:2: unknown command \"fly\""},
        {"frames x\n", "t:1: usage: frames N"},
        {"wait -1\n", "t:1: usage: wait SECONDS"},
        {"frames 1\nexpect-scene Menu\n", "t:2: expected scene Menu to be loaded; loaded: none"},
        {"expect Coin 200\n", "t:1: expected Coin = 200, but the store has no such key"},
    };
    for (const Case& c : cases) {
        World world;
        std::ostringstream out;
        ScriptRunner runner(world, out);
        EXPECT_FALSE(runner.Run(c.Script, "t")) << c.Script;
        EXPECT_EQ(runner.Error(), c.Error);
        EXPECT_LE(world.Time().FrameCount, 1u) << "nothing after the failing line runs";
    }
}

TEST(Script, ScreenshotsAreComparedWithAReferenceBesideTheScript) {
    const std::filesystem::path folder = TempPath("otagh-script-images");
    std::filesystem::create_directories(folder);
    World world;
    world.AddModule<Display>(world, DisplaySettings{.Headless = true, .Width = 90, .Height = 160});
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& box = canvas.CreateChild("Box");
    auto& place = box.AddComponent<RectTransform>();
    place.SizeDelta = {540, 960};  // a quarter of the screen
    Image& image = box.AddComponent<Image>();
    image.Color = {1, 0, 0, 1};
    std::ostringstream out;
    ScriptRunner runner(world, out);
    // Screenshots go where the line says; the reference is found beside the script.
    auto run = [&](std::string lines) {
        for (std::size_t at; (at = lines.find("SHOTS/")) != std::string::npos;) lines.replace(at, 6, folder.string() + "/");
        std::ofstream(folder / "t.otagh") << lines;
        return runner.RunFile((folder / "t.otagh").string());
    };
    ASSERT_TRUE(run("frames 1\nscreenshot SHOTS/reference.png\n")) << runner.Error();

    EXPECT_TRUE(run("screenshot SHOTS/same.png\nexpect-image SHOTS/same.png reference.png 0\n")) << runner.Error();
    image.Color = {1, 0, 0.2f, 1};  // a quarter of the screen off by 51 in one channel of three: 4.25
    EXPECT_TRUE(run("frames 1\nscreenshot SHOTS/near.png\nexpect-image SHOTS/near.png reference.png 5\n"))
        << runner.Error();
    EXPECT_FALSE(run("expect-image SHOTS/near.png reference.png 4\n"));
    EXPECT_NE(runner.Error().find("differs from"), std::string::npos) << runner.Error();
    EXPECT_FALSE(run("expect-image SHOTS/near.png missing.png 5\n"));
    EXPECT_NE(runner.Error().find("cannot read the image"), std::string::npos) << runner.Error();
    EXPECT_FALSE(run("expect-image SHOTS/near.png reference.png -1\n"));
    std::filesystem::remove_all(folder);
}

TEST(Script, WaitRunsWholeFramesOfTheFixedStep) {
    World world({.FixedStep = 0.1f});
    std::ostringstream out;
    ScriptRunner runner(world, out);
    ASSERT_TRUE(runner.Run("wait 0.5\n", "t"));
    EXPECT_EQ(world.Time().FrameCount, 5u);
}

TEST(Script, StopsWhenTheGameQuitsWithAnError) {
    World world;
    struct Quitter : Component {
        void Update() override { GetWorld().RequestQuit(3); }
    };
    world.CreateObject("Q").AddComponent<Quitter>();
    std::ostringstream out;
    ScriptRunner runner(world, out);
    EXPECT_FALSE(runner.Run("frames 100\ndump\n", "t"));
    EXPECT_EQ(runner.Error(), "t:1: the game stopped with exit code 3");
    EXPECT_EQ(world.Time().FrameCount, 1u);
    EXPECT_TRUE(out.str().empty());
}

TEST(Script, PlayersHandsReachTheInputFrameByFrame) {
    World world;
    Input& input = world.AddModule<Input>(world);
    struct Watcher : Component {
        std::vector<std::string> Seen;
        void Update() override {
            Input& in = *Input::Current();
            if (in.GetMouseButtonDown(0)) Seen.push_back("down");
            if (in.GetMouseButtonUp(0)) Seen.push_back("up");
            if (in.GetKeyDown("c")) Seen.push_back("key c");
            if (!in.InputString().empty()) Seen.push_back("text " + in.InputString());
        }
    };
    auto& watcher = world.CreateObject("W").AddComponent<Watcher>();
    std::ostringstream out;
    ScriptRunner runner(world, out);
    ASSERT_TRUE(runner.Run("tap 100 200\nkey c\ntext سلام دنیا\n", "t")) << runner.Error();
    EXPECT_EQ(watcher.Seen, (std::vector<std::string>{"down", "up", "key c", "text سلام دنیا"}));
    EXPECT_EQ(input.MousePosition(), (Vec2{100, 200})) << "no display: canvas and screen pixels agree";
}
