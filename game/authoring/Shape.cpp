/*
 * Takes each input line from UTF-8 to UTF-16, shapes it with one converter and writes the result
 * as UTF-8 or hex. The options are parsed in full before any input is read. A line that fails to
 * decode only clears a flag, so the lines after it are still shaped and the exit code reports the
 * failure at the end.
 */
#include "authoring/Shape.h"

#include "text/PersianChar.h"
#include "text/Utf.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* Usage = "usage: otagh-author shape [--hex] < reading-order-lines.txt\n";

} // namespace

int RunShapeCommand(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    bool hex = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--hex") {
            hex = true;
        } else if (option == "--help") {
            out << Usage;
            return 0;
        } else {
            err << "otagh-author shape: unknown option \"" << option << "\"\n" << Usage;
            return 2;
        }
    }

    const PersianChar converter;
    bool allValid = true;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        // Files saved on Windows end their lines with CR LF; the CR is no part of the text.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        Utf8Error error;
        const std::optional<std::u16string> units = Utf8ToUtf16(line, &error);
        if (!units) {
            err << "otagh-author shape: line " << lineNumber << ": " << error.Describe() << "\n";
            // Keeps output line N level with input line N after a failure.
            out << "\n";
            allValid = false;
            continue;
        }
        const std::u16string shaped = converter.OskelPersianText(std::u16string_view(*units));
        out << (hex ? HexUnits(shaped) : Utf16ToUtf8(shaped)) << "\n";
    }
    // getline stops the same way at end of input and on a read error; bad() picks out the error.
    if (in.bad()) {
        err << "otagh-author shape: could not read the input\n";
        return 1;
    }
    return allValid ? 0 : 1;
}
