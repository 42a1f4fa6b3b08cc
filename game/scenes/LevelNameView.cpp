/*
 * Fills the two level labels once, at Start, from the main manager; without a manager both texts
 * keep what they had.
 */
#include "scenes/LevelNameView.h"

#include "core/LevelClass.h"
#include "core/MainManager.h"
#include "engine/Ui.h"

namespace {

// Stored shaped, in display order: the number stands at the left.
constexpr const char* LevelLabel = "* ﻪﻠﺣﺮﻣ ";

} // namespace

void LevelNameView::Start() {
    const MainManager* main = MainManager::Instance();
    if (!main) return;
    if (LevelNumber) {
        std::string label = LevelLabel;
        // The star is the number's place: played index 0 is shown as 1.
        label.replace(label.find('*'), 1, std::to_string(main->PlayedLevelIndex() + 1));
        LevelNumber->SetText(label);
    }
    const LevelClass* level = main->GetCurrentLevel();
    if (LevelName) LevelName->SetText(level ? level->Name : "");
}
