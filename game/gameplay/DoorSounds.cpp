#include "gameplay/DoorSounds.h"

void DoorSounds::PlayOpening() {}
void DoorSounds::PlayLock() {}
