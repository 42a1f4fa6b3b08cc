/*
 * Converts between UTF-8 and UTF-16 and prints units as hex. Decoding moves from sequence to
 * sequence and gives up at the first bad one, so a caller gets the whole text or nothing. Encoding
 * has no failure result: it replaces a surrogate without a partner and goes on. Neither direction
 * keeps state between calls.
 */
#include "text/Utf.h"

#include <cstdio>

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// cp must be at most U+10FFFF and no surrogate; neither is checked here. U+FEFC takes the
// three-byte branch and gives EF BB BC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string Utf8Error::Describe() const {
    return "invalid UTF-8 at byte " + std::to_string(Offset) + ": " + Reason;
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8, Utf8Error* error) {
    const auto fail = [error](std::size_t offset, const char* reason) -> std::optional<std::u16string> {
        if (error != nullptr) {
            *error = Utf8Error{offset, reason};
        }
        return std::nullopt;
    };
    std::u16string out;
    // A sequence never yields more units than it has bytes (four bytes give two), so out does not
    // have to grow again.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        // C0 and C1 could only encode values below 0x80, and F5 upwards only values above
        // U+10FFFF, so neither range gets a length.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
        } else if (IsContinuation(lead)) {
            return fail(i, "unexpected continuation byte");
        } else {
            return fail(i, lead == 0xC0 || lead == 0xC1 ? "overlong encoding" : "invalid lead byte");
        }
        // The lead byte keeps 5, 4 or 3 payload bits; below `smallest` the sequence is an overlong form.
        char32_t cp = lead & (0x7F >> length);
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        for (std::size_t k = 1; k < length; ++k) {
            // Also taken when a byte that is no continuation cuts the sequence short; the offset
            // reported is the lead's, not that byte's.
            if (i + k >= utf8.size() || !IsContinuation(static_cast<unsigned char>(utf8[i + k]))) {
                return fail(i, "truncated sequence");
            }
            // For D9 84 the lead leaves 0x19, which shifts to 0x640, and the 0x04 of the second
            // byte makes U+0644.
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        if (cp < smallest) {
            return fail(i, "overlong encoding");
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            return fail(i, "surrogate code point");
        }
        // A lead of F4 can still go too far: F4 90 80 80 decodes to 0x110000.
        if (cp > 0x10FFFF) {
            return fail(i, "code point above U+10FFFF");
        }
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
        i += length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // falls through to the lone case.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00
            && utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string HexUnits(std::u16string_view units) {
    std::string text;
    for (char16_t unit : units) {
        // A space, four digits and the terminating zero take six bytes.
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%s%04X", text.empty() ? "" : " ", static_cast<unsigned>(unit));
        text += buffer;
    }
    return text;
}
