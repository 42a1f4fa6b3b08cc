#include "core/RoomType.h"

// The member names are "Room" followed by the one-based number.
std::string RoomTypeName(RoomType type) {
    return "Room" + std::to_string(static_cast<int>(type) + 1);
}

std::optional<RoomType> RoomTypeFromName(std::string_view name) {
    for (int i = 0; i < RoomTypeCount; ++i) {
        const auto type = static_cast<RoomType>(i);
        if (name == RoomTypeName(type)) return type;
    }
    return std::nullopt;
}
