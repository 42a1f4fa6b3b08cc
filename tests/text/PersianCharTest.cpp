/*
 * Checks PersianChar from its character table up to the text it makes for display. The case and
 * shapes of units in U+0600..U+06FF come first, then the reshape calls that choose a shape from a
 * letter's neighbours, and last OskelPersianText, which shapes the text and reverses it while
 * number runs stay readable. The conversion tests hand lists of named inputs and expected outputs
 * to ExpectAll, which receives the method to call as a member pointer. A random test ties
 * reshape_reverse to reshape, so a change to the joining rules of one has to be matched in the
 * other.
 */
#include "text/PersianChar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

class PersianCharTest : public testing::Test {
protected:
    PersianChar Converter;
};

// ---- the table ----

struct RowCase {
    char16_t Unit;
    // The joining behaviour as getCase returns it. Units that join alike share a value: beh and
    // peh have 0x0881, reh and jeh 0x0804.
    char16_t Case;
    // Indexed by getShape's second argument: 0 isolated, 1 final, 2 initial, 3 medial. For U+0628
    // that is FE8F, FE90, FE91, FE92. An alef has no initial or medial form, so its slots 2 and 3
    // hold the lam-alef ligature instead, isolated and final: FEFB and FEFC for U+0627.
    char16_t Shapes[4];
};

// Compares chosen rows with literal values, so a wrong base value shows here even where the
// relative rules of EveryRowFollowsItsGroup still hold. Lam, hamza, tatweel, the diacritics,
// U+066E and U+066F are skipped by that test, so a row for one of them must not be dropped from
// this list.
TEST_F(PersianCharTest, TellingRows) {
    const std::vector<RowCase> rows = {
        {0x0628, 0x0881, {0xFE8F, 0xFE90, 0xFE91, 0xFE92}}, {0x067E, 0x0881, {0xFB56, 0xFB57, 0xFB58, 0xFB59}},
        {0x06A9, 0x0881, {0xFB8E, 0xFB8F, 0xFB90, 0xFB91}}, {0x06AF, 0x0881, {0xFB92, 0xFB93, 0xFB94, 0xFB95}},
        {0x06CC, 0x0881, {0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF}}, {0x0647, 0x0881, {0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC}},
        {0x0631, 0x0804, {0xFEAD, 0xFEAE, 0xFEAE, 0xFEAE}}, {0x0698, 0x0804, {0xFB8A, 0xFB8B, 0xFB8B, 0xFB8B}},
        {0x0627, 0x0806, {0xFE8D, 0xFE8E, 0xFEFB, 0xFEFC}}, {0x0622, 0x0806, {0xFE81, 0xFE82, 0xFEF5, 0xFEF6}},
        {0x0644, 0x0883, {0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0}}, {0x0621, 0x0007, {0xFE80, 0xFE80, 0xFE80, 0xFE80}},
        {0x0640, 0x0888, {0x0640, 0x0640, 0x0640, 0x0640}}, {0x064B, 0x000C, {0x064B, 0xFE70, 0xFE71, 0xFE70}},
        {0x064C, 0x000C, {0x064C, 0xFE72, 0xFE72, 0xFE72}}, {0x064D, 0x000C, {0x064D, 0xFE74, 0xFE74, 0xFE74}},
        {0x064E, 0x000A, {0x064E, 0xFE76, 0xFE77, 0xFE76}}, {0x064F, 0x000A, {0x064F, 0xFE78, 0xFE79, 0xFE78}},
        {0x0650, 0x000A, {0x0650, 0xFE7A, 0xFE7B, 0xFE7A}}, {0x0651, 0x000A, {0x0651, 0xFE7C, 0xFE7D, 0xFE7C}},
        {0x0652, 0x000A, {0x0652, 0xFE7E, 0xFE7F, 0xFE7E}}, {0x0649, 0x0804, {0xFEEF, 0xFEF0, 0xFEF0, 0xFEF0}},
        {0x0665, 0x000B, {0x0665, 0x0665, 0x0665, 0x0665}}, {0x066E, 0x000E, {0x065E, 0x065E, 0x065E, 0x065E}},
        {0x066F, 0x000E, {0x065F, 0x065F, 0x065F, 0x065F}}, {0x06C2, 0x000F, {0, 0, 0, 0}},
    };
    for (const RowCase& row : rows) {
        EXPECT_EQ(Converter.getCase(row.Unit), row.Case) << HexUnits(std::u16string(1, row.Unit));
        for (int shape = 0; shape < 4; ++shape) {
            EXPECT_EQ(Converter.getShape(row.Unit, shape), row.Shapes[shape])
                << HexUnits(std::u16string(1, row.Unit)) << " shape " << shape;
        }
    }
}

