#pragma once
// A reading-order Persian text (UTF-8, paragraphs split by '\n') made ready for a widget that draws
// left to right as stored: each paragraph shaped into display order on its own, then broken into lines
// of at most lineLength units (MathHelper::BreakIntoLines). Shaping the whole text at once would also
// reverse the paragraphs, and the text would read from its last one.
#include <optional>
#include <string>
#include <string_view>

#include "text/Utf.h"

// nullopt (and *error) when the text is not valid UTF-8.
std::optional<std::string> ShapedLines(std::string_view readingOrder, int lineLength, Utf8Error* error = nullptr);
