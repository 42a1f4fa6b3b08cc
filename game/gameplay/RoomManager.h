#pragma once
// The entry point of a room scene: reports the room to the gameplay manager when it starts.
#include "engine/Graphics.h"
#include "engine/Object.h"

class DoorSystem;

class RoomManager : public engine::Component {
public:
    // The room's background; its bounds fit the camera.
    engine::Ref<engine::SpriteRenderer> BaseRoomSpriteRenderer;
    engine::Ref<DoorSystem> DoorManager;

protected:
    void Start() override;
};
