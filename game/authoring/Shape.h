#pragma once
// otagh-author shape [--hex]: reads reading-order lines (UTF-8) on `in` and writes each line's display
// form (OskelPersianText) on `out`, one output line per input line, so content authors can preview
// shaped Persian text. --hex writes the UTF-16 code units instead ("FEFC FE91").
// A line that is not valid UTF-8 is reported on `err` with its number and shows as an empty line.
// argv[0] is the command's name. Returns 0, 1 when any line was invalid, 2 for bad options.
#include <iosfwd>

int RunShapeCommand(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
