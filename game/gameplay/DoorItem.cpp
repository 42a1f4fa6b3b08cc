#include "gameplay/DoorItem.h"

void DoorItem::Start() {}
void DoorItem::Deactive() {}
