#pragma once
// The door's sounds, one set in the gameplay scene: a random opening clip on a win, the lock clip on a
// tap of the locked door. Both stop whatever the player was playing first.
#include <vector>

#include "engine/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}

class DoorSounds : public engine::Component {
public:
    std::vector<const engine::AudioClip*> Opening;  // clips owned by the audio module
    const engine::AudioClip* Lock = nullptr;
    engine::Ref<engine::AudioSource> Player;

    void PlayOpening();
    void PlayLock();
};
