#pragma once
// The holiday levels, one a calendar day.
// An empty shell until the holiday levels are built: EndLevel does nothing.
#include "engine/Object.h"

class EydLevels : public engine::Component {
public:
    static EydLevels* Instance() { return _instance.Get(); }

    // Records that the current holiday level has been won.
    void EndLevel() {}

protected:
    void Awake() override { _instance = this; }

private:
    static inline engine::Ref<EydLevels> _instance;
};
