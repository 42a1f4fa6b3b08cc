// The level database as authored: read field by field, checked the way the game reads it, written back.
#include "FuzzInput.h"
#include "core/FieldReader.h"
#include "core/LevelsDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<nlohmann::json> document = AsJson(data, size);
    if (!document) return 0;
    FieldReader reader;
    LevelsDatabase database = LevelsDatabase::FromJson(*document, reader);
    for (const RoomLevels& room : database.RoomsLevels)
        for (const LevelClass& level : room.Levels) LevelsDatabase::LettersOf(level.Word);
    database.ToJson().dump();
    return 0;
}
