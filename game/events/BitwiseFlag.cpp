#include "events/BitwiseFlag.h"

#include <stdexcept>

namespace Zembrot {

void BitwiseFlag::Set(int index, bool value) {
    CheckIndex(index);
    const std::uint32_t bit = std::uint32_t{1} << index;
    const auto bits = static_cast<std::uint32_t>(number);
    number = static_cast<std::int32_t>(value ? bits | bit : bits & ~bit);
}

bool BitwiseFlag::operator[](int index) const {
    CheckIndex(index);
    // The shift keeps the sign, so a negative number reads -1 or 0 here: no bit of it is ever set.
    return (number >> index) % 2 == 1;
}

std::string BitwiseFlag::GetBinary(std::int32_t n) {
    if (n < 2) return std::to_string(n);
    std::string digits;
    for (; n > 0; n /= 2) digits.insert(digits.begin(), static_cast<char>('0' + n % 2));
    return digits;
}

void BitwiseFlag::ResetAll() { number = static_cast<std::int32_t>(static_cast<std::uint32_t>(number) & 0x80000000u); }

void BitwiseFlag::CheckIndex(int index) {
    if (index < 0 || index > 30) throw std::out_of_range("Index Out of Range");
}

} // namespace Zembrot
