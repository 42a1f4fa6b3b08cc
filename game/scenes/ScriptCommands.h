#pragma once
// Game-side script lines.
//
//   answer WORD   presses the open answer keyboard's keys for the word's letters, one after another,
//                 through the real button routing (spaces are skipped: the keyboard adds them)
#include <string>

namespace engine {
class ScriptRunner;
class World;
}

// Returns an error message, empty on success.
std::string PressAnswer(engine::ScriptRunner& runner, engine::World& world, const std::string& word);
