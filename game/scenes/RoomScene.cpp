/*
 * Turns a scene name into a built scene by logging the problems found in its file and building
 * what could be read.
 */
#include "scenes/RoomScene.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "scenes/RoomBuilder.h"
#include "scenes/RoomSceneReader.h"

engine::SceneManager::Resolver RoomSceneResolver() {
    return [](const std::string& name, engine::Scene& scene) {
        RoomSceneFile file = ReadRoomScene(scene.GetWorld().Resources(), name, RoomSceneRole::Either);
        if (!file.Roots) {
            for (const std::string& problem : file.Problems) engine::Log::Error("Scene \"" + name + "\": " + problem);
            return false;
        }
        // These problems don't stop the scene, since the reader has already left the bad parts
        // out.
        for (const std::string& problem : file.Problems) engine::Log::Error(problem);
        RoomBuilder(scene).Build(*file.Roots);
        return true;
    };
}
