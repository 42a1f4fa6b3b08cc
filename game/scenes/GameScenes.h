#pragma once
// The top-level scenes the game registers with the engine:
//   Core       the core object: boot, the main manager, the story table, the black page, please-wait
//   Menu       the title screen; a tap plays the current level
//   Video      the film before a room's first level (game/scenes/VideoSceneBuilder.h)
//   GamePlay   the played level (game/scenes/GamePlayScene.h), with its room and level scenes read
//              from content/Rooms (game/scenes/RoomScene.h)
// The prices and rewards come from content/Settings/Economy.json and the story table from
// content/Story/StoryMode.json; a file that does not load stops the boot with its message.
namespace engine {
class World;
}

void RegisterGameScenes(engine::World& world);
