#include "gameplay/RoomManager.h"

void RoomManager::Start() {}
