/*
 * Checks the math and text helpers against tables of inputs and expected results: easing curves,
 * angles, ranges, time and number strings, and line breaking. Most tests loop over such a table
 * and print the failing input. The line-breaking tests share one checker, and a final sweep over
 * many line lengths tests general properties instead of fixed answers.
 */
#include "util/MathHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct EaseCase {
    VeskEaseMode Mode;
    float Flow;
    float Expected;
};

// CubicInOut is 4t³ in the lower half and 1 - 4(1 - t)³ in the upper: 0.25 gives 4/64 = 0.0625 and
// 0.75 gives 1 - 0.0625. Input outside 0 to 1 is followed along the curve, so -1 gives -4, and an
// unknown mode gives 0.
TEST(MathHelperEase, CurvesAtTheirTellingPoints) {
    const std::vector<EaseCase> cases = {
        {VeskEaseMode::Linear, 0.3f, 0.3f},
        {VeskEaseMode::Linear, 1.5f, 1.5f}, // no clamping
        {VeskEaseMode::CubicIn, 0.5f, 0.125f},
        {VeskEaseMode::CubicIn, 1.0f, 1.0f},
        {VeskEaseMode::CubicOut, 0.0f, 0.0f},
        {VeskEaseMode::CubicOut, 0.5f, 0.875f},
        {VeskEaseMode::CubicOut, 1.0f, 1.0f},
        {VeskEaseMode::CubicInOut, 0.0f, 0.0f},
        {VeskEaseMode::CubicInOut, 0.25f, 0.0625f},
        {VeskEaseMode::CubicInOut, 0.5f, 0.5f},
        {VeskEaseMode::CubicInOut, 0.75f, 0.9375f},
        {VeskEaseMode::CubicInOut, 1.0f, 1.0f},
        {VeskEaseMode::CubicInOut, -1.0f, -4.0f},
        {static_cast<VeskEaseMode>(7), 0.5f, 0.0f},
        {static_cast<VeskEaseMode>(-1), 1.0f, 0.0f},
    };
    for (const EaseCase& c : cases) {
        // Exact comparison works because the cubic results are sums of powers of two, and Linear
        // returns its input unchanged.
        EXPECT_EQ(MathHelper::GetEaseFlow(c.Flow, c.Mode), c.Expected)
            << "mode " << static_cast<int>(c.Mode) << " at " << c.Flow;
    }
}

// At slope 3 a step of 0.001 rises by about 0.003, so the limit of 0.0031 leaves room for rounding
// but would catch the two halves failing to meet.
TEST(MathHelperEase, CubicInOutRisesWithoutAJumpAtTheMiddle) {
    float previous = MathHelper::GetEaseFlow(0.0f, VeskEaseMode::CubicInOut);
    for (int step = 1; step <= 1000; ++step) {
        const float value = MathHelper::GetEaseFlow(step / 1000.0f, VeskEaseMode::CubicInOut);
        EXPECT_GE(value, previous) << "at step " << step;
        EXPECT_LT(value - previous, 0.0031f) << "at step " << step; // the steepest slope is 3
        previous = value;
    }
}

TEST(MathHelperAngles, UnitConversions) {
    EXPECT_NEAR(MathHelper::ToRadians(180.0f), 3.14159265f, 1e-6f);
    EXPECT_NEAR(MathHelper::ToDegrees(3.14159265f), 180.0f, 1e-4f);
}

// GetDegrees accepts this local struct, so callers are not tied to one vector type.
struct Point {
    float X, Y, Z;
};

// The angle is that of first minus second, in degrees from -180 to 180: (0, 0) - (0, 1) points
// down and gives -90. Swapping the arguments turns the result half a circle.
TEST(MathHelperAngles, GetDegreesPointsFromSecondToFirstIgnoringZ) {
    EXPECT_FLOAT_EQ(MathHelper::GetDegrees(Point{1, 1, 50}, Point{0, 0, -3}), 45.0f);
    EXPECT_FLOAT_EQ(MathHelper::GetDegrees(Point{0, 0, 0}, Point{0, 1, 0}), -90.0f);
    EXPECT_FLOAT_EQ(MathHelper::GetDegrees(Point{-1, 0, 0}, Point{0, 0, 0}), 180.0f);
}

// Zero is included and 360 is not, so whole turns in either direction come out as 0.
TEST(MathHelperAngles, GetDegreeStraightLandsInZeroTo360) {
    const std::vector<std::pair<float, float>> cases = {
        {0.0f, 0.0f}, {360.0f, 0.0f}, {370.0f, 10.0f}, {-90.0f, 270.0f}, {-720.0f, 0.0f}, {725.5f, 5.5f},
        {-1e-6f, 0.0f}, // rounds to 360 in single precision
    };
    for (auto [angle, expected] : cases) {
        EXPECT_FLOAT_EQ(MathHelper::GetDegreeStraight(angle), expected) << angle;
    }
}

