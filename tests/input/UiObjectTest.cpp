// What reaches a touchable object, frame by frame, from real device input through the input manager.
#include "InputWorld.h"

using namespace engine;
using namespace InputTesting;

namespace {

// The touch path: the device reports touch support before the manager wakes.
class TouchTest : public InputWorld {
protected:
    // The door, its component and the log are initialised before this body, so Record can take
    // references to them.
    TouchTest() : InputWorld(/*touchDevice=*/true) { Record(ui, log); }

    GameObject& door = AddTouchable("Door", {0, 0, 0});
    UiObject& ui = *door.GetComponent<UiObject>();
    Vec2 onDoor = ScreenOf({0.5f, 0.5f, 0});
    Vec2 offDoor = ScreenOf({6, 6, 0});
    Log log;  // what the door saw
};

TEST_F(TouchTest, PressAndReleaseGiveDownThenUpAndNoCancel) {
    Tap(7, onDoor);
    // Press and release are pushed together yet arrive in frames 1 and 2. Frames 3 to 5 are there
    // to show that no late Cancel follows an Up.
    Frames(5);
    EXPECT_EQ(log, (Log{"1 Down 0", "2 Up 0"}));
}

TEST_F(TouchTest, HeldPressGivesAHoldEveryFrameAndNoCancel) {
    input.PushTouch(7, TouchPhase::Began, onDoor);
    // Frame 1 takes the press and frames 2 to 4 the holds. The release, pushed after them, is
    // frame 5.
    Frames(4);
    input.PushTouch(7, TouchPhase::Ended, onDoor);
    Frames(3);
    EXPECT_EQ(log, (Log{"1 Down 0", "2 Hold 0", "3 Hold 0", "4 Hold 0", "5 Up 0"}));
}

TEST_F(TouchTest, SlideOffGivesOneCancelAFrameAfterTheLastHoldWithItsPosition) {
    Log typed;
    RecordTyped(ui, typed);
    std::vector<Vec3> cancelAt;
    ui.OnCancelEvent.Add([&](Vec3 pos, int) { cancelAt.push_back(pos); });

    input.PushTouch(7, TouchPhase::Began, onDoor);
    Frame();
    // This point is still on the door, so frames 2 and 3 are holds here. The next move leaves the
    // door, and the Cancel of frame 4 must carry this point and not the one at (6, 6).
    input.PushTouch(7, TouchPhase::Moved, ScreenOf({-0.5f, 0.25f, 0}));
    Frames(2);
    input.PushTouch(7, TouchPhase::Moved, offDoor);
    Frames(5);

    const Log expected{"1 Down 0", "2 Hold 0", "3 Hold 0", "4 Cancel 0"};
    EXPECT_EQ(log, expected);
    // The log from RecordTyped has to agree line for line with the one from Record, so neither
    // route may lose or repeat an event.
    EXPECT_EQ(typed, expected);
    ASSERT_EQ(cancelAt.size(), 1u);
    EXPECT_NEAR(cancelAt[0].X, -0.5f, 0.01f) << "the cancel carries the last position seen";
    EXPECT_NEAR(cancelAt[0].Y, 0.25f, 0.01f);
}

TEST_F(TouchTest, SystemCancelledTouchIsReportedAsUpNotAsCancel) {
    input.PushTouch(7, TouchPhase::Began, onDoor);
    Frames(2);
    // A cancel by the system while the finger is over the door goes the way of a release: frame 3
    // gets Up, and the two frames after it stay empty.
    input.PushTouch(7, TouchPhase::Canceled, onDoor);
    Frames(3);
    EXPECT_EQ(log, (Log{"1 Down 0", "2 Hold 0", "3 Up 0"}));
}

TEST_F(TouchTest, OverlappingObjectsBothReceiveTheSameEventInTheSameFrame) {
    // It is centred on the very point that is tapped, at another depth, so one pointer position
    // falls on both objects. Neither may hide the other.
    UiObject& front = *AddTouchable("Frame", {0.5f, 0.5f, -1}).GetComponent<UiObject>();
    Log frontLog;
    Record(front, frontLog);
    Tap(7, onDoor);
    Frames(2);
    EXPECT_EQ(log, (Log{"1 Down 0", "2 Up 0"}));
    EXPECT_EQ(frontLog, log);
}

TEST_F(TouchTest, ObjectOfAnInactiveGroupReceivesNothingUntilItsGroupIsActivated) {
    // The group is given at creation and is not among the active ones, so the collider is off from
    // the start and the first tap reaches the door alone.
    GameObject& page = AddTouchable("PageButton", {0.5f, 0.5f, -1}, {2, 2}, UiGroups::None);
    auto& pageCollider = *page.GetComponent<BoxCollider>();
    Log pageLog;
    Record(*page.GetComponent<UiObject>(), pageLog);
    EXPECT_FALSE(pageCollider.Enabled());

    Tap(7, onDoor);
    Frames(2);
    EXPECT_TRUE(pageLog.empty());

    // The page opens: only its group is active, the door behind it is passed through.
    InputManager::SetActiveUIGroups({UiGroups::None});
    EXPECT_TRUE(pageCollider.Enabled()) << "enabled without re-enabling the object";
    Tap(8, onDoor);
    Frames(2);
    EXPECT_EQ(pageLog, (Log{"3 Down 0", "4 Up 0"}));
    EXPECT_EQ(log, (Log{"1 Down 0", "2 Up 0"}));
}

TEST_F(TouchTest, GroupSwitchedOffUnderAHeldTouchCancelsItNextFrame) {
    input.PushTouch(7, TouchPhase::Began, onDoor);
    Frames(2);
    // The finger neither moves nor lifts here. The door just stops being hit, and that alone ends
    // the touch, as a Cancel and not an Up.
    InputManager::SetActiveUIGroups({UiGroups::None});
    Frames(3);
    EXPECT_EQ(log, (Log{"1 Down 0", "2 Hold 0", "3 Cancel 0"}));
}

TEST_F(TouchTest, GroupListedTwiceStillDeliversEachHitOnce) {
    // If the list were walked without regard to the repeat, each frame would log its event twice.
    InputManager::SetActiveUIGroups({UiGroups::General, UiGroups::General});
    input.PushTouch(7, TouchPhase::Began, onDoor);
    Frames(3);
    input.PushTouch(7, TouchPhase::Moved, offDoor);
    Frames(3);
    EXPECT_EQ(log, (Log{"1 Down 0", "2 Hold 0", "3 Hold 0", "4 Cancel 0"}));
}

TEST_F(TouchTest, ObjectDisabledUnderAHeldTouchCountsRightWhenEnabledAgain) {
    input.PushTouch(7, TouchPhase::Began, onDoor);
    Frame();
    // The first touch therefore gets neither Up nor Cancel: its release passes in frames 2 and 3
    // while the component is off. The second touch starts afresh in frame 4, and its Cancel must
    // come one frame after the last hold, in 7.
    ui.SetEnabled(false);  // its pending check stops with it
    input.PushTouch(7, TouchPhase::Ended, onDoor);
    Frames(2);
    ui.SetEnabled(true);

    input.PushTouch(8, TouchPhase::Began, onDoor);
    Frames(3);
    input.PushTouch(8, TouchPhase::Moved, offDoor);
    Frames(3);
    EXPECT_EQ(log, (Log{"1 Down 0", "4 Down 0", "5 Hold 0", "6 Hold 0", "7 Cancel 0"}));
}

TEST_F(TouchTest, TouchIndexIsThePositionInTheFramesTouchList) {
    // This finger stays down away from the door and keeps place 0 in the list, so finger 9 is
    // reported with index 1, its place and not its id.
    input.PushTouch(3, TouchPhase::Began, offDoor);
    Frame();
    Tap(9, onDoor);
    Frames(2);
    EXPECT_EQ(log, (Log{"2 Down 1", "3 Up 1"}));
}

TEST_F(TouchTest, NothingIsTestedBeforeTheCamerasAreSet) {
    // With no camera in the list there is nothing to test the pointer through, so the tap goes by
    // without an event.
    InputManager::InputCamerasArr.clear();
    Tap(7, onDoor);
    Frames(2);
    EXPECT_TRUE(log.empty());
}

// A touchscreen laptop: its mouse reaches the room as well as its fingers do.
TEST_F(TouchTest, TheMouseWorksBesideTheTouchesOnADesktopWithATouchscreen) {
    // Frames 1 and 2 belong to the mouse and 3 and 4 to the finger. Both report index 0, so a
    // listener cannot tell them apart by it.
    Click(onDoor);
    Frames(2);
    EXPECT_EQ(log, (Log{"1 Down 0", "2 Up 0"}));
    log.clear();
    Tap(7, onDoor);
    Frames(2);
    EXPECT_EQ(log, (Log{"3 Down 0", "4 Up 0"}));
}

// The mouse path: a device without touch support.
class MouseTest : public InputWorld {
protected:
    GameObject& door = AddTouchable("Door", {0, 0, 0});
    Vec2 onDoor = ScreenOf({0, 0, 0});
};

TEST_F(MouseTest, PressGivesDownHeldAndUpFramesAndIdleFramesNothing) {
    // Straight from the manager: an idle frame that cast a ray would show here as a None event.
    Log log;
    // The frame number is read when the event is raised, so the log shows the frame in which the
    // manager reported, before any UiObject has a part in it.
    InputManager::OnMouseOrTouchEvent.Add([&](const BoxCollider* collider, const MouseOrTouchEvent& event) {
        log.push_back(std::to_string(FrameNumber()) + " " + Name(event.type) + " " + collider->Owner().Name());
    });
    // Frame 1 holds only this move over the door and must log nothing, which is why the press
    // shows as frame 2. Frames 6 and 7, after the release, must be empty too.
    input.PushMouseMove(onDoor);
    Frame();
    input.PushMouseButton(0, true, onDoor);
    Frames(3);
    input.PushMouseButton(0, false, onDoor);
    Frames(3);
    EXPECT_EQ(log, (Log{"2 Down Door", "3 Hold Door", "4 Hold Door", "5 Up Door"}));
}

TEST_F(MouseTest, DraggingOffGivesOneCancelAFrameAfterTheLastHold) {
    Log log;
    Record(*door.GetComponent<UiObject>(), log);
    input.PushMouseButton(0, true, onDoor);
    Frames(2);
    input.PushMouseMove(ScreenOf({6, 6, 0}));
    Frames(3);
    // The button comes up away from the door after the Cancel of frame 3, so it must add no Up.
    input.PushMouseButton(0, false, ScreenOf({6, 6, 0}));
    Frames(2);
    EXPECT_EQ(log, (Log{"1 Down 0", "2 Hold 0", "3 Cancel 0"}));
}

TEST_F(MouseTest, TouchesAreIgnoredWithoutTouchSupport) {
    Log log;
    Record(*door.GetComponent<UiObject>(), log);
    Tap(7, onDoor);
    Frames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(MouseTest, EveryInputCameraTestsThePointer) {
    // A second camera elsewhere in the room sees the second object under the same pointer.
    GameObject& lamp = AddTouchable("Lamp", {20, 0, 0});
    AddCamera({20, 0, -10});
    Log doorLog, lampLog;
    Record(*door.GetComponent<UiObject>(), doorLog);
    Record(*lamp.GetComponent<UiObject>(), lampLog);
    Click(onDoor);
    Frames(2);
    EXPECT_EQ(doorLog, (Log{"1 Down 0", "2 Up 0"}));
    // Equal logs mean the same frames and the same index 0 through both cameras: a hit in one
    // camera does not stop the test in the next.
    EXPECT_EQ(lampLog, doorLog);
}

} // namespace
