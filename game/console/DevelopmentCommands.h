#pragma once
// The commands that change saved data: development builds only (core/Development.h).
#ifdef OTAGH_DEVELOPMENT
namespace engine {
class World;
}

void AddDevelopmentCommands(engine::World& world);
#endif
