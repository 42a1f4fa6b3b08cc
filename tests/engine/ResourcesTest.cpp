/*
 * Checks how Resources maps names to files under one content root, and how ParseJson turns text
 * into a JSON value or an error. The fixture builds a real folder tree, links included, for each
 * fixture test, so the checks run against the actual file system. Failures are looked at from two
 * sides, the error string handed back and the log. The log is reached through static calls and
 * outlives a single test, so it is cleared before a check depends on it.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Resources;

void WriteText(const fs::path& file, const std::string& text) {
    // An output stream does not create folders, so the parents must exist first. The stream is a
    // temporary, closed at the end of its statement, so the text is on disk when this returns.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Searches a copy of the log from the newest line back, so lines of other levels logged after the
// error don't hide it. With no error logged the result is empty, which fails the prefix checks
// below.
std::string LastLoggedError() {
    std::vector<engine::LogLine> lines = Log::Lines();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (line->Level == engine::LogLevel::Error) return line->Text;
    return "";
}

// A content root with a level table, sprites in two formats, and links inside and out of the root.
class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        _base = fs::temp_directory_path() / ("otagh-resources-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that crashed before TearDown may have left this folder behind, and creating the
        // links again would then throw.
        fs::remove_all(_base);
        _root = _base / "content";
        WriteText(_root / "DataBases/Levels.json", R"({"Levels": [{"Word": "کتاب"}]})");
        WriteText(_root / "Sprites/Door.svg", "<svg/>");
        WriteText(_root / "Sprites/Door.png", "png");
        WriteText(_root / "Sprites/Key.png", "png");
        WriteText(_base / "outside/Secret.json", R"({"secret": true})");
        // The link itself lies under the root but its target does not, so a check of the path's
        // text alone would let Escape/Secret through.
        fs::create_directory_symlink(_base / "outside", _root / "Escape");
        fs::create_directory_symlink(_root / "DataBases", _root / "Linked");
        // The target is outside and does not exist, so the refusal can't depend on finding a file
        // there.
        fs::create_symlink(_base / "outside/NotYet.json", _root / "Dangling.json");
        // A relative target is read from the link's own folder, so this link points to itself and
        // can never be followed to an end.
        fs::create_symlink("Loop.json", _root / "Loop.json");
        Log::Clear();
    }
    void TearDown() override { fs::remove_all(_base); }

    fs::path _base;
    fs::path _root;
};

TEST_F(ResourcesTest, LoadJsonReadsTheFileUnderTheRoot) {
    Resources resources(_root);
    std::string error;
    std::optional<nlohmann::json> levels = resources.LoadJson("DataBases/Levels", &error);
    ASSERT_TRUE(levels) << error;
    EXPECT_EQ((*levels)["Levels"][0]["Word"], "کتاب");
    EXPECT_TRUE(error.empty());
    // A link that stays inside the root is fine.
    EXPECT_TRUE(resources.LoadJson("Linked/Levels"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
    Resources resources(_root);
    // "DataBases/../DataBases/Levels" would end inside the root and is still refused, and so is an
    // empty name.
    for (const std::string path : {"/etc/passwd", "../outside/Secret", "a/../../outside/Secret", "Escape/Secret",
                                   "Dangling", "Loop", "DataBases/../DataBases/Levels", ""}) {
        SCOPED_TRACE(path);
        Log::Clear();
        // The empty path goes in bare, because adding the extension would make it ".json", an
        // ordinary file name.
        EXPECT_FALSE(resources.Resolve(path.empty() ? path : path + ".json"));
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(LastLoggedError().rfind("Refused resource path", 0), 0u) << LastLoggedError();

        std::string error;
        EXPECT_FALSE(resources.LoadJson(path, &error));
        EXPECT_EQ(error.rfind("Refused resource path", 0), 0u) << error;
        EXPECT_EQ(LastLoggedError(), error);
        EXPECT_FALSE(resources.Find(path, {".json"}));
    }
}

TEST_F(ResourcesTest, ResolveNeedsNoFileAndStaysUnderTheRoot) {
    Resources resources(_root);
    // Paths compare element by element, so the results must begin with the root as it was given
    // and hold no "." element.
    EXPECT_EQ(resources.Resolve("Sprites/Door.svg"), _root / "Sprites/Door.svg");
    EXPECT_EQ(resources.Resolve("Audio/NotYet.wav"), _root / "Audio/NotYet.wav");
    EXPECT_EQ(resources.Resolve("Sprites/./Key.png"), _root / "Sprites/Key.png");
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ResourcesTest, FindTakesTheFirstExtensionThatExists) {
    Resources resources(_root);
    // Door exists in both formats, so the order of the list decides. Key has only the second one,
    // so the search has to go on past a miss.
    EXPECT_EQ(resources.Find("Sprites/Door", {".svg", ".png"}), _root / "Sprites/Door.svg");
    EXPECT_EQ(resources.Find("Sprites/Key", {".svg", ".png"}), _root / "Sprites/Key.png");
    // A folder is not a file, even with a fitting name.
    fs::create_directories(_root / "Sprites/Box.svg");
    EXPECT_FALSE(resources.Find("Sprites/Box", {".svg"}));

    // Drops anything the folder case logged, so the error read below belongs to Window.
    Log::Clear();
    EXPECT_FALSE(resources.Find("Sprites/Window", {".svg", ".png"}));
    EXPECT_NE(LastLoggedError().find("Sprites/Window.png"), std::string::npos) << LastLoggedError();
}

TEST_F(ResourcesTest, MissingAndMalformedFilesAreOneClearError) {
    WriteText(_root / "DataBases/Broken.json", "{\n  \"Word\": \"کتاب\", tru\n}");
    Resources resources(_root);

    std::string error;
    EXPECT_FALSE(resources.LoadJson("DataBases/Missing", &error));
    EXPECT_NE(error.find("DataBases/Missing"), std::string::npos) << error;
    EXPECT_EQ(LastLoggedError(), error);

    EXPECT_FALSE(resources.LoadJson("DataBases/Broken", &error));
    EXPECT_NE(error.find("DataBases/Broken.json"), std::string::npos) << error;
    // The parser stops at the line's end, after "tru". Columns count characters: the Persian word is four
    // letters in eight bytes, so 22 and not 26.
    EXPECT_NE(error.find("line 2, column 22"), std::string::npos) << error;
    EXPECT_EQ(LastLoggedError(), error);
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(ResourcesParseJson, ErrorsNameTheLineAndColumn) {
    struct Case {
        std::string Text;
        std::string Position;
    };
    // Columns start at 1 and point at the offending character. Input that ends too early is
    // reported one past its end: "[1, 2" has five characters, so column 6.
    const Case cases[] = {
        {"", "line 1, column 1"},
        {"[1, 2", "line 1, column 6"},
        {"{\"a\": 1,}", "line 1, column 9"},
        {"{\n\n  \"a\": x\n}", "line 3, column 8"},
        {"\"open\nstring\"", "line 1, column 6"},
        {"{} extra", "line 1, column 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        std::string error;
        EXPECT_FALSE(engine::ParseJson(c.Text, "Test.json", &error));
        EXPECT_EQ(error.rfind("Test.json: malformed JSON at " + c.Position + ": ", 0), 0u) << error;
    }
    std::string error;
    // 1e400 is well-formed but too large for a double, so this error quotes the number and gives
    // no position.
    EXPECT_FALSE(engine::ParseJson(R"({"a": 1e400})", "Test.json", &error));
    EXPECT_EQ(error, "Test.json: malformed JSON: number overflow parsing '1e400'");
    // A null error pointer is accepted when the text parses.
    std::optional<nlohmann::json> fine = engine::ParseJson(R"({"a": [1, 2]})", "Test.json", nullptr);
    ASSERT_TRUE(fine);
    EXPECT_EQ((*fine)["a"][1], 2);
}

} // namespace
