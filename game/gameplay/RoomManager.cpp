/*
 * Hands this room to the gameplay manager, or logs a warning when there is no manager.
 */
#include "gameplay/RoomManager.h"

#include "engine/Log.h"
#include "gameplay/GamePlayManager.h"

void RoomManager::Start() {
    if (GamePlayManager* manager = GamePlayManager::Instance()) {
        manager->RoomLoaded(this);
    } else {
        engine::Log::Warning("Room \"" + Owner().Name() + "\" started outside the gameplay scene");
    }
}
