#pragma once
// The title screen: a tap anywhere plays the player's next unfinished level. When every level is
// done the tap does nothing for now (the level menu will open there).
#include "engine/Object.h"

namespace engine {
class Button;
}

class TitleScreen : public engine::Component {
public:
    engine::Ref<engine::Button> TapArea;  // covers the screen

    void OnTap();

protected:
    void Awake() override;
};
