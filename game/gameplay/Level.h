#pragma once
// The entry point of a level scene (a level's own clue objects over its room): starts the level when
// it starts.
#include "engine/Object.h"

class Level : public engine::Component {
protected:
    void Start() override;
};
