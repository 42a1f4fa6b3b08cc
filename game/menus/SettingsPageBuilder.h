#pragma once
// Builds the settings page under a canvas, with its credits page:
//   <canvas>/Settings/Card/Music, Sfx, Version, Credits, Privacy, Close, Debug
//   <canvas>/Settings/CreditsPage/Card/Ok
namespace engine {
class GameObject;
}
class UI_SettingsPage;

UI_SettingsPage& BuildSettingsPage(engine::GameObject& canvas);
