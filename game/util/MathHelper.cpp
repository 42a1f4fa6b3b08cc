#include "util/MathHelper.h"

#include <vector>

namespace {

// The white space that trimming removes: every unit that .NET's char.IsWhiteSpace accepts, so texts
// authored with no-break or thin spaces trim the same way.
bool IsWhiteSpace(char16_t c) {
    return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// "00" formatting: at least two digits, the sign in front.
std::string TwoDigits(int n) {
    const std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    return (n < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

// Puts "word number" to the left of what was built, joined by " و " (and).
void PrependUnit(std::string& built, const char* word, int count) {
    if (!built.empty()) {
        built = " \u0648 " + built;
    }
    built = word + std::to_string(count) + built;
}

// The lines of one paragraph, upper line first. In display order the sentence starts at the right end,
// so each step takes the right-hand part that fits as the next line down.
void BreakParagraph(std::u16string_view paragraph, int lineLength, std::vector<std::u16string_view>& lines) {
    std::u16string_view rest = paragraph;
    while (static_cast<long long>(rest.size()) > lineLength) {
        const std::size_t start = lineLength <= 0 ? rest.size() : rest.size() - lineLength;
        std::size_t split = rest.find(u' ', start);
        if (split == std::u16string_view::npos) {
            // The rightmost word is longer than a line: keep it whole on a line of its own.
            split = rest.rfind(u' ', start);
        }
        if (split == std::u16string_view::npos) {
            break;
        }
        lines.push_back(Trim(rest.substr(split)));
        rest = Trim(rest.substr(0, split));
    }
    lines.push_back(Trim(rest));
}

} // namespace

float MathHelper::ToRadians(float degrees) {
    return degrees * 0.017453292f;
}

float MathHelper::ToDegrees(float radians) {
    return radians * 57.295776f;
}

float MathHelper::GetEaseFlow(float flow, VeskEaseMode ease) {
    const float t = flow;
    switch (ease) {
    case VeskEaseMode::Linear:
        return t;
    case VeskEaseMode::CubicIn:
        return (t * t) * t;
    case VeskEaseMode::CubicOut: {
        const float a = t - 1.0f;
        return a * (a * a) + 1.0f;
    }
    case VeskEaseMode::CubicInOut: {
        if (2.0f * t < 1.0f) {
            return ((t * t) * t) * 4.0f;
        }
        const float a = t - 1.0f;
        return ((a * (a * a)) * 8.0f + 1.0f) * 0.5f + 0.5f;
    }
    }
    return 0.0f;
}

std::string MathHelper::GetTimeString(int totalSeconds) {
    std::string hours;
    if (totalSeconds > 3600) {
        hours = std::to_string(totalSeconds / 3600) + ":";
        totalSeconds %= 3600;
    }
    return hours + std::to_string(totalSeconds / 60) + "':" + TwoDigits(totalSeconds % 60) + "\"";
}

std::string MathHelper::GetLongTimeString(int totalSeconds) {
    // The words are stored as drawn, left to right, so the phrase reads from its right end.
    std::string built;
    int rest = totalSeconds;
    if (rest > 86400) {
        PrependUnit(built, "\u0632\u0648\u0631 ", rest / 86400); // day
        rest %= 86400;
    }
    if (rest > 3600) {
        PrependUnit(built, "\uFE96\uFECB\uFE8E\uFEB3 ", rest / 3600); // hour
        rest %= 3600;
    }
    if (rest >= 60) {
        PrependUnit(built, "\uFEEA\uFED8\uFEF4\uFED7\uFEA9 ", rest / 60); // minute
        rest %= 60;
    }
    if (rest > 0) {
        PrependUnit(built, "\uFEEA\uFEF4\uFEE7\uFE8E\uFE9B ", rest); // second
    }
    return built;
}

std::string MathHelper::GetStringWithComma(int n) {
    // 64 bits, so the magnitude of the smallest int fits.
    const std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    std::string grouped = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

float MathHelper::GetDegreeStraight(float angle) {
    float straight = std::fmod(angle, 360.0f);
    if (straight < 0.0f) {
        straight += 360.0f;
        // A remainder just below zero rounds up to 360 in single precision; 0 is the same direction.
        if (straight >= 360.0f) {
            straight = 0.0f;
        }
    }
    return straight;
}

float MathHelper::GetNearestDegreeDiffrence(float angle1, float angle2) {
    const float a1 = GetDegreeStraight(angle1);
    const float a2 = GetDegreeStraight(angle2);
    if (a1 == a2) {
        return 0.0f;
    }
    const float hi = a1 > a2 ? a1 : a2;
    const float lo = a1 > a2 ? a2 : a1;
    const float direct = hi - lo;
    const float around = lo + (360.0f - hi);
    const bool firstIsLarger = a1 > a2;
    if (direct < around) {
        return firstIsLarger ? -direct : direct;
    }
    return firstIsLarger ? around : -around;
}

bool MathHelper::IsInRange(float value, float rangeMin, float rangeMax) {
    return rangeMin <= value && value <= rangeMax;
}

float MathHelper::GetValueInRange(float value, float min, float max) {
    if (value < min) {
        return 0.0f;
    }
    if (value > max) {
        return 1.0f;
    }
    return (value - min) / (max - min);
}

std::u16string MathHelper::BreakIntoLines(std::u16string_view text, int lineLength, int& linesCount) {
    linesCount = 0;
    std::u16string out;
    std::vector<std::u16string_view> lines;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find(u'\n', begin);
        if (end == std::u16string_view::npos) {
            end = text.size();
        }
        if (end > begin) {
            lines.clear();
            BreakParagraph(text.substr(begin, end - begin), lineLength, lines);
            for (std::u16string_view line : lines) {
                out.append(line);
                out += u'\n';
                ++linesCount;
            }
        }
        begin = end + 1;
    }
    return std::u16string(Trim(out));
}

std::u16string MathHelper::BreakIntoLines(std::u16string_view text, int lineLength) {
    int linesCount = 0;
    return BreakIntoLines(text, lineLength, linesCount);
}

std::string MathHelper::ConvertUnicodeNameToAsciiName(std::u16string_view unicodeName) {
    std::string ascii;
    ascii.reserve(unicodeName.size());
    for (char16_t c : unicodeName) {
        ascii += static_cast<char>('A' + c % 26);
    }
    return ascii;
}
