#pragma once
// Builds the level menu under a canvas, hidden until the menu scene opens it:
//   <canvas>/LevelMenu/Back, BackPage, NextPage
//   <canvas>/LevelMenu/Avatar/QuestionMark (and the room character, made per page)
//   <canvas>/LevelMenu/Buttons/Level (24 of them, made when the menu wakes: Number, Lock, Tick)
namespace engine {
class GameObject;
}
class UI_LevelMenu;

UI_LevelMenu& BuildLevelMenu(engine::GameObject& canvas);