// Both ends are included: Range(0x062A, 0x062E) gives five units. The last unit must be below
// 0xFFFF, where ++u would wrap to 0 and the loop would not end.
std::vector<char16_t> Range(char16_t first, char16_t last) {
    std::vector<char16_t> units;
    for (char16_t u = first; u <= last; ++u) units.push_back(u);
    return units;
}

// Appends the parts in order and keeps duplicates, so a unit listed twice shows up in the size
// checks of the groups.
std::vector<char16_t> Join(std::initializer_list<std::vector<char16_t>> parts) {
    std::vector<char16_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Every unit of U+0600..U+06FF has the case its letter group gives it, and the forms of each group
// have the layout of the Unicode presentation forms.
TEST_F(PersianCharTest, EveryRowFollowsItsGroup) {
    const std::vector<char16_t> dual = Join({{0x0626, 0x0628}, Range(0x062A, 0x062E), Range(0x0633, 0x063A),
        {0x0641, 0x0642, 0x0643, 0x0645, 0x0646, 0x0647, 0x064A, 0x0679, 0x067A, 0x067B, 0x067E, 0x067F, 0x0680,
         0x0683, 0x0684, 0x0686, 0x0687, 0x06A4, 0x06A6, 0x06A9, 0x06AD, 0x06AF, 0x06B1, 0x06B3, 0x06BB, 0x06BE,
         0x06C1, 0x06CC, 0x06D0}});
    const std::vector<char16_t> right = Join({{0x0624, 0x0629, 0x062F, 0x0630, 0x0631, 0x0632, 0x0648, 0x0649,
        0x0671, 0x0688, 0x068C, 0x068D, 0x068E, 0x0691, 0x0698, 0x06BA, 0x06C0}, Range(0x06C5, 0x06C9),
        {0x06CB, 0x06D2, 0x06D3}});
    // Guards the hand-written lists: 2 + 5 + 8 + 29 dual-joining letters, and 17 + 5 + 3 that join
    // only to the letter before. A unit lost from a list would otherwise fail further down as if
    // the table were wrong.
    ASSERT_EQ(dual.size(), 44u);
    ASSERT_EQ(right.size(), 25u);
    const auto has = [](const std::vector<char16_t>& group, char16_t unit) {
        return std::find(group.begin(), group.end(), unit) != group.end();
    };
    // Arabic Presentation Forms-A and Forms-B, the two Unicode blocks that hold ready-shaped
    // letters.
    const auto isPresentationForm = [](char16_t unit) {
        return (unit >= 0xFB50 && unit <= 0xFDFF) || (unit >= 0xFE70 && unit <= 0xFEFC);
    };
    for (char16_t unit = 0x0600; unit <= 0x06FF; ++unit) {
        const char16_t c = Converter.getCase(unit);
        const char16_t s0 = Converter.getShape(unit, 0);
        const std::string where = HexUnits(std::u16string(1, unit));
        // The supported rows run from U+0621 to U+06D3. Persian digits such as U+06F1 lie beyond
        // them, which is why reshape passes those through.
        if (unit < 0x0621 || unit > 0x06D3) {
            EXPECT_EQ(c, PersianChar::NOTARABIC_CHAR) << where;
        } else if (has(dual, unit)) {
            EXPECT_EQ(c, 0x0881) << where;
            EXPECT_TRUE(isPresentationForm(s0)) << where;
            // A dual-joining letter has its four forms side by side, so shape n is the isolated
            // form plus n: FE8F for U+0628 gives FE92 for shape 3.
            for (int shape = 1; shape < 4; ++shape) {
                EXPECT_EQ(Converter.getShape(unit, shape), s0 + shape) << where;
            }
        } else if (has(right, unit)) {
            EXPECT_EQ(c, 0x0804) << where;
            EXPECT_TRUE(isPresentationForm(s0)) << where;
            // These letters have only an isolated and a final form, and the final one fills slots
            // 1 to 3. Reh has FEAD, then FEAE three times.
            for (int shape = 1; shape < 4; ++shape) {
                EXPECT_EQ(Converter.getShape(unit, shape), s0 + 1) << where;
            }
        } else if (unit == 0x0622 || unit == 0x0623 || unit == 0x0625 || unit == 0x0627) {
            EXPECT_EQ(c, 0x0806) << where;
            EXPECT_EQ(Converter.getShape(unit, 1), s0 + 1) << where;
            // Slots 2 and 3 are the isolated and final ligature of lam with this alef, which are
            // neighbours in Unicode. Alef with madda has FEF5 and FEF6.
            EXPECT_EQ(Converter.getShape(unit, 3), Converter.getShape(unit, 2) + 1) << where;
            EXPECT_TRUE(Converter.getShape(unit, 2) >= 0xFEF5 && Converter.getShape(unit, 2) <= 0xFEFB) << where;
        } else if (unit >= 0x0660 && unit <= 0x0669) {
            EXPECT_EQ(c, 0x000B) << where;
            for (int shape = 0; shape < 4; ++shape) EXPECT_EQ(Converter.getShape(unit, shape), unit) << where;
        } else if (unit == 0x0621 || unit == 0x0640 || unit == 0x0644 || (unit >= 0x064B && unit <= 0x0652)
                   || unit == 0x066E || unit == 0x066F) {
            // checked row by row above
        } else {
            // A unit within the table's bounds but without support has zero for each shape. The
            // zero means there is no form and must not reach the output; reshape hands U+06C2
            // through unchanged.
            EXPECT_EQ(c, PersianChar::NOTUSED_CHAR) << where;
            for (int shape = 0; shape < 4; ++shape) EXPECT_EQ(Converter.getShape(unit, shape), 0) << where;
        }
    }
}

// An index other than 0 to 3 returns the unit itself, as an unknown unit does, so callers get
// something printable instead of a read past the row.
TEST_F(PersianCharTest, GetShapeOutsideTheTableGivesTheUnitBack) {
    EXPECT_EQ(Converter.getShape(u'a', 2), u'a');
    EXPECT_EQ(Converter.getShape(0x0628, 4), 0x0628);
    EXPECT_EQ(Converter.getShape(0x0628, -1), 0x0628);
}

// ---- reshape ----

struct ShapeCase {
    const char* Name;
    std::u16string Input;
    std::u16string Expected;
};

// The parameter type fixes the signature, which also selects the UTF-16 overload when
// &PersianChar::OskelPersianText is passed. Both sides are compared as hex, so a failure lists
// code units rather than glyphs that look alike or join on screen.
void ExpectAll(const std::vector<ShapeCase>& cases, std::u16string (PersianChar::*convert)(std::u16string_view) const,
               const PersianChar& converter) {
    for (const ShapeCase& c : cases) {
        EXPECT_EQ(HexUnits((converter.*convert)(c.Input)), HexUnits(c.Expected)) << c.Name;
    }
}

// A letter takes its form from whether the one before joins forward and whether the one after
// joins back. In "salam" seen starts a group (FEB3), lam and alef merge into the final ligature
// (FEFC), and since alef does not join forward, meem stands alone (FEE1). The ligature makes the
// output one unit shorter than the input. A mark between lam and alef prevents the ligature but
// not the join.
TEST_F(PersianCharTest, ReshapeJoinsLetters) {
    ExpectAll({
        {"beh lam alef: two units for three", u"\u0628\u0644\u0627", u"\uFE91\uFEFC"},
        {"lone lam-alef", u"\u0644\u0627", u"\uFEFB"},
        {"lam-alef after a space", u" \u0644\u0627", u" \uFEFB"},
        {"lam-alef after reh", u"\u0631\u0644\u0627", u"\uFEAD\uFEFB"},
        {"lam-alef after alef", u"\u0627\u0644\u0627", u"\uFE8D\uFEFB"},
        {"lam alef-madda after beh", u"\u0628\u0644\u0622", u"\uFE91\uFEF6"},
        {"lam, fatha, alef: no ligature, still joined", u"\u0644\u064E\u0627", u"\uFEDF\u064E\uFE8E"},
        {"salam", u"\u0633\u0644\u0627\u0645", u"\uFEB3\uFEFC\uFEE1"},
        {"ketab", u"\u06A9\u062A\u0627\u0628", u"\uFB90\uFE98\uFE8E\uFE8F"},
        {"pedar", u"\u067E\u062F\u0631", u"\uFB58\uFEAA\uFEAD"},
        {"beh yeh beh: medial yeh", u"\u0628\u06CC\u0628", u"\uFE91\uFBFF\uFE90"},
        {"beh heh", u"\u0628\u0647", u"\uFE91\uFEEA"},
        {"alef maksura joins only back", u"\u0628\u0649\u0628", u"\uFE91\uFEF0\uFE8F"},
        {"zero-width non-joiner breaks the join", u"\u0645\u06CC\u200C\u0634\u0648\u062F",
         u"\uFEE3\uFBFD\u200C\uFEB7\uFEEE\uFEA9"},
        {"tatweel joins both sides", u"\u0628\u0640\u0628", u"\uFE91\u0640\uFE90"},
        {"hamza breaks both sides", u"\u0628\u0621\u0628", u"\uFE8F\uFE80\uFE8F"},
    }, &PersianChar::reshape, Converter);
}

// Plain marks such as fatha and shadda are transparent: the letters on either side still join
// across them, even across two in a row. A tanween ends the join, and a plain mark following it
// does not hide it. The marks come out as they went in, not as the presentation forms their table
// rows hold.
TEST_F(PersianCharTest, ReshapeDiacritics) {
    ExpectAll({
        {"fatha between two behs", u"\u0628\u064E\u0628", u"\uFE91\u064E\uFE90"},
        {"shadda and fatha between two behs", u"\u0628\u0651\u064E\u0628", u"\uFE91\u0651\u064E\uFE90"},
        {"diacritic first", u"\u064E\u0628", u"\u064E\uFE8F"},
        {"diacritic last", u"\u0628\u064E", u"\uFE8F\u064E"},
        {"lam-alef after a diacritic on a joining letter", u"\u0628\u064E\u0644\u0627", u"\uFE91\u064E\uFEFC"},
        {"tanween is not looked through", u"\u0628\u064C\u0628", u"\uFE8F\u064C\uFE8F"},
        {"after a tanween the next letter starts a word", u"\u0628\u064B\u0628\u0628",
         u"\uFE8F\u064B\uFE91\uFE90"},
        {"diacritic after tanween still sees the tanween", u"\u0628\u064B\u064E\u0628",
         u"\uFE8F\u064B\u064E\uFE8F"},
    }, &PersianChar::reshape, Converter);
}

// What has no shape of its own is copied, and the letters beside it are shaped as at a word's
// edge. The exceptions are U+066E and U+066F, whose rows substitute another unit.
TEST_F(PersianCharTest, ReshapePassesOtherUnitsThrough) {
    ExpectAll({
        {"Latin and spaces", u"abc de", u"abc de"},
        {"Arabic-Indic digits map to themselves", u"\u0660\u0665\u0669", u"\u0660\u0665\u0669"},
        {"Persian digits are outside the table", u"\u06F1\u06F2", u"\u06F1\u06F2"},
        {"U+066E and U+066F are substituted", u"\u066E\u066F", u"\u065E\u065F"},
        {"unsupported U+06C2 passes", u"\u0628\u06C2\u0628", u"\uFE8F\u06C2\uFE8F"},
        {"emoji passes", u"\u0628\U0001F600", u"\uFE8F\U0001F600"},
        {"empty", u"", u""},
    }, &PersianChar::reshape, Converter);
}

TEST_F(PersianCharTest, ReshapeBrowserMakesTheArabicCommaAscii) {
    ExpectAll({
        {"comma between words", u"\u0628\u060C\u0628", u"\uFE8F,\uFE8F"},
        {"otherwise as reshape", u"\u0628\u0644\u0627 \u0633\u0644\u0627\u0645", u"\uFE91\uFEFC \uFEB3\uFEFC\uFEE1"},
    }, &PersianChar::reshape_browser, Converter);
    // Only reshape_browser replaces the comma; plain reshape must leave it as it is.
    EXPECT_EQ(HexUnits(Converter.reshape(u"\u060C")), "060C");
}

// The input here is already in display order, last letter first, so the neighbours swap roles.
// Alef, lam, beh is read as beh, lam, alef and gives the ligature FEFC followed by the initial beh
// FE91.
TEST_F(PersianCharTest, ReshapeReverseShapesDisplayOrderText) {
    ExpectAll({
        {"alef lam beh", u"\u0627\u0644\u0628", u"\uFEFC\uFE91"},
        {"alef, fatha, lam: no ligature and one lam", u"\u0627\u064E\u0644", u"\uFE8E\u064E\uFEDF"},
        {"beh, fatha, beh", u"\u0628\u064E\u0628", u"\uFE90\u064E\uFE91"},
    }, &PersianChar::reshape_reverse, Converter);
}

// reshape_reverse of a reversed text is the reversed reshape of it, for any text without two plain
// diacritics in a row.
TEST_F(PersianCharTest, ReshapeReverseMirrorsReshape) {
    const std::u16string alphabet = u"\u0628\u0644\u0627\u0622\u0631\u0621\u0640\u06CC\u0647\u064E\u0651\u064B a1";
    // A fixed seed repeats the same texts on each run with the same standard library, so a failure
    // can be reproduced.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 12);
    for (int round = 0; round < 3000; ++round) {
        std::u16string text;
        const int n = length(random);
        while (static_cast<int>(text.size()) < n) {
            const char16_t unit = alphabet[pick(random)];
            const bool plainMark = Converter.getCase(unit) == PersianChar::TASHKEEL;
            // Skipping the unit without appending makes the loop draw again, so the text still
            // reaches length n. This keeps out two plain marks in a row, for which the mirror rule
            // is not claimed.
            if (plainMark && !text.empty() && Converter.getCase(text.back()) == PersianChar::TASHKEEL) continue;
            text += unit;
        }
        std::u16string reversed(text.rbegin(), text.rend());
        std::u16string shaped = Converter.reshape(text);
        std::u16string expected(shaped.rbegin(), shaped.rend());
        ASSERT_EQ(HexUnits(Converter.reshape_reverse(reversed)), HexUnits(expected)) << "reading order: " << HexUnits(text);
    }
}

// ---- display order ----

TEST_F(PersianCharTest, OskelPersianTextNullAndEmpty) {
    // The cast gives the null a UTF-16 pointer type, since a bare nullptr would not say which
    // overload is meant. Null counts as empty text.
    EXPECT_EQ(Converter.OskelPersianText(static_cast<const char16_t*>(nullptr)), u"");
    EXPECT_EQ(Converter.OskelPersianText(u""), u"");
    EXPECT_EQ(Converter.OskelPersianText(std::u16string()), u"");
}

// Shapes first, then reverses, with each run of number characters kept in reading order. Beh,
// space, 1, 2 becomes "12", space, FE8F. Two runs change places but not their digits, so "12 34"
// gives "34 12". A comma is not a number character, and neither are Persian or Arabic-Indic
// digits, so these are reversed one by one.
TEST_F(PersianCharTest, OskelPersianTextReversesKeepingNumberRuns) {
    ExpectAll({
        {"beh lam alef", u"\u0628\u0644\u0627", u"\uFEFC\uFE91"},
        {"worked example", u"\u0628 12", u"12 \uFE8F"},
        {"Latin reversed", u"abc", u"cba"},
        {"only number characters", u"12.5%", u"12.5%"},
        {"two runs", u"12 34", u"34 12"},
        {"every number sign", u"#$%*+-./09", u"#$%*+-./09"},
        {"comma splits runs", u"1,2", u"2,1"},
        {"runs at both ends", u"12 \u0628 34", u"34 \uFE8F 12"},
        {"year in a sentence", u"\u0633\u0627\u0644 1402 \u0627\u0633\u062A",
         u"\uFE96\uFEB3\uFE8D 1402 \uFEDD\uFE8E\uFEB3"},
        {"Persian digits reversed one by one", u"\u06F1\u06F2\u06F3", u"\u06F3\u06F2\u06F1"},
        {"Arabic-Indic digits reversed one by one", u"\u0661\u0662", u"\u0662\u0661"},
        {"a surrogate pair keeps its order", u"\u0628 \U0001F600", u"\U0001F600 \uFE8F"},
        // Reversed, a bracket turns into its partner, or the pair would face away from its text.
        {"guillemets mirrored", u"\u00AB\u0628\u00BB", u"\u00AB\uFE8F\u00BB"},
        {"parentheses around a number", u"\u0628 (12)", u"(12) \uFE8F"},
        {"every paired bracket", u"([{<\u2039", u"\u203A>}])"},
    }, &PersianChar::OskelPersianText, Converter);
}

TEST_F(PersianCharTest, Utf8EntryPoint) {
    EXPECT_EQ(Converter.OskelPersianText(std::string_view("\u0633\u0644\u0627\u0645 12")),
              std::optional<std::string>("12 \uFEE1\uFEFC\uFEB3"));
    EXPECT_EQ(Converter.OskelPersianText(std::string_view("")), std::optional<std::string>(""));
    Utf8Error error;
    EXPECT_EQ(Converter.OskelPersianText(std::string_view("\u0628\xFF"), &error), std::nullopt);
    // Offsets count bytes, not characters: beh takes two bytes in UTF-8, so the bad byte after it
    // is at 2.
    EXPECT_EQ(error.Offset, 2u);
    EXPECT_EQ(Converter.OskelPersianText(std::string_view("\xC3")), std::nullopt);
}

} // namespace
