#pragma once
// The free-coin button of the level: coloured while a rewarded video is to be had, white while none
// is. It looks again every 5 seconds while shown, from the moment it is shown, and after each press.
#include <memory>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

class UI_InGameFreeCoin : public engine::Component {
public:
    static constexpr float RefreshSeconds = 5;

    engine::Ref<engine::Image> ButtonImage;
    std::shared_ptr<engine::Sprite> ColorSprite;
    std::shared_ptr<engine::Sprite> WhiteSprite;

    void Refresh();
    void OnClick();

protected:
    void OnEnable() override;

private:
    engine::Routine RefreshCycle();
};
