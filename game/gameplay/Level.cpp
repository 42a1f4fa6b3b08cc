#include "gameplay/Level.h"

void Level::Start() {}
