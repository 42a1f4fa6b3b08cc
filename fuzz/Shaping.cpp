// Persian text made ready for display: shaped into display order, and broken into lines of a length
// taken from the first byte.
#include "FuzzInput.h"
#include "text/PersianChar.h"
#include "text/ShapedLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const PersianChar shaper;
    const std::string text = AsText(data + 1, size - 1);
    shaper.OskelPersianText(std::string_view(text));
    ShapedLines(text, data[0] % 40, nullptr);
    if (std::optional<std::u16string> units = Utf8ToUtf16(text)) shaper.OskelPersianText(std::u16string_view(*units));
    return 0;
}
