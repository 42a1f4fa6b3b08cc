/*
 * Keeps the flags as an array of bools and turns them into an int or text on demand. Reads and
 * writes by index pass through CheckIndex, while the loops stay within CAPACITY and go to the
 * array directly.
 */
#include "util/BitwiseFlag.h"

#include <cstdint>
#include <stdexcept>

void BitwiseFlag::Set(int index, bool value) {
    CheckIndex(index);
    flags[index] = value;
}

bool BitwiseFlag::operator[](int index) const {
    CheckIndex(index);
    return flags[index];
}

// No check here: the Reference calls Set or the const indexer, and those check.
BitwiseFlag::Reference BitwiseFlag::operator[](int index) {
    return Reference(*this, index);
}

int BitwiseFlag::ToInt() const {
    int value = 0;
    for (int i = 0; i < CAPACITY; ++i) {
        if (flags[i]) {
            value += PowTwo(i);
        }
    }
    return value;
}

// Takes the lowest bit and shifts: 5 sets flags 0 and 2.
BitwiseFlag BitwiseFlag::FromInt(int value) {
    BitwiseFlag result;
    for (int i = 0; i < CAPACITY; ++i) {
        // % keeps the sign and >> keeps it too, so a negative value never yields a remainder of 1.
        result.flags[i] = value % 2 == 1;
        value >>= 1;
    }
    return result;
}

int BitwiseFlag::PowTwo(int p) {
    if (p <= 0) {
        return 1;
    }
    if (p >= 32) {
        return 0;
    }
    // Shifted unsigned, since p = 31 does not fit a positive int.
    return static_cast<int>(std::uint32_t{1} << p);
}

std::string BitwiseFlag::ToString() const {
    std::string text;
    // Room for 31 digits, the equals sign and a number of up to 10 digits.
    text.reserve(CAPACITY + 12);
    for (int i = CAPACITY - 1; i >= 0; --i) {
        text += flags[i] ? '1' : '0';
    }
    return text + "=" + std::to_string(ToInt());
}

void BitwiseFlag::ResetAll() {
    flags.fill(false);
}

void BitwiseFlag::Message(const std::string& message) {
    throw std::out_of_range(message);
}

void BitwiseFlag::CheckIndex(int index) const {
    if (index < 0 || index >= CAPACITY) {
        Message(std::to_string(index) + "is out of range");
    }
}
