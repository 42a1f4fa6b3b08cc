#pragma once
// Builds the win page under a gameplay canvas (the overlay hides it when it starts):
// <canvas>/WinPage, with the buttons WinPage/Card/Next and WinPage/Card/Levels.
namespace engine {
class GameObject;
}
class UI_WinPage;

UI_WinPage& BuildWinPage(engine::GameObject& canvas);
