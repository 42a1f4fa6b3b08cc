#pragma once
// The room types. Their member names are part of saved keys ("Room3-IsRandomized", "Room3index7"),
// so renaming one loses the players' play orders.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class RoomType : std::int32_t {
    Room1, Room2, Room3, Room4, Room5, Room6, Room7, Room8,
    Room9, Room10, Room11, Room12, Room13, Room14, Room15, Room16,
};

constexpr int RoomTypeCount = 16;

// "Room1" for Room1; "Room" + the number for any value outside the enumeration.
std::string RoomTypeName(RoomType type);
std::optional<RoomType> RoomTypeFromName(std::string_view name);
