// Zoomable, book, preview and falling items, clicked through the real input and the gameplay manager.
#include "RoomWorld.h"

#include "gameplay/ZoomableItem.h"

using namespace engine;
using namespace RoomTesting;

namespace {

// The vase is made by a member initialiser, which runs once the room's constructor has finished,
// so the camera and the managers are there. It rests at (3, 2, 0) with a scale of 0.5, away from
// the origin so that a zoom shows in both position and size.
class ZoomableItemTest : public RoomWorld {
protected:
    ZoomableItem& AddItem(const std::string& name, Vec3 position) {
        GameObject& object = AddTouchable(name, position);
        object.LocalScale = {0.5f, 0.5f, 1};
        // AddTouchable's own scope has already closed. This one keeps the new item from waking
        // before its pad and transform are set.
        World::ConstructionScope scope(world);
        auto& item = object.AddComponent<ZoomableItem>();
        item.TouchPad = &PadOf(object);
        item.MyTransform = &object;
        return item;
    }

    ZoomableItem& vase = AddItem("Vase", {3, 2, 0});
};

TEST_F(ZoomableItemTest, ClickZoomsToTheOriginAndTheCloseButtonShrinksItBack) {
    Frames(1);
    Click({3, 2, 0});
    EXPECT_EQ(vase.CurrentState, ZoomableItem::State::Big);
    EXPECT_EQ(gameplay->zoomItem.Get(), &vase);
    EXPECT_FALSE(gameplay->CanTouchInGame());
    EXPECT_TRUE(closeButton->ActiveSelf());

    // The movement ends exactly on its target: from (3, 2, 0) to the origin, and from a scale of
    // (0.5, 0.5, 1) to 2 on all axes.
    Seconds(ZoomableItem::LerpSeconds);
    EXPECT_EQ(vase.Owner().Position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(vase.Owner().LocalScale, (Vec3{2, 2, 2}));

    // Touching is off while zoomed: neither the item itself nor another item reacts.
    ZoomableItem& clock = AddItem("Clock", {-3, -2, 0});
    Frames(1);
    // The first click lands on the zoomed vase at the origin, the second on the clock in its own
    // place.
    Click({0, 0, 0});
    Click({-3, -2, 0});
    EXPECT_EQ(clock.CurrentState, ZoomableItem::State::Small);
    EXPECT_EQ(gameplay->zoomItem.Get(), &vase);

    gameplay->OnClickCloseLevelItem();
    EXPECT_FALSE(closeButton->ActiveSelf());
    // This stops two frames short of the end and the three frames below go past it. A movement of
    // half a second, for example, would be checked after 28 frames and again after 31.
    Frames(static_cast<int>(ZoomableItem::LerpSeconds * 60) - 2);
    EXPECT_FALSE(gameplay->CanTouchInGame()) << "touching comes back only when the item has arrived";
    Frames(3);
    EXPECT_EQ(vase.CurrentState, ZoomableItem::State::Small);
    EXPECT_EQ(vase.Owner().Position(), (Vec3{3, 2, 0}));
    EXPECT_EQ(vase.Owner().LocalScale, (Vec3{0.5f, 0.5f, 1}));
    EXPECT_TRUE(gameplay->CanTouchInGame());
}

// The overlay waits for the zoom to arrive, but closing hides it in the same call. The isLerp flag
// shows that the shrink has begun by then.
TEST_F(ZoomableItemTest, BookOpensItsOverlayAfterTheZoomAndClosingHidesItBeforeTheShrink) {
    vase.IsBook = true;
    vase.BookText = "سلام";
    Frames(1);
    Click({3, 2, 0});
    EXPECT_FALSE(book->ActiveSelf());
    Seconds(ZoomableItem::LerpSeconds);
    EXPECT_TRUE(book->ActiveSelf());

    gameplay->OnClickCloseLevelItem();
    EXPECT_FALSE(book->ActiveSelf());
    EXPECT_TRUE(vase.isLerp);
}

TEST_F(ZoomableItemTest, PreviewReplacesTheSpriteOnlyWhileFullyZoomed) {
    GameObject& preview = vase.Owner().CreateChild("Preview");
    vase.PreviewObject = &preview;
    Frames(1);
    // The child is created active; the item hides it when it starts.
    EXPECT_FALSE(preview.ActiveSelf());
    auto* sprite = vase.Owner().GetComponent<SpriteRenderer>();

    Click({3, 2, 0});
    Frames(3);
    EXPECT_FALSE(preview.ActiveSelf()) << "not during the movement";
    Seconds(ZoomableItem::LerpSeconds);
    EXPECT_TRUE(preview.ActiveSelf());
    EXPECT_FALSE(sprite->Enabled());

    // No frame passes between this call and the checks, so the sprite has to be back before the
    // item begins to move.
    vase.GoSmall({});
    EXPECT_FALSE(preview.ActiveSelf()) << "hidden before the shrink starts";
    EXPECT_TRUE(sprite->Enabled());
}

// Each movement replaces the one before it, along with its callback, so a caller of GoBig is not
// told when the zoom is cut short. The shrink starts from the point reached after six frames,
// which can be compared exactly because no frame runs between reading it and GoSmall.
TEST_F(ZoomableItemTest, ANewMovementStartsWhereTheItemIsAndDropsTheEarlierCallback) {
    Frames(1);
    int bigEnded = 0, smallEnded = 0;
    vase.GoBig([&] { ++bigEnded; });
    Frames(6);
    const Vec3 midway = vase.Owner().Position();
    EXPECT_NE(midway, (Vec3{3, 2, 0}));
    vase.GoSmall([&] { ++smallEnded; });
    EXPECT_EQ(vase.lerpStartPos, midway);
    Seconds(1);
    EXPECT_EQ(bigEnded, 0);
    EXPECT_EQ(smallEnded, 1);
    EXPECT_EQ(vase.Owner().Position(), (Vec3{3, 2, 0}));
    // Asking for the state it is in does nothing, not even the callback.
    vase.GoSmall([&] { ++smallEnded; });
    Seconds(1);
    EXPECT_EQ(smallEnded, 1);
}

TEST_F(ZoomableItemTest, FallingItemPlaysItsFallOnEveryTouchAndNeverZooms) {
    auto& animator = vase.Owner().AddComponent<Animator>();
    animator.SetController(ZoomableItem::FallController());
    // The animator rests until a touch enables it. Left on, it could move the item before anything
    // was clicked.
    animator.SetEnabled(false);
    vase.MyAnimator = &animator;
    vase.isFalling = true;
    Frames(1);

    Click({3, 2, 0});
    EXPECT_TRUE(animator.Enabled());
    Frames(10);
    EXPECT_LT(vase.Owner().Position().Y, 2.0f) << "falling";
    Seconds(1);
    EXPECT_FALSE(animator.Enabled()) << "the fall's end event puts the animator to rest";
    // The fall leaves no lasting change: the item is back in its place, ready for the next touch.
    EXPECT_EQ(vase.Owner().Position(), (Vec3{3, 2, 0}));
    EXPECT_EQ(vase.CurrentState, ZoomableItem::State::Small);
    EXPECT_FALSE(closeButton->ActiveSelf());

    // Even a big falling item only falls.
    vase.CurrentState = ZoomableItem::State::Big;
    // The state was forced to Big by hand, without a zoom. The click must still take the falling
    // path and leave the manager with no zoomed item.
    Click({3, 2, 0});
    EXPECT_TRUE(animator.Enabled());
    EXPECT_EQ(gameplay->zoomItem.Get(), nullptr);
}

} // namespace
