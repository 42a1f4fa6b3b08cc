/*
 * Checks a set of 31 flags that converts to and from a non-negative int, and the splitting of an
 * int into four bytes. The flag tests go through indexing, whole-int conversion and the text form,
 * then confirm that a bad index throws without altering the set.
 */
#include "util/BitwiseFlag.h"
#include "util/IntCompress.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Reads through the const index operator, so counting cannot change the flags.
int CountSet(const BitwiseFlag& flags) {
    int count = 0;
    for (int i = 0; i < BitwiseFlag::CAPACITY; ++i) {
        count += flags[i] ? 1 : 0;
    }
    return count;
}

TEST(BitwiseFlag, StartsClearAndSetsSingleFlags) {
    BitwiseFlag flags;
    EXPECT_EQ(CountSet(flags), 0);
    EXPECT_EQ(flags.ToInt(), 0);
    flags[0] = true;
    flags[30] = true;
    EXPECT_TRUE(flags[30]);
    EXPECT_EQ(flags.ToInt(), 1 + (1 << 30));
    flags[0] = false;
    EXPECT_EQ(flags.ToInt(), 1 << 30);
    flags.ResetAll();
    EXPECT_EQ(CountSet(flags), 0);
}

// A negative int yields an empty set rather than its bit pattern. The largest int has 31 ones,
// filling the whole capacity without the sign bit.
TEST(BitwiseFlag, FromIntEdges) {
    EXPECT_EQ(CountSet(BitwiseFlag::FromInt(0)), 0);
    EXPECT_EQ(CountSet(BitwiseFlag::FromInt(-1)), 0);
    EXPECT_EQ(CountSet(BitwiseFlag::FromInt(-2147483647 - 1)), 0);
    const BitwiseFlag all = BitwiseFlag::FromInt(2147483647);
    EXPECT_EQ(CountSet(all), 31);
    EXPECT_EQ(all.ToInt(), 2147483647);
    const BitwiseFlag five = BitwiseFlag::FromInt(5);
    EXPECT_TRUE(five[0]);
    EXPECT_FALSE(five[1]);
    EXPECT_TRUE(five[2]);
}

TEST(BitwiseFlag, RoundTripsEveryNonNegativeInt) {
    // Every value would take minutes; a stride that is prime to every power of two visits all bit positions.
    for (long long x = 0; x <= 2147483647LL; x += 65521) {
        // x is a long long because the last step goes past 2147483647, which would overflow an
        // int.
        ASSERT_EQ(BitwiseFlag::FromInt(static_cast<int>(x)).ToInt(), x);
    }
    // Adds each single bit and the run of ones below it; for bit 3 these are 8 and 7.
    for (int bit = 0; bit < 31; ++bit) {
        ASSERT_EQ(BitwiseFlag::FromInt(1 << bit).ToInt(), 1 << bit);
        ASSERT_EQ(BitwiseFlag::FromInt((1 << bit) - 1).ToInt(), (1 << bit) - 1);
    }
}

TEST(BitwiseFlag, TextForm) {
    // Flag 30 comes first and flag 0 last: 28 zeros and 101 make the 31 digits, followed by the
    // int value.
    EXPECT_EQ(BitwiseFlag::FromInt(5).ToString(), std::string(28, '0') + "101=5");
    EXPECT_EQ(BitwiseFlag().ToString(), std::string(31, '0') + "=0");
    EXPECT_EQ(BitwiseFlag::FromInt(1 << 30).ToString(), "1" + std::string(30, '0') + "=1073741824");
}

TEST(BitwiseFlag, PowTwo) {
    EXPECT_EQ(BitwiseFlag::PowTwo(0), 1);
    // A negative exponent gives 1, the same as zero.
    EXPECT_EQ(BitwiseFlag::PowTwo(-3), 1);
    EXPECT_EQ(BitwiseFlag::PowTwo(1), 2);
    EXPECT_EQ(BitwiseFlag::PowTwo(10), 1024);
    EXPECT_EQ(BitwiseFlag::PowTwo(30), 1073741824);
}

// Turns a thrown out_of_range into its text; another exception type passes through and fails the
// test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::out_of_range& error) {
        return error.what();
    }
    return "no error";
}

TEST(BitwiseFlag, OutOfRangeIndicesRaiseTheirMessageAndChangeNothing) {
    BitwiseFlag flags = BitwiseFlag::FromInt(7);
    for (int index : {31, -1, 100, -2147483647 - 1}) {
        const std::string expected = std::to_string(index) + "is out of range";
        // The three calls cover a read through the mutable operator, a read through the const one,
        // and a write.
        EXPECT_EQ(ErrorOf([&] { (void)static_cast<bool>(flags[index]); }), expected);
        EXPECT_EQ(ErrorOf([&] { (void)std::as_const(flags)[index]; }), expected);
        EXPECT_EQ(ErrorOf([&] { flags[index] = true; }), expected);
        EXPECT_EQ(flags.ToInt(), 7);
    }
    EXPECT_EQ(ErrorOf([] { BitwiseFlag::Message("any text"); }), "any text");
}

// The order is fixed by value, and negatives give their two's complement bytes: 258 is 1*256 + 2,
// so 2 comes first.
TEST(IntCompress, BytesLeastSignificantFirst) {
    using Bytes = std::array<std::uint8_t, 4>;
    EXPECT_EQ(IntCompress::GetByte(258), (Bytes{0x02, 0x01, 0x00, 0x00}));
    EXPECT_EQ(IntCompress::GetByte(0), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(IntCompress::GetByte(-1), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(IntCompress::GetByte(0x12345678), (Bytes{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(IntCompress::GetByte(-2147483647 - 1), (Bytes{0, 0, 0, 0x80}));
}

} // namespace
