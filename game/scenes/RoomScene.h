#pragma once
// Room and level scenes as content: content/Rooms/<SceneName>.json, one file a scene, loaded by name
// through the scene manager's resolver (Scenes::LoadRoom and LoadLevel ask for them).
//
//   RoomSceneResolver()   the resolver to install: builds the scene from its file; false (and a logged
//                         error) when the file is missing or not JSON, so no scene of that name loads
//   CheckRoomScene        the same reading for `otagh-author check`, every problem with file and field
// Reading and checking are RoomSceneReader's, building RoomBuilder's.
//
// The format; every key but "Objects" and "Name" is optional:
//   { "Objects": [ OBJECT, ... ] }
//   OBJECT: { "Name", "Kind", "Position": [x, y(, z)], "Scale": s or [x, y(, z)], "Rotation" (degrees),
//             "Sprite": "Sprites/...", "Color": [r, g, b(, a)], "SortingOrder", "Active",
//             "Collider": true (the sprite's size) or { "Center": [x, y], "Size": [w, h] },
//             "TouchPad": { "Group": "General", "InGameManualDisable": false },
//             "Animator": "Animations/..." (a controller on the object),
//             "Fields": { the kind's configured fields, by their component field names },
//             "Children": [ OBJECT, ... ] }
// The kinds, their "Fields" and what each builds are the rows of RoomObjectKinds.cpp; objects named in
// fields are "Name" paths from the file's roots ("Tv/Screen"), clips and sprites resource paths.
// A room scene holds one Room object, a level scene one Level object.
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Scene.h"

engine::SceneManager::Resolver RoomSceneResolver();

// The entry point a scene file must hold once.
enum class RoomSceneRole { Room, Level, Either };

// Problems of content/Rooms/<sceneName>.json, each "Rooms/<sceneName>.json: field: problem".
std::vector<std::string> CheckRoomScene(const engine::Resources& resources, const std::string& sceneName,
                                        RoomSceneRole role);
