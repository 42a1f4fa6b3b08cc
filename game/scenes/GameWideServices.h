#pragma once
// What the core scene puts on the core object for the whole run: the music player, the settings, the
// coin wallet with its board and coin page, the ad manager with its day's count and adapters (the
// house film over the coin page), and the message box (on the core canvas, under the black page).
#include "economy/AdSettings.h"

namespace engine {
class GameObject;
class World;
}

// Vazirmatn for Persian, numbers and signs, its Persian digits drawn for the Latin ones that are stored
// and computed; Latin text keeps DejaVu Sans. Part of BuildGameWideServices.
void UseGameFonts(engine::World& world);

// Without ad settings there is no adapter, so no ad is ever available.
void BuildGameWideServices(engine::GameObject& core, engine::GameObject& canvas, const AdSettings& ads = {});
