/*
 * Runs the shape command in memory, with string streams in place of the console, and checks its
 * exit code, output and error text. The Shape helper builds the argument list and returns the
 * three results together. The exit code is 0 on success, 1 when a line was not valid UTF-8 and 2
 * for an unknown option.
 */
#include "authoring/Shape.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct ShapeRun {
    int Code;
    std::string Out;
    std::string Err;
};

// The options are taken by value because argv needs writable char pointers; the strings they point
// into must live until the command returns.
ShapeRun Shape(const std::string& input, std::vector<std::string> options = {}) {
    std::vector<char*> argv;
    std::string name = "shape";
    argv.push_back(name.data());
    for (std::string& option : options) {
        argv.push_back(option.data());
    }
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = RunShapeCommand(static_cast<int>(argv.size()), argv.data(), in, out, err);
    return {code, out.str(), err.str()};
}

TEST(ShapeCommand, WritesEachLineInDisplayForm) {
    const ShapeRun run = Shape("\u0633\u0644\u0627\u0645\nabc 12\n\n\u0628\u0644\u0627");
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Out, "\uFEE1\uFEFC\uFEB3\n12 cba\n\n\uFEFC\uFE91\n");
    EXPECT_EQ(run.Err, "");
}

TEST(ShapeCommand, HexPrintsTheCodeUnits) {
    // The carriage return of a CRLF ending is dropped, or it would print as 000D.
    const ShapeRun run = Shape("\u0628\u0644\u0627\r\n\n", {"--hex"});
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Out, "FEFC FE91\n\n");
}

TEST(ShapeCommand, InvalidUtf8IsReportedAndNotPassedOn) {
    // A bad line leaves an empty one in the output, so later lines keep their numbers.
    const ShapeRun run = Shape("\u0628\n\xD8\nok\n\xE2\x82");
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Out, "\uFE8F\n\nko\n\n");
    EXPECT_EQ(run.Err, "otagh-author shape: line 2: invalid UTF-8 at byte 0: truncated sequence\n"
                       "otagh-author shape: line 4: invalid UTF-8 at byte 0: truncated sequence\n");
}

TEST(ShapeCommand, EmptyInputWritesNothing) {
    const ShapeRun run = Shape("");
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Out, "");
}

TEST(ShapeCommand, UnknownOptionIsRefused) {
    const ShapeRun run = Shape("abc", {"--reverse"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("unknown option \"--reverse\""), std::string::npos);
}

} // namespace
