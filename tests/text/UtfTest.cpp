/*
 * Tests the conversion between UTF-8 and UTF-16 in both directions, and the hex listing that other
 * tests use in their messages. Decoding is strict and returns no value on bad input, while
 * encoding replaces what it cannot represent and carries on.
 */
#include "text/Utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf, RoundTripsEveryPlane) {
    // Covers UTF-8 sequences of one to four bytes; the last two characters each need a surrogate
    // pair in UTF-16.
    const std::string text = "a\u00E9\u0633\uFEFC\U0001F600\U0010FFFF";
    const std::optional<std::u16string> units = Utf8ToUtf16(text);
    ASSERT_TRUE(units.has_value());
    EXPECT_EQ(*units, u"a\u00E9\u0633\uFEFC\U0001F600\U0010FFFF");
    EXPECT_EQ(Utf16ToUtf8(*units), text);
    // The explicit length keeps the zero byte inside the view, and the conversion must not stop
    // there.
    EXPECT_EQ(Utf8ToUtf16(std::string_view("\0x", 2)), std::u16string(u"\0x", 2));
}

TEST(Utf, InvalidUtf8IsReportedWithItsOffset) {
    struct Case {
        std::string Bytes;
        std::size_t Offset;
        std::string Reason;
    };
    // The offset is that of the sequence's first byte, not of the byte that breaks it: E2 82
    // followed by x is reported at 0, not at 2.
    const std::vector<Case> cases = {
        {"\x80", 0, "unexpected continuation byte"},
        {"ab\xBF", 2, "unexpected continuation byte"},
        {"a\xC3", 1, "truncated sequence"},
        {"\xE2\x82", 0, "truncated sequence"},
        {"\xE2\x82x", 0, "truncated sequence"},
        {"\xC0\xAF", 0, "overlong encoding"},
        {"\xE0\x80\xAF", 0, "overlong encoding"},
        {"\xF0\x82\x82\xAC", 0, "overlong encoding"},
        {"ok\xED\xA0\x80", 2, "surrogate code point"},
        {"\xF4\x90\x80\x80", 0, "code point above U+10FFFF"},
        {"\xF5\x80\x80\x80", 0, "invalid lead byte"},
        {"\xFF", 0, "invalid lead byte"},
    };
    for (const Case& c : cases) {
        Utf8Error error;
        EXPECT_EQ(Utf8ToUtf16(c.Bytes, &error), std::nullopt) << c.Reason;
        EXPECT_EQ(error.Offset, c.Offset) << c.Reason;
        EXPECT_EQ(error.Reason, c.Reason);
    }
    Utf8Error error;
    Utf8ToUtf16("xyz\xC3(", &error);
    EXPECT_EQ(error.Describe(), "invalid UTF-8 at byte 3: truncated sequence");
    EXPECT_EQ(Utf8ToUtf16("\xC3"), std::nullopt); // no error slot asked for
}

// Each unpaired half becomes its own U+FFFD, also when the two halves stand in the wrong order.
TEST(Utf, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D}), "\uFFFD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00, u'a'}), "\uFFFDa");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00, 0xD83D}), "\uFFFD\uFFFD");
}

TEST(Utf, HexUnits) {
    EXPECT_EQ(HexUnits(u""), "");
    EXPECT_EQ(HexUnits(u"\uFEFC\uFE91a\U0001F600"), "FEFC FE91 0061 D83D DE00");
}

} // namespace
