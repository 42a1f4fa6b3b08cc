// The settings files and the string table: every reader takes every input, as any file may be anything.
#include "FuzzInput.h"
#include "core/FieldReader.h"
#include "core/MainManager.h"
#include "economy/AdSettings.h"
#include "menus/UI_MainMenu.h"
#include "menus/UI_SettingsPage.h"
#include "services/BackendHelper.h"
#include "services/LNS_Manager.h"
#include "story/ConversationSystem.h"
#include "story/StockSystem.h"
#include "text/StringTable.h"

// Parses one input as JSON and hands the same document to one reader after another; input that
// gives no document ends the run early. The FieldReader objects are separate, so problems recorded
// by one reader cannot reach the next. No result is looked at and the return is 0 either way: what
// a run can show is a reader that crashes or hangs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<nlohmann::json> document = AsJson(data, size);
    if (!document) return 0;
    FieldReader economy, backend, taunts, ads, reminders, menu, page, conversations;
    MainManager().ReadSettings(*document, economy);
    BackendHelper().ReadSettings(*document, backend);
    StockSystem::FromJson(*document, taunts);
    AdSettings::Read(*document, ads).Warnings();
    LNS_Manager().ReadSettings(*document, reminders);
    UI_MainMenu().ReadSettings(*document, menu);
    UI_SettingsPage().ReadSettings(*document, page);
    Conversation::ConversationSystem().ReadSettings(*document, conversations);
    std::string error;
    LanguageTools::StringTable::FromJson(*document, error);
    return 0;
}
