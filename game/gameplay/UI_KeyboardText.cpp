/*
 * Splits UTF-8 text into code points by telling continuation bytes from the rest, and turns
 * reading-order text into what a widget draws. The character helpers do not validate: broken input
 * still comes out in pieces of at least one byte, so the loops always move forward.
 */
#include "gameplay/UI_KeyboardText.h"

#include "text/PersianChar.h"
#include "text/components/PersianLang.h"

namespace KeyboardText {
namespace {

// Continuation bytes have the bits 10xxxxxx: 0xB4 passes the test, the lead byte 0xD8 does not.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes in the character that starts at text[at]; at least one.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && IsContinuation(static_cast<unsigned char>(text[end]))) ++end;
    return end - at;
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

} // namespace

std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = CharacterLength(text, at);
        characters.emplace_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

// Counts only the bytes that start a character, so D8 B4 D8 B5 gives 2.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

void DropLastCharacter(std::string& text) {
    if (text.empty()) return;
    // Steps back to the lead byte: for D8 B4, at goes from 1 to 0 and both bytes are erased.
    std::size_t at = text.size() - 1;
    while (at > 0 && IsContinuation(static_cast<unsigned char>(text[at]))) --at;
    text.erase(at);
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string ForDisplay(const std::string& readingOrder) {
    if (PersianLang* language = PersianLang::Instance()) return language->GetText(readingOrder);
    // Built on the first call that finds no PersianLang, then reused.
    static const PersianChar converter;
    return ShapeForDisplay(converter, readingOrder);
}

} // namespace KeyboardText
