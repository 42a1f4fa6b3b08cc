#pragma once
// What the core scene puts on the core object for the whole run: the music player, the settings, the
// coin wallet with its board and coin page, and the message box (on the core canvas, under the black
// page).
namespace engine {
class GameObject;
}

void BuildGameWideServices(engine::GameObject& core, engine::GameObject& canvas);
