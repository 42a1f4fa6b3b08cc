#pragma once
// Deactivates one object on request; animations call DeactievMe from their end event.
#include "engine/Object.h"

class DeactiveMe : public engine::Component {
public:
    engine::Ref<engine::GameObject> Target;

    void DeactievMe();

protected:
    void Awake() override;
};
