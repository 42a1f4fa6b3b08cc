#pragma once
// The game's lines on the world's command table (engine/Commands.h), which scripts and the debug
// console share:
//   level N     play level N, counted from 1, as the tester's level jump does (c, the number, v)
//   coins N     development builds only: the wallet holds N coins
namespace engine {
class World;
}

void AddGameCommands(engine::World& world);
