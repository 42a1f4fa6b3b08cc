// The shared string table comes through the engine's resources, so it is defined here and not
// with the pure model.
#include "engine/Log.h"
#include "engine/World.h"
#include "text/StringTable.h"

namespace LanguageTools {

const StringTable* StringTable::Instance() {
    static std::optional<StringTable> table;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string error;
        if (auto json = engine::World::Current().Resources().LoadJson("LanguageSystem/StringTable", &error)) {
            table = StringTable::FromJson(*json, error);
            if (!table) engine::Log::Error("LanguageSystem/StringTable: " + error);
        }
    }
    return table ? &*table : nullptr;
}

} // namespace LanguageTools
