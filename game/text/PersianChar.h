#pragma once
// Shapes Persian (Arabic-script) text for widgets that draw a string left to right exactly as stored:
// every letter takes its contextual presentation form, lam followed by alef becomes one ligature, and the
// text is reversed into display order while runs of Latin digits and number signs keep their own order.
//   OskelPersianText     the display conversion the game uses; UTF-16, or UTF-8 at the edges
//   reshape              contextual forms only, still in reading order
//   reshape_browser      reshape with the Arabic comma made an ASCII comma
//   reshape_reverse      reshape of a text already in display order
//   getCase, getShape    the 179-row table underneath, U+0621..U+06D3
//   isNumber             the characters whose runs keep left-to-right order
// Nothing changes after construction and conversions keep no state, so one instance serves every caller.
#include "text/Utf.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class PersianChar {
public:
    // Case values: the joining class lives in the low four bits (case & 0x000F).
    static constexpr char16_t NOTARABIC_CHAR = 0x0000;         // outside the table: passed through
    static constexpr char16_t RIGHT_LEFT_CHAR = 0x0001;        // dual-joining letter
    static constexpr char16_t RIGHT_LEFT_CHAR_LAM = 0x0003;    // lam: dual-joining, ligature with a following alef
    static constexpr char16_t RIGHT_NOLEFT_CHAR = 0x0004;      // right-joining letter
    static constexpr char16_t RIGHT_NOLEFT_CHAR_ALEF = 0x0006; // alef family: right-joining, lam's partner
    static constexpr char16_t NORIGHT_NOLEFT_CHAR = 0x0007;    // non-joining letter (hamza)
    static constexpr char16_t TATWEEL_CHAR = 0x0008;
    static constexpr char16_t TASHKEEL = 0x000A;               // plain diacritic: looked through when joining
    static constexpr char16_t TANWEEN = 0x000C;                // tanween: breaks joining on both sides
    static constexpr char16_t NOTUSED_CHAR = 0x000F;           // in the table but unsupported: passed through
    // Joining bits of a case.
    static constexpr char16_t RIGHT_NOLEFT_CHAR_MASK = 0x0800; // joins the letter before it
    static constexpr char16_t LEFT_CHAR_MASK = 0x0080;         // lets the letter after it join
    static constexpr char16_t RIGHT_LEFT_CHAR_MASK = 0x0880;

    PersianChar();

    // The case of a unit; NOTARABIC_CHAR outside U+0621..U+06D3.
    char16_t getCase(char16_t ch) const;
    // which_shape 0..3: isolated, final, initial, medial (for the alef family 2 and 3 are the lam-alef
    // ligature's isolated and final forms). A unit outside the table, or a shape outside 0..3, comes back
    // unchanged.
    char16_t getShape(char16_t ch, int which_shape) const;

    // One output unit per input unit, except that a lam-alef pair becomes one ligature unit.
    std::u16string reshape(std::u16string_view Str) const;
    std::u16string reshape_browser(std::u16string_view Str) const;
    std::u16string reshape_reverse(std::u16string_view Str) const;

    // reshape, then reversed into display order. A surrogate pair (an emoji, say) stays in its order.
    std::u16string OskelPersianText(std::u16string_view str) const;
    // The same; a null str gives the empty string.
    std::u16string OskelPersianText(const char16_t* str) const;
    // UTF-8 in and out. Invalid input gives nullopt (and, when asked, where it went wrong); it is never
    // shaped or passed on.
    std::optional<std::string> OskelPersianText(std::string_view utf8, Utf8Error* error = nullptr) const;

    // "#", "$", "%", "*", "+", "-", ".", "/" and the Latin digits; not the comma, not Arabic-Indic or
    // Persian digits.
    static bool isNumber(char16_t ch);

private:
    static constexpr char16_t FirstUnit = 0x0621;
    static constexpr int Rows = 179;

    std::u16string ReshapeReadingOrder(std::u16string_view text, bool asciiComma) const;
    bool JoinsBack(char16_t ch) const;
    bool JoinsForward(char16_t ch) const;

    // Row r describes U+0621 + r: the unit itself, its case, then shapes 0..3.
    std::array<std::array<char16_t, 6>, Rows> allchar;
};

// The 32 letters of the Persian alphabet in dictionary order.
enum class PersianAlphabet : int {
    ا, ب, پ, ت, ث, ج, چ, ح, خ, د, ذ, ر, ز, ژ, س, ش, ص, ض, ط, ظ, ع, غ, ف, ق, ک, گ, ل, م, ن, و, ه, ی,
};
