/*
 * Runs small text scripts through ScriptRunner against a real World and checks what they do to
 * frames, store, input, images, log and clock. A run handles its lines in order and stops at the
 * first that fails, leaving a message that starts with the script's name and line number. Most
 * tests pass the text straight to Run under the name "t", and those about files and images go
 * through RunFile. Expected messages are mostly compared in full, so a change of wording in the
 * runner has to be made here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Script.h"
#include "engine/Ui.h"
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
    // The escape \xc3 ends at "(", which is no hex digit. That byte announces a two-byte character
    // and "(" cannot continue one, so each of the two bad bytes becomes its own replacement
    // character and "(ok" is kept. The JSON library throws by default when it has to write invalid
    // UTF-8, so the dump must deal with such values.
    world.Prefs().SetString("Name", "\xff\xc3(ok");  // not UTF-8: a stray byte, a cut sequence

    std::ostringstream out;
    ScriptRunner runner(world, out);
    // The object returned here appears in the dump under "game", apart from the scenes and the
    // store.
    runner.SetDumpExtension([] { return nlohmann::json{{"PlayedLevel", 3}}; });
    ASSERT_TRUE(runner.Run("# a comment\n\nframes 10\nexpect-scene Menu\nexpect -Level0-IsDone 1\ndump\n", "t"))
        << runner.Error();

    EXPECT_EQ(world.Time().FrameCount, 10u);
    // Parsing the whole output also proves that the run wrote nothing besides the dump, since
    // extra text would be a parse error.
    auto dump = nlohmann::json::parse(out.str());
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"Menu"}));
    // The type is stored with the value, so a reader of the dump can tell an int from a float or a
    // string.
    EXPECT_EQ(dump["store"]["-Level0-IsDone"], (nlohmann::json{{"type", "int"}, {"value", 1}}));
    EXPECT_EQ(dump["store"]["Volume"]["type"], "float");
    EXPECT_EQ(dump["store"]["UD-UserName"]["type"], "string");
    EXPECT_EQ(dump["store"]["Name"]["value"], "\uFFFD\uFFFD(ok");
    EXPECT_EQ(dump["game"]["PlayedLevel"], 3);
}

TEST(Script, AFailingLineStopsTheRunAndNamesItsLine) {
    struct Case {
        const char* Script;
        const char* Error;
    };
    // Numbers fail in two ways. One that can't be read, or a frame count such as 99999999999 that
    // doesn't fit in 32 bits, gets the usage line. A readable but too long time gets the limit of
    // 86400 seconds, one day, with the number quoted as the script wrote it.
    const Case cases[] = {
        {"frames 1\nfly away\nframes 100\n", "t:2: unknown command \"fly\""},
        {"frames x\n", "t:1: usage: frames N"},
        {"wait -1\n", "t:1: usage: wait SECONDS"},
        {"frames 1\nexpect-scene Menu\n", "t:2: expected scene Menu to be loaded; loaded: none"},
        {"expect Coin 200\n", "t:1: expected Coin = 200, but the store has no such key"},
        {"frames 99999999999\n", "t:1: usage: frames N"},
        {"wait 1e30\n", "t:1: 1e30 seconds is longer than a script line may take (at most 86400)"},
        {"wait 86400.5\n", "t:1: 86400.5 seconds is longer than a script line may take (at most 86400)"},
        {"hold 10 10 1e30\n", "t:1: 1e30 seconds is longer than a script line may take (at most 86400)"},
        {"hold 10 10 x\n", "t:1: usage: hold X Y SECONDS"},
        {"drag 0 0 10 10 1e30\n", "t:1: 1e30 seconds is longer than a script line may take (at most 86400)"},
        {"drag 0 0 10 x 1\n", "t:1: usage: drag X1 Y1 X2 Y2 SECONDS"},
        {"wait-for-log never 1e30\n", "t:1: 1e30 seconds is longer than a script line may take (at most 86400)"},
    };
    for (const Case& c : cases) {
        World world;
        std::ostringstream out;
        ScriptRunner runner(world, out);
        EXPECT_FALSE(runner.Run(c.Script, "t")) << c.Script;
        EXPECT_EQ(runner.Error(), c.Error);
        // The failing line is the first, or the second after "frames 1", so at most one frame may
        // have passed.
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
    // Half the width and half the height of a 1080 by 1920 canvas.
    place.SizeDelta = {540, 960};  // a quarter of the screen
    Image& image = box.AddComponent<Image>();
    image.Color = {1, 0, 0, 1};
    std::ostringstream out;
    ScriptRunner runner(world, out);
    // Screenshots go where the line says; the reference is found beside the script.
    auto run = [&](std::string lines) {
        // Six is the length of "SHOTS/". The loop ends because the folder's own path does not
        // contain that text.
        for (std::size_t at; (at = lines.find("SHOTS/")) != std::string::npos;) lines.replace(at, 6, folder.string() + "/");
        // The temporary stream is closed at the end of this statement, so RunFile reads the
        // complete script.
        std::ofstream(folder / "t.otagh") << lines;
        return runner.RunFile((folder / "t.otagh").string());
    };
    // The first script makes the reference image that the later ones compare with.
    ASSERT_TRUE(run("frames 1\nscreenshot SHOTS/reference.png\n")) << runner.Error();

    EXPECT_TRUE(run("screenshot SHOTS/same.png\nexpect-image SHOTS/same.png reference.png 0\n")) << runner.Error();
    // 0.2 of 255 is 51. Spread over three channels that is 17, and over the whole screen a quarter
    // of it, 4.25, so a tolerance of 5 passes and 4 fails. The next script runs a frame first so
    // that the new colour gets drawn.
    image.Color = {1, 0, 0.2f, 1};  // a quarter of the screen off by 51 in one channel of three: 4.25
    EXPECT_TRUE(run("frames 1\nscreenshot SHOTS/near.png\nexpect-image SHOTS/near.png reference.png 5\n"))
        << runner.Error();
    EXPECT_FALSE(run("expect-image SHOTS/near.png reference.png 4\n"));
    EXPECT_NE(runner.Error().find("differs from"), std::string::npos) << runner.Error();
    EXPECT_FALSE(run("expect-image SHOTS/near.png missing.png 5\n"));
    EXPECT_NE(runner.Error().find("cannot read the image"), std::string::npos) << runner.Error();
    // A negative tolerance is refused.
    EXPECT_FALSE(run("expect-image SHOTS/near.png reference.png -1\n"));
    std::filesystem::remove_all(folder);
}

TEST(Script, WaitRunsWholeFramesOfTheFixedStep) {
    std::ostringstream out;
    {
        World world({.FixedStep = 0.1f});
        ScriptRunner runner(world, out);
        ASSERT_TRUE(runner.Run("wait 0.5\n", "t"));
        EXPECT_EQ(world.Time().FrameCount, 5u);
    }
    // 86400 s is still within the limit for a line, but at 0.00001 s a frame it comes to 8.64
    // billion frames, while a 32-bit int ends near 2.1 billion. The count is checked before the
    // first frame, so the world stays at frame 0.
    World fine({.FixedStep = 1e-5f});  // a day of such frames is more than an int counts
    ScriptRunner fineRunner(fine, out);
    EXPECT_FALSE(fineRunner.Run("wait 86400\n", "t"));
    EXPECT_EQ(fineRunner.Error(), "t:1: too many frames at this step");
    EXPECT_EQ(fine.Time().FrameCount, 0u);
}

TEST(Script, AScriptFileIsARegularFileOfAtMostAMebibyte) {
    const std::filesystem::path folder = TempPath("otagh-script-files");
    std::filesystem::create_directories(folder);
    const std::string atLimit = (folder / "at-limit.otagh").string();
    const std::string overLimit = (folder / "over-limit.otagh").string();
    {
        // Every 80th character becomes a newline, which leaves comment lines of 79 signs. 1048576
        // is 13107 times 80 plus 16, so the last line is 16 signs without a newline, and the extra
        // sign in the second file only lengthens that comment. Size is thus the one thing that can
        // make it fail.
        std::string comments(ScriptRunner::MaxScriptBytes, '#');
        for (std::size_t i = 79; i < comments.size(); i += 80) comments[i] = '\n';
        std::ofstream(atLimit, std::ios::binary) << comments;
        std::ofstream(overLimit, std::ios::binary) << comments << '#';
    }
    struct Case {
        std::string Path;
        std::string Error;  // empty: the script runs
    };
    // /dev/zero never ends, so the limit has to stop the reading itself. A folder and a missing
    // file each get their own message.
    const Case cases[] = {
        {atLimit, ""},
        {overLimit, overLimit + ": longer than a script may be (1048576 bytes)"},
        {"/dev/zero", "/dev/zero: longer than a script may be (1048576 bytes)"},
        {folder.string(), folder.string() + ": is a folder, not a script"},
        {(folder / "missing.otagh").string(), (folder / "missing.otagh").string() + ": cannot open the script"},
    };
    for (const Case& c : cases) {
        World world;
        std::ostringstream out;
        ScriptRunner runner(world, out);
        EXPECT_EQ(runner.RunFile(c.Path), c.Error.empty()) << c.Path;
        EXPECT_EQ(runner.Error(), c.Error);
    }
    std::filesystem::remove_all(folder);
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
    // The watcher uses the current Input without a null check, so the module must be there before
    // the first frame.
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
    // Each event appears once, so a press, release or key counts as new in a single frame only.
    // The text arrives whole, with its space, because the command takes the rest of the line.
    EXPECT_EQ(watcher.Seen, (std::vector<std::string>{"down", "up", "key c", "text سلام دنیا"}));
    EXPECT_EQ(input.MousePosition(), (Vec2{100, 200})) << "no display: canvas and screen pixels agree";
}

// ---- The lines that look at the clock, objects, texts and the log

namespace {

// A menu with a title, a hidden page and a component that logs "answer arrived" at its 30th frame.
class CheckWorld {
public:
    CheckWorld() {
        world.Scenes().Register("Menu", [](Scene& s) {
            GameObject& canvas = s.CreateObject("Canvas");
            canvas.CreateChild("Title").AddComponent<Text>().SetText("ﻕﺎﺗﺍ ﯼﺯﺎﺑ");
            GameObject& page = canvas.CreateChild("Page");
            page.CreateChild("Ok");
            // Ok stays active in itself and is only hidden by its parent, which is the case the "a
            // parent is inactive" message is for.
            page.SetActive(false);
            struct LateAnswer : Component {
                void Update() override {
                    if (GetWorld().Time().FrameCount == 30) Log::Info("Backend: answer arrived");
                }
            };
            s.CreateObject("Network").AddComponent<LateAnswer>();
        });
        world.Scenes().LoadScene("Menu");
        // The scene is loaded at the end of this frame, so scripts begin at frame 1 with the menu
        // in place.
        world.TickFixed();
        world.Prefs().SetInt("Coin", 80);
    }
    World world;
    std::ostringstream out;
    // Members are built in the order they are declared, so the runner has to come after the world
    // and the stream it is given.
    ScriptRunner runner{world, out};
};

} // namespace

TEST(Script, ChecksObjectsTextsTheStoreAndTheLog) {
    CheckWorld w;
    Log::Info("before the script");
    // The last word of wait-for-log is the time limit and the words before it are the text.
    // expect-log looks back over the run, so it finds the line that the wait has already seen.
    ASSERT_TRUE(w.runner.Run("expect-active Canvas/Title true\n"
                             "expect-active Canvas/Page false\n"
                             "expect-active Canvas/Page/Ok false\n"
                             "expect-text Canvas/Title ﻕﺎﺗﺍ ﯼﺯﺎﺑ\n"
                             "expect-missing -Level0-IsDone\n"
                             "set -Level0-IsDone 1\n"
                             "expect -Level0-IsDone 1\n"
                             "wait-for-log answer arrived 30\n"
                             "expect-log Backend: answer\n",
                             "t"))
        << w.runner.Error();
    EXPECT_EQ(w.world.Time().FrameCount, 30u) << "the wait stops at the frame the line appears";
}

TEST(Script, EachCheckNamesItsLineWhenItFails) {
    struct Case {
        const char* Script;
        const char* Error;
    };
    // expect-text compares the whole text, so the first word of the title is not enough. Without a
    // number at its end, wait-for-log gets the usage line. Its second call in one script fails
    // although the line is in the log, because a wait counts only lines that come after it begins.
    // 30 February is refused since no such day exists.
    const Case cases[] = {
        {"frames 1\nexpect-active Canvas/Title false\n", "t:2: expected Canvas/Title to be inactive, but it is active"},
        {"expect-active Canvas/Page true\n", "t:1: expected Canvas/Page to be active, but it is inactive"},
        {"expect-active Canvas/Page/Ok true\n", "t:1: expected Canvas/Page/Ok to be active, but a parent is inactive"},
        {"expect-active Canvas/Gone true\n", "t:1: no object at Canvas/Gone"},
        {"expect-active Canvas/Title yes\n", "t:1: usage: expect-active PATH true|false"},
        {"expect-text Canvas/Title ﻕﺎﺗﺍ\n", "t:1: expected the text at Canvas/Title to be \"ﻕﺎﺗﺍ\", found \"ﻕﺎﺗﺍ ﯼﺯﺎﺑ\""},
        {"expect-text Canvas/Page hello\n", "t:1: no text at Canvas/Page"},
        {"expect-text\n", "t:1: usage: expect-text PATH TEXT"},
        {"expect-missing Coin\n", "t:1: expected no Coin in the store, found 80"},
        {"expect-log before the script\n", "t:1: no log line since the start of the script contains \"before the script\""},
        {"wait-for-log never said 0.05\n", "t:1: no log line containing \"never said\" came within 0.05 seconds"},
        {"wait-for-log answer arrived\n", "t:1: usage: wait-for-log TEXT SECONDS"},
        {"wait-for-log answer arrived 10\nwait-for-log answer arrived 0.05\n",
         "t:2: no log line containing \"answer arrived\" came within 0.05 seconds"},
        {"clock 2025-02-30T10:00:00\n", "t:1: usage: clock YYYY-MM-DDTHH:MM:SS | clock +N{d,h,m,s}"},
        {"clock +1w\n", "t:1: usage: clock YYYY-MM-DDTHH:MM:SS | clock +N{d,h,m,s}"},
        {"set Coin 1.5\n", "t:1: set Coin: 1.5 is not a whole number"},
        {"set Coin\n", "t:1: usage: set KEY INTEGER"},
    };
    for (const Case& c : cases) {
        CheckWorld w;
        // Logged after the world is set up but before Run, to show that expect-log starts counting
        // at the script and ignores older lines.
        Log::Info("before the script");
        EXPECT_FALSE(w.runner.Run(c.Script, "t")) << c.Script;
        EXPECT_EQ(w.runner.Error(), c.Error);
    }
}

TEST(Script, ClockPinsOrMovesTheDeviceClockWhichRunsOnWithGameTime) {
    // With half-second frames the 90 seconds take 180 frames, and the pinned clock moves along
    // from 10:00:00 to 10:01:30.
    World world({.FixedStep = 0.5f});
    std::ostringstream out;
    ScriptRunner runner(world, out);
    ASSERT_TRUE(runner.Run("clock 2025-03-20T10:00:00\nwait 90\n", "t")) << runner.Error();
    Device::DateTime now = world.Device().Now();
    EXPECT_EQ(std::vector<int>({now.Day, now.Hour, now.Minute, now.Second}), std::vector<int>({20, 10, 1, 30}));

    // From 10:01:30 on the 20th, a day more, two hours less and 30 seconds more give 08:02:00 on
    // the 21st, a Friday, day 5. The seconds come out at exactly 0, so clock lines themselves take
    // no game time.
    ASSERT_TRUE(runner.Run("clock +1d\nclock -2h\nclock +30s\n", "t")) << runner.Error();
    now = world.Device().Now();
    EXPECT_EQ(std::vector<int>({now.Month, now.Day, now.Hour, now.Minute, now.Second, now.DayOfWeek}),
              std::vector<int>({3, 21, 8, 2, 0, 5}));
}
