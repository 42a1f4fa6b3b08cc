#pragma once
// UTF-8 <-> UTF-16 at the edges of the text code: the reshaper works on UTF-16 units, while widgets,
// content files and the authoring tools speak UTF-8.
//   Utf8ToUtf16   strict decoding: a bad sequence is reported, never passed on
//   Utf16ToUtf8   a lone surrogate becomes U+FFFD
//   HexUnits      the units as hex, for previews and diagnostics
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Where and why a UTF-8 string stops being valid.
struct Utf8Error {
    std::size_t Offset = 0; // bytes from the start of the string to the bad sequence
    std::string Reason;     // for example "truncated sequence"

    // "invalid UTF-8 at byte 7: truncated sequence"
    std::string Describe() const;
};

// nullopt for invalid input (overlong forms, surrogates and values above U+10FFFF included); error,
// when given, then says where.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8, Utf8Error* error = nullptr);
std::string Utf16ToUtf8(std::u16string_view utf16);

// "FEFC FE91": four upper-case hex digits a unit, separated by spaces.
std::string HexUnits(std::u16string_view units);
