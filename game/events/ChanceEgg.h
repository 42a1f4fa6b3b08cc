#pragma once
// One closed, decorated egg of the gift window. It knows nothing of gifts' rules: it reports a tap with
// its slot, shows the gift it is given, breaks open on the animator's trigger "break", and is closed
// and whole again after Activate.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "events/Eidi.h"

namespace Zembrot {

class ChanceEgg : public engine::Component {
public:
    // The animator's states: closed at rest, then breaking, then broken.
    static constexpr const char* ClosedState = "Closed";
    static constexpr const char* BreakTrigger = "break";

    using chanceEggClick = engine::Event<std::int32_t>;

    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::Text> insideText;
    engine::Ref<engine::Image> insideImage;
    engine::Ref<engine::Image> top1;  // the upper shell's two pieces, both drawn with the top design
    engine::Ref<engine::Image> top2;
    engine::Ref<engine::Image> bottom;
    engine::Ref<engine::Image> topEgg;  // the shell's parts, tinted with the decoration's colour
    engine::Ref<engine::Image> bottomEgg;
    engine::Ref<engine::Image> fullEgg;
    std::int32_t index = 0;

    chanceEggClick OnClick;

    void Button_Clicked();
    // text is the gift's name in reading order; a null image hides the picture.
    void SetReward(const std::string& text, const std::shared_ptr<engine::Sprite>& image);
    void Break();
    void Activate();
    void Deactivate();
    void SetActive(bool active);
    void Decorate(engine::Color color, const std::shared_ptr<engine::Sprite>& top,
                  const std::shared_ptr<engine::Sprite>& bottomDesign);
    void Decorate(const Eidi::Decoration& decoration);
};

} // namespace Zembrot
