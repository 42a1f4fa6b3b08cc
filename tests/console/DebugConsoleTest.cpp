/*
 * Drives the debug console through the world's input and frames and reads back the text and colour
 * of its rows. Most tests share a fixture that puts the console above a page with one button, so
 * they can tell whether a press or key reached the game or stopped at the console. Log lines and
 * typed commands go in, and frames have to run before the rows show them. The last test builds its
 * own windowed world and feeds it SDL events instead.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string_view>

#include "console/DebugConsole.h"
#include "console/DebugConsoleBuilder.h"
#include "core/MainManager.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "support/TestWorld.h"
#include "text/PersianChar.h"
#include "ui/CanvasOrder.h"
#include "ui/Palette.h"

namespace {

using engine::Log;

// A console over a page button, on an otherwise empty world.
class DebugConsoleTest : public testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process, so lines from an earlier test would otherwise
        // take up rows counted here.
        Log::Clear();
        engine::GameObject& page = w.world.CreateObject("Page");
        page.AddComponent<engine::Canvas>().SortOrder = CanvasOrder::Core;
        engine::GameObject& button = page.CreateChild("Button");
        button.AddComponent<engine::RectTransform>().SizeDelta = {400, 400};
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>().OnClick.Add([this] { ++clicks; });
        console = &BuildDebugConsole(w.world.CreateObject("Core"));
        w.Frames(1);
    }
    // Press and release are queued together, then two frames run so that the console has reacted
    // and its rows are up to date when the test looks.
    void Key(const char* name) {
        w.input.PushKey(name, true);
        w.input.PushKey(name, false);
        w.Frames(2);
    }
    // The text gets a frame of its own before return is pressed, so the line is in the entry by
    // the time it is submitted.
    void Type(const std::string& line) {
        w.input.PushText(line);
        w.Frames(1);
        Key("return");
    }
    // Row 0 is the top one; the newest line stands in the last row, RowCount - 1.
    const engine::Text& Row(int row) { return *console->Rows[static_cast<std::size_t>(row)]; }
    const engine::Text& LastRow() { return Row(DebugConsole::RowCount - 1); }

    TestWorld w;
    DebugConsole* console = nullptr;
    int clicks = 0;
};

TEST_F(DebugConsoleTest, ShowsTheNewestLinesInTheirLevelsColourScrolledAndFiltered) {
    // Numbers ending in 9 are errors and those ending in 4 warnings: six of each among the 60
    // lines, the rest being info.
    for (int i = 0; i < 60; ++i) {
        const std::string text = "line " + std::to_string(i);
        if (i % 10 == 9) Log::Error(text);
        else if (i % 5 == 4) Log::Warning(text);
        else Log::Info(text);
    }
    Key(DebugConsole::ToggleKey);
    ASSERT_TRUE(DebugConsole::IsOpen());
    EXPECT_EQ(LastRow().GetText(), "error: line 59");
    EXPECT_EQ(LastRow().Color, Palette::RedLight);
    EXPECT_EQ(Row(DebugConsole::RowCount - 2).GetText(), "info: line 58");
    EXPECT_EQ(Row(DebugConsole::RowCount - 2).Color, Palette::Cream);
    EXPECT_EQ(Row(DebugConsole::RowCount - 6).Color, Palette::Gold) << Row(DebugConsole::RowCount - 6).GetText();

    // One step scrolls by half the rows, so the bottom line moves from 59 to 59 - RowCount / 2.
    console->Scroll(1);
    w.Frames(1);
    EXPECT_EQ(LastRow().GetText(), "info: line " + std::to_string(59 - DebugConsole::RowCount / 2));
    console->Scroll(10);  // no further than the oldest line at the top
    w.Frames(1);
    EXPECT_EQ(Row(0).GetText(), "info: line 0");

    // Two presses are needed, because the filter passes through another setting before it reaches
    // Errors.
    w.Press("Core/ConsoleCanvas/Console/Filter");
    w.Press("Core/ConsoleCanvas/Console/Filter");
    EXPECT_EQ(console->CurrentFilter(), DebugConsole::Filter::Errors);
    EXPECT_EQ(w.TextAt("Core/ConsoleCanvas/Console/Filter/Label"), "errors");
    EXPECT_EQ(LastRow().GetText(), "error: line 59");
    EXPECT_EQ(Row(DebugConsole::RowCount - 6).GetText(), "error: line 9");
    EXPECT_EQ(Row(DebugConsole::RowCount - 7).GetText(), "") << "six errors, the rows above them empty";
}

TEST_F(DebugConsoleTest, ALongLineWrapsOntoSeveralRowsAndPersianWordsReadRightToLeft) {
    std::string words;
    for (int i = 0; i < 40; ++i) words += (words.empty() ? "word" : " word") + std::to_string(i);
    Log::Info(words);
    Log::Warning("Answer \"کتاب آبی\" is not the word");
    Key(DebugConsole::ToggleKey);

    // The expected text is shaped with the game's own PersianChar, and only the quoted words go
    // through it: the Latin text around them must stay as it was logged.
    const std::optional<std::string> shaped = PersianChar().OskelPersianText(std::string_view("کتاب آبی"));
    ASSERT_TRUE(shaped);
    EXPECT_EQ(LastRow().GetText(), "warning: Answer \"" + *shaped + "\" is not the word");
    std::string joined;
    int row = DebugConsole::RowCount - 2;
    // Walks up from the row above the warning, putting each row in front of what was joined so
    // far, until the text starts with the level's prefix. One space is put back for each break.
    for (; row >= 0 && !joined.starts_with("info: "); --row) {
        EXPECT_LE(Row(row).PreferredWidth(), DebugConsole::RowWidth) << Row(row).GetText();
        EXPECT_EQ(Row(row).Color, Palette::Cream);
        joined = Row(row).GetText() + (joined.empty() ? "" : " ") + joined;
    }
    EXPECT_EQ(joined, "info: " + words);
    // The loop leaves row one above the entry's first row, so this asks for at least three rows:
    // RowCount - 2, - 3 and - 4.
    EXPECT_LT(row, DebugConsole::RowCount - 4) << "the line takes several rows";
}

TEST_F(DebugConsoleTest, TypedLinesRunTheCommandsScriptsRun) {
    Key(DebugConsole::ToggleKey);
    Type("clock 2025-03-20T10:00:00");
    EXPECT_EQ(w.world.Device().Now().Day, 20);
    EXPECT_EQ(w.TextAt("Core/ConsoleCanvas/Console/Entry"), "") << "the line is cleared for the next";
    Type("fly away");
    EXPECT_EQ(LastRow().GetText(), "warning: unknown command \"fly\"");
    // A typed line is echoed to the log before its answer, so the echo is one row above the
    // warning.
    EXPECT_EQ(Row(DebugConsole::RowCount - 2).GetText(), "info: > fly away");
    Type("help");
    EXPECT_NE(LastRow().GetText().find("clock"), std::string::npos) << LastRow().GetText();
}

TEST_F(DebugConsoleTest, WhileOpenItTakesEveryPressAndTheKeyboardShortcuts) {
    auto& main = w.world.CreateObject("Main").AddComponent<MainManager>();
    w.Press("Page/Button");
    ASSERT_EQ(clicks, 1);

    Key(DebugConsole::ToggleKey);
    // PressButtonAt returns a non-empty text when the press cannot reach the button, as here with
    // the console on top.
    EXPECT_NE(engine::PressButtonAt(w.world, "Page/Button"), "");
    Key("c");
    EXPECT_FALSE(main.isDebugLevelMode) << "typing a command is no level jump";

    w.Press("Core/ConsoleCanvas/Console/Close");
    EXPECT_FALSE(DebugConsole::IsOpen());
    w.Press("Page/Button");
    EXPECT_EQ(clicks, 2);
    // The same key works once the console is closed, which shows that it was the open console that
    // held it back before.
    Key("c");
    EXPECT_TRUE(main.isDebugLevelMode);
}

// The window backend: SDL's own key and text events, as a player's keyboard sends them.
TEST(DebugConsoleWindow, OpensWithTheBackQuoteKeyInAWindow) {
    engine::World world;
    world.AddModule<engine::Display>(world, engine::DisplaySettings{.Headless = false});
    world.AddModule<engine::Input>(world);
    BuildDebugConsole(world.CreateObject("Core"));
    // One tick before any event, to show that the console starts closed.
    world.TickFixed();
    ASSERT_FALSE(DebugConsole::IsOpen());

    auto push = [](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = SDLK_BACKQUOTE;
        event.key.keysym.scancode = SDL_SCANCODE_GRAVE;
        SDL_PushEvent(&event);
    };
    // The key and its text are queued together, as SDL reports a typed character, so the console
    // must open on the first without taking the second into its entry.
    push(SDL_KEYDOWN);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "`", sizeof text.text.text);
    SDL_PushEvent(&text);
    for (int i = 0; i < 3; ++i) world.TickFixed();
    push(SDL_KEYUP);
    for (int i = 0; i < 3; ++i) world.TickFixed();
    EXPECT_TRUE(DebugConsole::IsOpen());
    EXPECT_EQ(DebugConsole::Instance()->Entry->GetText(), "") << "the back-quote is not typed into the line";
}

} // namespace
