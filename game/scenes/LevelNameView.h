#pragma once
// Shows which level is played: "N ﻪﻠﺣﺮﻣ " (level N, one-based) and the level's name.
#include "engine/Object.h"

namespace engine {
class Text;
}

class LevelNameView : public engine::Component {
public:
    engine::Ref<engine::Text> LevelNumber;
    engine::Ref<engine::Text> LevelName;

protected:
    void Start() override;
};
