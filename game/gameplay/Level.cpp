/*
 * Starts the game through the gameplay manager, or logs a warning when there is no manager.
 */
#include "gameplay/Level.h"

#include "engine/Log.h"
#include "gameplay/GamePlayManager.h"

void Level::Start() {
    if (GamePlayManager* manager = GamePlayManager::Instance()) {
        manager->StartGame();
    } else {
        engine::Log::Warning("Level scene \"" + Owner().Name() + "\" started outside the gameplay scene");
    }
}
