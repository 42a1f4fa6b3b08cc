#pragma once
// Room and level scenes as content: content/Rooms/<SceneName>.json, one file a scene, loaded by name
// through the scene manager's resolver (Scenes::LoadRoom and LoadLevel ask for them).
//
//   RoomSceneResolver()   the resolver to install: builds the scene from its file; false when the file
//                         is missing, so the scene manager reports the scene as unknown
//   CheckRoomScene        the same reading for `otagh-author check`, every problem with file and field
//
// The format (every key but "Objects" optional):
//   { "Objects": [ OBJECT, ... ] }
//   OBJECT: { "Name", "Kind", "Position": [x, y(, z)], "Scale": [x, y] or s, "Rotation",
//             "Sprite": "Sprites/Rooms/...", "Color": [r, g, b(, a)], "SortingOrder", "Active",
//             "Collider": { "Center": [x, y], "Size": [w, h] } or true (the sprite's size),
//             "TouchPad": { "Group": "General", "InGameManualDisable": bool },
//             "Fields": { the kind's configured fields, by their component field names },
//             "Children": [ OBJECT, ... ] }
//   Kind: "Sprite" (plain), "Room" (the RoomManager; its sprite is the base the camera fits),
//         "Zoomable", "Falling", "SoundButton", "SpriteButton", "Door", "DoorItem", "Television",
//         "Keyboard" (the in-room keyboard object), "Level" (the entry point of a level scene).
// References to other objects of the same file are their "Name" paths from the file's roots
// ("Tv/Screen"); clips are resource paths ("Audio/Items/Bell").
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Scene.h"

engine::SceneManager::Resolver RoomSceneResolver();

// Problems of one room file (relative to the content root), each "file: field: problem".
std::vector<std::string> CheckRoomScene(const std::filesystem::path& contentRoot, const std::string& relative);
