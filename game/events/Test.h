#pragma once
// The gift window's development harness, in development builds only: a strip on the main menu that
// opens the window, forgets every gift collected (and nothing else), and moves the window's "today" a
// day on; it shows whether a gift is available, the last gift received and the days moved.
#ifdef OTAGH_DEVELOPMENT
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

namespace Zembrot {

class Eidi;

class Test : public engine::Component {
public:
    engine::Ref<Eidi> window;
    engine::Ref<engine::GameObject> badge;  // shown at start while a gift is available
    engine::Ref<engine::Text> collectText;  // the gift received last
    engine::Ref<engine::Text> dayText;      // the days "today" is moved on
    std::string dayFormat = "+{0} days";

    void OpenWindow();
    void ResetProgress();
    void SimulateNextDay();

protected:
    void Start() override;
};

} // namespace Zembrot
#endif
