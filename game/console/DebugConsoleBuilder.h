#pragma once
#include "engine/Object.h"

class DebugConsole;

// The console on a canvas of its own over every other, under core (closed).
DebugConsole& BuildDebugConsole(engine::GameObject& core);
