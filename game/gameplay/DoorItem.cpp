/*
 * Registers with the gameplay manager on Start and keeps the owning object for Deactive to hide.
 */
#include "gameplay/DoorItem.h"

#include "gameplay/GamePlayManager.h"

void DoorItem::Start() {
    _myObject = &Owner();
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->DoorItems.emplace_back(this);
}

void DoorItem::Deactive() {
    if (_myObject) _myObject->SetActive(false);
}
