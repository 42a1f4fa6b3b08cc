// The settings files and the string table: every reader takes every input, as any file may be anything.
#include "FuzzInput.h"
#include "core/FieldReader.h"
#include "core/MainManager.h"
#include "services/BackendHelper.h"
#include "story/StockSystem.h"
#include "text/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<nlohmann::json> document = AsJson(data, size);
    if (!document) return 0;
    FieldReader economy, backend, taunts;
    MainManager().ReadSettings(*document, economy);
    BackendHelper().ReadSettings(*document, backend);
    StockSystem::FromJson(*document, taunts);
    std::string error;
    LanguageTools::StringTable::FromJson(*document, error);
    return 0;
}
