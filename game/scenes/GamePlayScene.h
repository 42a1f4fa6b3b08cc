#pragma once
// The gameplay scene: its controller, camera, input manager, answer keyboard, hint page, win page,
// pause page, book overlay and sounds, built in code and wired to each other. The room and the level's
// own scene come from content (game/scenes/RoomScene.h).
#include "engine/Scene.h"

void BuildGamePlayScene(engine::Scene& scene);
