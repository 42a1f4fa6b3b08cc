#pragma once
// Text helpers of the answer keyboard. Words are UTF-8; a character is one code point (every Persian
// letter is one), and positions and lengths count characters, not bytes.
#include <string>
#include <string_view>
#include <vector>

namespace KeyboardText {

// The code points of text, each as its own UTF-8 string (broken UTF-8 is cut at its lead bytes).
std::vector<std::string> Characters(std::string_view text);
std::size_t CharacterCount(std::string_view text);
// Drops the last character; nothing happens to an empty text.
void DropLastCharacter(std::string& text);
// Without leading and trailing spaces, tabs and line breaks.
std::string Trim(std::string_view text);
// Shaped and in display order for a widget, through the game's shared converter when there is one;
// a single letter comes out in its isolated form. Broken UTF-8 is logged and shows as nothing.
std::string ForDisplay(const std::string& readingOrder);

} // namespace KeyboardText
