#include "gameplay/DoorSystem.h"

void DoorSystem::Start() {}
void DoorSystem::OnDestroy() {}
void DoorSystem::ChangeDoorState(bool) {}
void DoorSystem::ShowLockReaction() {}
