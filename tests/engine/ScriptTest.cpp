#include <gtest/gtest.h>

#include <sstream>

#include "engine/Input.h"
#include "engine/Script.h"
#include "engine/World.h"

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
