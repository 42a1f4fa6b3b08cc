#pragma once
// Builds the main menu under a canvas, for the menu scene's controller, with the settings page it opens:
//   <canvas>/MainMenu                 a tap anywhere on it starts the game
//   <canvas>/MainMenu/Levels, Settings, EydLevels, Eydi (its badge NewEydi), Instagram, Telegram
//                                     (each with its coin badge Coin)
//   <canvas>/Settings/...             as BuildSettingsPage makes it
namespace engine {
class GameObject;
}
class MenuScene;
class UI_MainMenu;

UI_MainMenu& BuildMainMenu(engine::GameObject& canvas, MenuScene& scene);
