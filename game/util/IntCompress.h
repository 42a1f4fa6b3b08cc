#pragma once
// An int as its four bytes, least significant first: 258 -> 02 01 00 00.
#include <array>
#include <cstdint>

class IntCompress {
public:
    static std::array<std::uint8_t, 4> GetByte(int n);
};
