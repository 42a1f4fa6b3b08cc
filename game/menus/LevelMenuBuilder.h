#pragma once
// Builds the level menu under a canvas, hidden until the menu scene opens it:
//   <canvas>/LevelMenu/Back, BackPage, NextPage
//   <canvas>/LevelMenu/Avatar/QuestionMark (and the room character, made per page)
//   <canvas>/LevelMenu/Buttons/Button1 to Button24 (made when the menu wakes: Number, Lock, Tick), from the
//                                     upper right
namespace engine {
class GameObject;
}
class UI_LevelMenu;

UI_LevelMenu& BuildLevelMenu(engine::GameObject& canvas);
