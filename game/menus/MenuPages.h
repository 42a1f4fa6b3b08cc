#pragma once
// Builders of the app-shell pages, in code. Each returns the page's component.
//   BuildGameWideServices   on the core object: music player, settings, message box, coin wallet with its
//                           board and coin page (on the core canvas, under the black page)
//   BuildPausePage          <canvas>/PauseButton and <canvas>/Pause (Resume, Menu, Levels, Settings),
//                           with the settings page it opens
//   BuildSettingsPage       <canvas>/Settings (Music, Sfx, Version, Credits, Privacy, Close)
//   BuildMessageBox         <canvas>/MessageBox/Panel (Text, Ok)
namespace engine {
class GameObject;
}
class MessageBox;
class PauseSystem;
class UI_SettingsPage;

void BuildGameWideServices(engine::GameObject& core, engine::GameObject& canvas);
PauseSystem& BuildPausePage(engine::GameObject& canvas);
UI_SettingsPage& BuildSettingsPage(engine::GameObject& canvas);
MessageBox& BuildMessageBox(engine::GameObject& canvas);
