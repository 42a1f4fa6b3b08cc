#pragma once
// The collected-gift bits of the gift window: one signed 32-bit number, bit i readable and writable for
// i in 0..30. Not the global BitwiseFlag (util/BitwiseFlag.h), which keeps 31 separate flags.
//   flag[i], flag[i] = v   any other index throws std::out_of_range("Index Out of Range")
//   FromInt / ToInt        the number as stored
//   GetBinary(n)           n in base 2 without leading zeros; below 2 (negative too) in decimal
#include <cstdint>
#include <string>

#include "util/BitReference.h"

namespace Zembrot {

class BitwiseFlag {
public:
    // Write access through flag[i]; the index is checked when the bit is read or written.
    using Reference = BitReference<BitwiseFlag>;

    explicit BitwiseFlag(std::int32_t number = 0) : number(number) {}
    static BitwiseFlag FromInt(std::int32_t n) { return BitwiseFlag(n); }
    std::int32_t ToInt() const { return number; }

    bool operator[](int index) const;
    Reference operator[](int index) { return Reference(*this, index); }
    void Set(int index, bool value);

    static std::string GetBinary(std::int32_t n);
    // Clears bits 0 to 30; the sign bit stays as it was.
    void ResetAll();

private:
    static void CheckIndex(int index);

    std::int32_t number;
};

} // namespace Zembrot
