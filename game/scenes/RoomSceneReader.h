#pragma once
// Reading a room or level scene file into object definitions, every problem named with its file and
// field. What is wrong is left out, so the rest can still be built. `otagh-author check` and the
// scene resolver read through here; RoomBuilder builds what it returns.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "input/UiGroups.h"
#include "scenes/RoomScene.h"

struct ObjectKind;

// An object as read from the file; fields that failed to read are left out.
struct ObjectDef {
    std::string Name;
    std::string Where;       // its place in the file, for messages: "Objects[2].Children[0]"
    std::string ObjectPath;  // "Tv/Screen"
    const ObjectKind* Kind = nullptr;
    engine::Vec3 Position;
    engine::Vec3 Scale{1, 1, 1};
    float Rotation = 0;
    std::string Sprite;
    std::optional<engine::Color> Color;
    int SortingOrder = 0;
    bool Active = true;
    bool HasCollider = false;
    engine::Vec3 ColliderCenter, ColliderSize;  // zero size: the sprite's
    bool HasTouchPad = false;
    UiGroups Group = UiGroups::General;
    bool InGameManualDisable = false;
    std::string Animator;
    nlohmann::json Fields = nlohmann::json::object();
    std::vector<ObjectDef> Children;
};

struct RoomSceneFile {
    std::optional<std::vector<ObjectDef>> Roots;  // none when the file is missing or not JSON
    std::vector<std::string> Problems;            // each "Rooms/<sceneName>.json: field: problem"
};

RoomSceneFile ReadRoomScene(const engine::Resources& resources, const std::string& sceneName, RoomSceneRole role);
