#pragma once
// The video scene: its controller and the film player, full screen on black, with the skip screen
// over it and the skip button in its lower-left corner, where a Persian reader moves on.
#include "engine/Scene.h"

void BuildVideoScene(engine::Scene& scene);
