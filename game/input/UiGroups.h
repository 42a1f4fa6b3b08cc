#pragma once
// Input groups: a touchable object belongs to one, and only objects of an active group can be hit.
#include <cstdint>

enum class UiGroups : std::int32_t {
    None = 0,
    General = 1,
};
