// A scripted tap on a room object, as a headless play gives it, reaches the object's touch pad.
#include <sstream>

#include "InputWorld.h"
#include "engine/Script.h"

using namespace engine;
using namespace InputTesting;

namespace {

class ScriptedTapTest : public InputWorld {};

TEST_F(ScriptedTapTest, TapReachesTheRoomObjectsPadAsStartThenCancel) {
    // The camera shows 192 canvas pixels a unit: the door spans x 348..732, y 768..1152; the lamp
    // stands above it.
    TouchPad& door = AddPad("Door", {0, 0, 0});
    TouchPad& lamp = AddPad("Lamp", {0, 3.5f, 0});
    Log doorLog, lampLog;
    Record(door, doorLog);
    Record(lamp, lampLog);

    std::ostringstream out;
    ScriptRunner runner(world, out);
    ASSERT_TRUE(runner.Run("frames 1\n"
                           "tap 600 1000\n"
                           "frames 3\n",
                           "tap-door"))
        << runner.Error();

    EXPECT_EQ(doorLog, (Log{"2 Start 0", "3 Cancel 0"}));
    EXPECT_TRUE(lampLog.empty());
}

} // namespace
