#pragma once
// Stateless helpers the whole game shares. All floating point is single precision; angles are in
// degrees unless a name says radians; durations are whole seconds.
//   ToRadians, ToDegrees                 angle units
//   GetEaseFlow                          eased progress; allocates nothing, so it is safe every frame
//   GetDegrees, GetDegreeStraight,
//   GetNearestDegreeDiffrence            directions and turns
//   IsInRange, GetValueInRange           ranges
//   GetTimeString, GetLongTimeString,
//   GetStringWithComma                   UI text (UTF-8)
//   BreakIntoLines                       lines of a display-order text (UTF-16, as the reshaper gives it)
//   ConvertUnicodeNameToAsciiName        a name as capital Latin letters
#include "util/VeskEaseMode.h"

#include <cmath>
#include <string>
#include <string_view>

class MathHelper {
public:
    static float ToRadians(float degrees);
    static float ToDegrees(float radians);

    // flow is not clamped: values outside 0..1 go through the same curve. An unknown mode gives 0.
    static float GetEaseFlow(float flow, VeskEaseMode ease);

    // "M':SS\"" with "H:" in front above an hour; exactly 3600 shows as 60 minutes.
    static std::string GetTimeString(int totalSeconds);
    // Days, hours, minutes and seconds in Persian words, already in display order; empty for 0 or less.
    static std::string GetLongTimeString(int totalSeconds);
    // 1234567 -> "1,234,567"; the minus sign goes in front.
    static std::string GetStringWithComma(int n);

    // Direction of the vector from p2 to p1 in the x-y plane, -180..180. Point is any type with
    // float X and Y (engine::Vec3 among them); Z is ignored.
    template <class Point>
    static float GetDegrees(const Point& p1, const Point& p2) {
        return std::atan2(p1.Y - p2.Y, p1.X - p2.X) * 57.295776f;
    }
    // angle brought into [0, 360).
    static float GetDegreeStraight(float angle);
    // The signed shortest turn that takes angle1 to angle2 (modulo 360); +-180 when they are opposite.
    static float GetNearestDegreeDiffrence(float angle1, float angle2);

    // Both ends included.
    static bool IsInRange(float value, float rangeMin, float rangeMax);
    // 0 below min, 1 above max, linear between; max must be above min.
    static float GetValueInRange(float value, float min, float max);

    // Breaks a display-order Persian text (the sentence starts at the right end) into lines of at most
    // lineLength units, the start of each paragraph on the upper line; paragraphs keep their order and
    // empty ones are dropped. Words are never cut: a word longer than lineLength stands alone on a
    // longer line. linesCount receives the number of lines made.
    static std::u16string BreakIntoLines(std::u16string_view text, int lineLength, int& linesCount);
    static std::u16string BreakIntoLines(std::u16string_view text, int lineLength);

    // Each UTF-16 unit c becomes the letter 'A' + c mod 26.
    static std::string ConvertUnicodeNameToAsciiName(std::u16string_view unicodeName);
};
