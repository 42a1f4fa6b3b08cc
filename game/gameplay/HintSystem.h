#pragma once
// The hint button and the hint page of the gameplay scene. The first hint is always open; the second,
// when the level has one, stays locked until bought with coins, and then stays open for that level.
// While the page is open, touching the room is off; closing it gives back what was there before.
#include "engine/Object.h"
#include "engine/Ui.h"

class HintBox;

class HintSystem : public engine::Component {
public:
    engine::Ref<engine::GameObject> HintButtonObj;
    engine::Ref<engine::Text> Hint2ButtonText;  // the second hint's price
    engine::Ref<engine::GameObject> HintPageObj;
    engine::Ref<HintBox> Hint1;
    engine::Ref<HintBox> Hint2;
    bool hint2IsPurchased = false;

    // Called by the gameplay manager when the scene starts, before the room loads.
    void Init();
    void OnHintButtonClick();
    void OnClickHint2Buy();
    void OnCloseClick();
    // index 1 marks the first hint, any other the second.
    void PurchaseHint(int index);
    void VisibilyHint(bool p);
};
