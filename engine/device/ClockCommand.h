#pragma once
#include "engine/Commands.h"
#include "engine/Device.h"

namespace engine {

// The `clock` command (engine/Commands.h), on the world's table from its start.
void AddClockCommand(CommandTable& commands, Device& device);

} // namespace engine
