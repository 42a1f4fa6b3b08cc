/*
 * Plays the door's clips through one player, stopping it first; with no opening clips it just
 * stays silent.
 */
#include "gameplay/DoorSounds.h"

#include "engine/Audio.h"
#include "engine/World.h"

void DoorSounds::PlayOpening() {
    if (!Player) return;
    Player->Stop();
    if (Opening.empty()) return;
    Player->Clip = Opening[GetWorld().Random().Range(0, static_cast<int>(Opening.size()))];
    Player->Play();
}

void DoorSounds::PlayLock() {
    if (!Player) return;
    Player->Stop();
    Player->Clip = Lock;
    Player->Play();
}
