#pragma once
// Builds the level's overlay under a gameplay canvas, over the room and under the pages, and hands its
// pieces to the gameplay manager and the overlay (GameUIManager) it adds to the canvas:
//   <canvas>/Book (Text)             the book a book item opens
//   <canvas>/ItemClose               closes a zoomed item or the book
//   <canvas>/LevelName, KeyboardButton
//   <canvas>/DoorAlert (Text)        the locked-door notice, which hides itself
namespace engine {
class GameObject;
}
class GamePlayManager;
class GameUIManager;

GameUIManager& BuildGameOverlay(engine::GameObject& canvas, GamePlayManager& manager);
