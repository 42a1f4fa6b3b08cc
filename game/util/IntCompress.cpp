/*
 * Cuts an int into bytes through its unsigned bit pattern, so -1 gives four 255s.
 */
#include "util/IntCompress.h"

std::array<std::uint8_t, 4> IntCompress::GetByte(int n) {
    const auto bits = static_cast<std::uint32_t>(n);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}
