// The locked door's reaction, its opening, the door items and the door sounds.
#include "RoomWorld.h"

#include "gameplay/DoorItem.h"
#include "gameplay/DoorSystem.h"

using namespace engine;
using namespace RoomTesting;

namespace {

// The door gets its touch pad, both sprites and the shake animator, and the room's shared sound
// player gets its clips. All of it is set before a test runs the first frame, in which the door
// starts and shows its closed sprite.
class DoorTest : public RoomWorld {
protected:
    DoorTest() {
        GameObject& object = AddTouchable("Door", {0, 0, 0});
        door = &object.AddComponent<DoorSystem>();
        door->MyTouchPad = &PadOf(object);
        door->DoorSpriteRenderer = object.GetComponent<SpriteRenderer>();
        door->DoorOpenSprite = open;
        door->DoorCloseSprite = closed;
        shake = &object.AddComponent<Animator>();
        shake->SetController(AnimatorSystem::Of(world).LoadController("Animations/DoorShake"));
        door->DoorAnimator = shake;
        doorSounds->Lock = Tone(0.5f);
        doorSounds->Opening = {Tone(0.5f), Tone(0.5f)};
    }

    // The lock reaction shows the alert; the test hides it again to see the next one.
    int Reactions() {
        // Reading also resets: the alert is hidden again, so a second call without a new reaction
        // returns 0. Call it once for each tap.
        int shown = doorAlert->ActiveSelf() ? 1 : 0;
        doorAlert->SetActive(false);
        return shown;
    }

    std::shared_ptr<Sprite> open = SquareSprite("Open", "#ddd");
    std::shared_ptr<Sprite> closed = SquareSprite("Closed", "#531");
    DoorSystem* door = nullptr;
    Animator* shake = nullptr;
};

// The taps at about 0.3 s and 0.6 s fall inside the lock time and are dropped without starting it
// again. The last wait covers just the remainder, so the final tap reacts only if the time has run
// from the first one.
TEST_F(DoorTest, LockedDoorReactsAtMostOncePerLockTime) {
    Frames(1);
    EXPECT_EQ(door->DoorSpriteRenderer->Sprite, closed);
    EXPECT_TRUE(door->CanTouch);
    EXPECT_EQ(Reactions(), 0);

    Click({0, 0, 0});
    EXPECT_EQ(Reactions(), 1);
    EXPECT_EQ(doorSounds->Player->Clip, doorSounds->Lock);
    EXPECT_TRUE(doorSounds->Player->IsPlaying());
    EXPECT_TRUE(shake->IsInState("Shake"));
    for (int tap = 0; tap < 2; ++tap) {
        Seconds(0.3f);
        Click({0, 0, 0});
        EXPECT_EQ(Reactions(), 0);
    }
    Seconds(DoorSystem::LockReactionSeconds - 0.6f);
    Click({0, 0, 0});
    EXPECT_EQ(Reactions(), 1);
}

TEST_F(DoorTest, OpenedDoorShowsItsOpenSpriteRunsTheCustomOpeningAndIgnoresTaps) {
    auto& swing = door->Owner().CreateChild("Leaf").AddComponent<Animator>();
    swing.SetController(AnimatorSystem::Of(world).LoadController("Animations/DoorCustomOpen"));
    // The flag and the leaf's animator have to be in place before the door is opened, since the
    // opening is played on that animator as well as shown by the sprite.
    door->IsCustomAnimator = true;
    door->CostumAniamtor = &swing;
    Frames(1);

    door->ChangeDoorState(true);
    doorSounds->PlayOpening();
    EXPECT_EQ(door->DoorSpriteRenderer->Sprite, open);
    EXPECT_FALSE(door->CanTouch);
    const AudioClip* opening = doorSounds->Player->Clip;
    // Either of the two opening clips may be chosen, so the check accepts both.
    EXPECT_TRUE(opening == doorSounds->Opening[0] || opening == doorSounds->Opening[1]);
    EXPECT_TRUE(doorSounds->Player->IsPlaying());
    // The animator needs frames to move into its new state; the sprite and CanTouch have changed
    // at once.
    Frames(2);
    EXPECT_TRUE(swing.IsInState("Opening"));

    Click({0, 0, 0});
    EXPECT_EQ(Reactions(), 0);
    // The player still holding another clip shows that the tap on the open door did not reach the
    // lock sound either.
    EXPECT_NE(doorSounds->Player->Clip, doorSounds->Lock);
}

TEST_F(DoorTest, DoorItemsJoinTheManagerWhenTheyStartAndVanishOnDeactive) {
    GameObject& rug = world.CreateObject("Rug");
    auto& item = rug.AddComponent<DoorItem>();
    // Creating the item is not enough to register it: the list fills when the item starts, in the
    // next frame.
    EXPECT_TRUE(gameplay->DoorItems.empty());
    Frames(1);
    // The assertion protects the access to the first element below.
    ASSERT_EQ(gameplay->DoorItems.size(), 1u);
    EXPECT_EQ(gameplay->DoorItems[0].Get(), &item);
    item.Deactive();
    EXPECT_FALSE(rug.ActiveSelf());
}

TEST_F(DoorTest, DoorSoundsWithoutClipsOnlyStopThePlayer) {
    // The player is set going first, so that there is something to stop. With no clip to choose
    // from, PlayOpening must neither pick one nor leave the old sound running.
    doorSounds->Player->Clip = Tone(1);
    doorSounds->Player->Play();
    doorSounds->Opening.clear();
    doorSounds->PlayOpening();
    EXPECT_FALSE(doorSounds->Player->IsPlaying());
}

} // namespace