// The result is the signed turn from From to To. 350 to 10 is -340 as a plain difference and
// becomes 20. In a tie the sign flips: 90 to 270 is +180 and gives -180, while 270 to 90 gives
// 180. Angles outside one turn are accepted.
TEST(MathHelperAngles, NearestDifferenceTakesTheShorterWay) {
    struct Case {
        float From, To, Expected;
    };
    const std::vector<Case> cases = {
        {10, 350, -20}, {350, 10, 20}, {90, 270, -180}, {270, 90, 180}, {-90, 270, 0},
        {30, 60, 30},   {60, 30, -30}, {0, 179, 179},   {0, 181, -179}, {720, 45, 45},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathHelper::GetNearestDegreeDiffrence(c.From, c.To), c.Expected) << c.From << " -> " << c.To;
    }
}

TEST(MathHelperRanges, BothEndsIncludedAndClampedOutside) {
    EXPECT_TRUE(MathHelper::IsInRange(5, 5, 5));
    EXPECT_TRUE(MathHelper::IsInRange(1, 1, 2));
    EXPECT_TRUE(MathHelper::IsInRange(2, 1, 2));
    EXPECT_FALSE(MathHelper::IsInRange(2.01f, 1, 2));
    EXPECT_FALSE(MathHelper::IsInRange(0.99f, 1, 2));

    EXPECT_EQ(MathHelper::GetValueInRange(2, 2, 6), 0.0f);
    EXPECT_EQ(MathHelper::GetValueInRange(6, 2, 6), 1.0f);
    // The position within the range as a fraction: (3 - 2) / (6 - 2) = 0.25.
    EXPECT_EQ(MathHelper::GetValueInRange(3, 2, 6), 0.25f);
    EXPECT_EQ(MathHelper::GetValueInRange(-10, 2, 6), 0.0f);
    EXPECT_EQ(MathHelper::GetValueInRange(10, 2, 6), 1.0f);
}

// Hours appear only above 3600 seconds, so exactly one hour is still 60 minutes. Seconds are
// padded to two digits but minutes are not, and hours do not roll into days: 90061 is 25 hours, 1
// minute and 1 second.
TEST(MathHelperText, TimeString) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0':00\""},     {59, "0':59\""},      {61, "1':01\""},      {3599, "59':59\""},
        {3600, "60':00\""}, {3601, "1:0':01\""}, {3661, "1:1':01\""}, {90061, "25:1':01\""},
    };
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(MathHelper::GetTimeString(seconds), expected) << seconds;
    }
}

// The smallest unit comes first in the string, with its number after the word. Units that are zero
// are left out, and zero or negative time gives an empty string. A larger unit takes over only
// once its size is exceeded: 3600 is 60 minutes and 86400 is 24 hours, but 3601 is one hour and
// one second.
TEST(MathHelperText, LongTimeStringBuildsLeftwardsInDisplayOrder) {
    const std::string day = "\u0632\u0648\u0631 ";
    const std::string hour = "\uFE96\uFECB\uFE8E\uFEB3 ";
    const std::string minute = "\uFEEA\uFED8\uFEF4\uFED7\uFEA9 ";
    const std::string second = "\uFEEA\uFEF4\uFEE7\uFE8E\uFE9B ";
    const std::string a = " \u0648 ";
    const std::vector<std::pair<int, std::string>> cases = {
        {0, ""},
        {-5, ""},
        {1, second + "1"},
        {60, minute + "1"},
        {61, second + "1" + a + minute + "1"},
        {3600, minute + "60"},
        {3601, second + "1" + a + hour + "1"},
        {7200, hour + "2"},
        {86400, hour + "24"},
        {86400 + 3600 + 60 + 1, second + "1" + a + minute + "1" + a + hour + "1" + a + day + "1"},
        {3 * 86400 + 5, second + "5" + a + day + "3"},
    };
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(MathHelper::GetLongTimeString(seconds), expected) << seconds;
    }
}

// The sign does not count as a digit when grouping. The smallest int matters because its magnitude
// does not fit in an int, so plain negation would overflow.
TEST(MathHelperText, ThousandsSeparators) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {99999, "99,999"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-1234567, "-1,234,567"},
        {2147483647, "2,147,483,647"},
        {-2147483647 - 1, "-2,147,483,648"},
    };
    for (const auto& [n, expected] : cases) {
        EXPECT_EQ(MathHelper::GetStringWithComma(n), expected) << n;
    }
}

TEST(MathHelperText, AsciiNameFromUnits) {
    EXPECT_EQ(MathHelper::ConvertUnicodeNameToAsciiName(u""), "");
    // 'A' is 65 = 2*26 + 13 -> N; U+0627 is 1575 = 60*26 + 15 -> P.
    EXPECT_EQ(MathHelper::ConvertUnicodeNameToAsciiName(u"A\u0627Z"), "NPM");
}

