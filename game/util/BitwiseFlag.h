#pragma once
// 31 on/off flags stored as one non-negative int (flag i is bit i; the sign bit is never used), so a
// set of switches fits one integer of the key-value store.
//   flags[i], flags[i] = v    read and write a flag; an index outside 0..30 throws std::out_of_range
//   ToInt / FromInt           to and from the integer
//   ToString                  "000...101=5": flag 30 down to flag 0, then the integer
#include <array>
#include <string>

#include "util/BitReference.h"

class BitwiseFlag {
public:
    static constexpr int CAPACITY = 31;

    // Write access through flags[i]; the index is checked when the flag is read or written.
    using Reference = BitReference<BitwiseFlag>;

    BitwiseFlag() = default;

    bool operator[](int index) const;
    Reference operator[](int index);
    void Set(int index, bool value);

    int ToInt() const;
    // A negative value gives no set flag.
    static BitwiseFlag FromInt(int value);
    // 2^p for p > 0 and 1 for p <= 0; from p = 31 on the result wraps as 32-bit arithmetic does.
    static int PowTwo(int p);
    std::string ToString() const;
    void ResetAll();

    // Throws std::out_of_range carrying message.
    [[noreturn]] static void Message(const std::string& message);

private:
    void CheckIndex(int index) const;

    std::array<bool, CAPACITY> flags{};
};
