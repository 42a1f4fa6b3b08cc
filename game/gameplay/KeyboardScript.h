#pragma once
// The game side of the script line `answer WORD`: presses the open answer keyboard's key for each
// letter of the word in order, through the real button routing, running the frames each press needs.
// Spaces are skipped (the keyboard inserts them). Returns "" or why not, naming a letter with no key.
#include <string>

#include "engine/World.h"

std::string PressAnswer(engine::World& world, const std::string& utf8Word);
