/*
 * Runs the boot in one pass: Start gets the level database unless BootError is already set, then
 * either ends in FailBoot or reports the Core scene as loaded.
 */
#include "core/Core.h"

#include "core/LevelsDatabase.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"

engine::Ref<Core> Core::_refrence;

void Core::Start() {
    engine::World& world = GetWorld();
    world.Scenes().MarkSurvivor(Owner());
    if (PleaseWaitObj) PleaseWaitObj->SetActive(true);
    if (BootError.empty()) {
        if (LevelsDatabase* database = LevelsDatabase::Instance()) {
            // Instance only reads and checks the file; the playable list stays empty until this
            // call.
            database->LoadLevels();
        } else {
            BootError = LevelsDatabase::LoadError();
        }
    }
    if (!BootError.empty()) {
        FailBoot(BootError);
        return;
    }
    if (PleaseWaitObj) PleaseWaitObj->SetActive(false);
    Scenes::SceneLoaded(SceneEnum::Core);
}

// Start hides the overlay only on success, so the message written here stays visible.
void Core::FailBoot(const std::string& message) {
    engine::Log::Error("Boot stopped: " + message);
    if (PleaseWaitText) PleaseWaitText->SetText("The game cannot start.\n\n" + message);
    if (GetWorld().Settings().Headless) GetWorld().RequestQuit(1);
}
