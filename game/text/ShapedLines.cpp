/*
 * Decodes the text once, shapes each paragraph with one converter kept between calls, then breaks
 * and re-encodes the joined result.
 */
#include "text/ShapedLines.h"

#include "text/PersianChar.h"
#include "util/MathHelper.h"

std::optional<std::string> ShapedLines(std::string_view readingOrder, int lineLength, Utf8Error* error) {
    static const PersianChar shaper;
    const std::optional<std::u16string> units = Utf8ToUtf16(readingOrder, error);
    if (!units) return std::nullopt;
    std::u16string shaped;
    // The <= gives a text ending in '\n' its empty last paragraph: for "a\n", begin goes 0, 2, 3
    // and the newline is kept.
    for (std::size_t begin = 0; begin <= units->size();) {
        std::size_t end = units->find(u'\n', begin);
        if (end == std::u16string::npos) end = units->size();
        if (begin > 0) shaped += u'\n';
        shaped += shaper.OskelPersianText(std::u16string_view(*units).substr(begin, end - begin));
        begin = end + 1;
    }
    return Utf16ToUtf8(MathHelper::BreakIntoLines(shaped, lineLength));
}