struct BreakCase {
    std::u16string Text;
    int LineLength;
    std::u16string Expected;
    int Lines;
};

void ExpectBreaks(const std::vector<BreakCase>& cases) {
    for (const BreakCase& c : cases) {
        // Starts at a value no case expects, so a count left unset fails even for the empty text,
        // which expects 0.
        int lines = -1;
        const std::u16string out = MathHelper::BreakIntoLines(c.Text, c.LineLength, lines);
        // Compared inside EXPECT_TRUE with a hand-made message. Narrowing the units to char is
        // readable because the texts here are ASCII.
        EXPECT_TRUE(out == c.Expected) << "text of " << c.Text.size() << " units, length " << c.LineLength
                                       << ", got " << std::string(out.begin(), out.end());
        EXPECT_EQ(lines, c.Lines) << std::string(c.Text.begin(), c.Text.end());
        // The overload without a line count must break the text in the same way.
        EXPECT_TRUE(MathHelper::BreakIntoLines(c.Text, c.LineLength) == c.Expected);
    }
}

// Display order: the sentence starts at the right end, so the right-hand part is the upper line.
TEST(MathHelperBreakIntoLines, RulesOfTheSimpleCases) {
    // In the second-to-last split case, 14 - 10 = 4 is itself a space, so "bbbb cccc" goes up and
    // "aaaa" below. Paragraphs keep their order from top to bottom; only the parts within one are
    // turned round.
    ExpectBreaks({
        {u"", 10, u"", 0},
        {u"  short  ", 20, u"short", 1},
        {u"abcde", 5, u"abcde", 1},               // exactly lineLength stays one line
        {u"aaaa bbbb cccc", 10, u"bbbb cccc\naaaa", 2},
        {u"ccc bbb aaa", 7, u"aaa\nccc bbb", 2}, // the split is the first space at or after 11 - 7
        {u"one\n\n\ntwo\n", 10, u"one\ntwo", 2},   // empty paragraphs dropped
        {u"second part first part\nnext", 11, u"first part\nsecond part\nnext", 3},
    });
}

// The choices where the simple rule has no answer: no line longer than lineLength unless one word is,
// and no character lost.
TEST(MathHelperBreakIntoLines, LongLeftPartsAndLongWords) {
    // In the first case the search starts at 11 - 5 = 6 and finds the space at 8, so "aa" goes on
    // top. The rest, "dd cc bb", starts at 3 and splits at 5, leaving "dd cc", which fits. When no
    // space lies at or after the start, as in "ab verylongword", the split falls back to the last
    // space before it.
    ExpectBreaks({
        // the left part is itself too long: it is broken again, line by line downwards
        {u"dd cc bb aa", 5, u"aa\nbb\ndd cc", 3},
        {u"ggg fff eee ddd ccc bbb aaa", 8, u"bbb aaa\nddd ccc\nfff eee\nggg", 4},
        // the rightmost word is longer than a line: it keeps a line of its own
        {u"ab verylongword", 5, u"verylongword\nab", 2},
        {u"x y averylongwordhere", 8, u"averylongwordhere\nx y", 2},
        // no space at all: one line, nothing cut
        {u"abcdefghijklmnop", 5, u"abcdefghijklmnop", 1},
        // a long word in the middle
        {u"aa bbbbbbbbbb cc", 5, u"cc\nbbbbbbbbbb\naa", 3},
    });
}

TEST(MathHelperBreakIntoLines, NoCharacterIsLost) {
    const std::u16string text = u"a bb ccc dddd eeeee ffffff ggggggg hhhhhhhh iiiiiiiii";
    // Covers zero and negative lengths, and lengths beyond the 53 units of the text, where no
    // break is needed.
    for (int length = -1; length <= 60; ++length) {
        const std::u16string out = MathHelper::BreakIntoLines(text, length);
        std::u16string kept, expected;
        for (char16_t c : out) {
            // Spaces and newlines are left out because a break replaces a space with a newline.
            if (c != u' ' && c != u'\n') kept += c;
        }
        for (char16_t c : text) {
            if (c != u' ') expected += c;
        }
        // Breaking moves the right-hand parts up, so both sides are sorted to compare which
        // characters remain, not their order.
        std::sort(kept.begin(), kept.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_TRUE(kept == expected) << "length " << length;
        // every line fits unless it is a single word
        std::size_t begin = 0;
        // The last line has no newline, so its end is the text's size; begin then becomes size +
        // 1, which ends the loop.
        while (begin <= out.size()) {
            std::size_t end = out.find(u'\n', begin);
            if (end == std::u16string::npos) end = out.size();
            const std::u16string line = out.substr(begin, end - begin);
            // A line without a space is a single word and may run over. Lengths of zero or less
            // set no width to check.
            if (line.find(u' ') != std::u16string::npos && length > 0) {
                EXPECT_LE(static_cast<int>(line.size()), length) << "length " << length;
            }
            begin = end + 1;
        }
    }
}

} // namespace
