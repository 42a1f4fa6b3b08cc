#pragma once
// A short message near the bottom of the screen, over every page, that goes by itself: the desktop's
// stand-in for the phone's system toast. On the core object's canvas.
#include <string>

#include "engine/Object.h"

namespace engine {
class Text;
}

class UI_Toast : public engine::Component {
public:
    static constexpr float ShowSeconds = 2.5f;  // seconds of game time
    static constexpr int LineLength = 34;       // letters a line

    static UI_Toast* Instance() { return _instance.Get(); }

    engine::Ref<engine::GameObject> Plate;
    engine::Ref<engine::Text> Label;

    // text in reading order; a second toast replaces the first and starts its time again.
    void Show(const std::string& text);

protected:
    void Awake() override { _instance = this; }
    void Update() override;

private:
    float _left = 0;
    static inline engine::Ref<UI_Toast> _instance;
};
