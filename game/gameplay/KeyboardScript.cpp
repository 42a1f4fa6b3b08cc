#include "gameplay/KeyboardScript.h"

std::string PressAnswer(engine::World&, const std::string&) { return "the answer keyboard is not built yet"; }
