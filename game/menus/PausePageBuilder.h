#pragma once
// Builds the pause button and the pause page under a gameplay canvas, with the settings page it opens:
//   <canvas>/Pause/PauseButton       pauses
//   <canvas>/Pause/Panel/Card/Resume, Levels, Menu, Settings
//   <canvas>/Settings                the settings page (menus/SettingsPageBuilder.h)
namespace engine {
class GameObject;
}
class PauseSystem;

PauseSystem& BuildPausePage(engine::GameObject& canvas);
