// Sound and sprite buttons act on the press of their touch pad.
#include "RoomWorld.h"

#include "gameplay/ButtonItem.h"

using namespace engine;
using namespace RoomTesting;

namespace {

// One object carries everything a button can use: a sound of one second, the two state sprites and
// a child that is flashed for half a second. Type is left at its default, which gives the sound
// button; the flash test changes it. The sprites are made by member initialisers, which run after
// the room exists and before the constructor body hands them over.
class ButtonItemTest : public RoomWorld {
protected:
    ButtonItemTest() {
        GameObject& object = AddTouchable("Radio", {0, 0, 0});
        button = &object.AddComponent<ButtonItem>();
        button->TouchPad = &PadOf(object);
        button->MyTransform = &object;
        button->ButtonSprite = object.GetComponent<SpriteRenderer>();
        button->GreenSprite = green;
        button->RedSprite = red;
        source = &object.AddComponent<AudioSource>();
        source->Clip = Tone(1);
        button->AudioiSource = source;
        flash = &object.CreateChild("Flash");
        button->ActiveSpriteObj = flash;
        button->ActiveSpriteTime = 0.5f;
    }

    std::shared_ptr<Sprite> green = SquareSprite("Green", "#2a2");
    std::shared_ptr<Sprite> red = SquareSprite("Red", "#c22");
    ButtonItem* button = nullptr;
    AudioSource* source = nullptr;
    GameObject* flash = nullptr;
    const std::shared_ptr<Sprite>& Shown() const { return button->ButtonSprite->Sprite; }
};

TEST_F(ButtonItemTest, SoundButtonPlaysItsClipAndTurnsGreenAtItsEnd) {
    Frames(1);
    EXPECT_EQ(Shown(), green);
    // The click runs two frames, so the sound is already under way when it is checked. The full
    // second that follows therefore reaches past the end of the clip.
    Click({0, 0, 0});
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Shown(), red);
    Seconds(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Shown(), green);
    EXPECT_FALSE(button->waitForCorotine);
}

TEST_F(ButtonItemTest, SecondPressStopsTheSoundAndAThirdStartsItFromTheStart) {
    Frames(1);
    Click({0, 0, 0});
    Frames(10);
    Click({0, 0, 0});
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Shown(), green);
    EXPECT_FALSE(button->waitForCorotine);

    Click({0, 0, 0});
    EXPECT_TRUE(source->IsPlaying());
    // The first sound had run for more than ten frames, about 0.17 s at 60 frames a second, so a
    // time under 0.05 s shows a rewind and not a resume.
    EXPECT_LT(source->Time(), 0.05f);
    EXPECT_EQ(Shown(), red);
    // The stopped wait does not turn the new sound green early.
    Seconds(0.8f);
    // About 1.07 s have passed since the first press, so its wait would have ended by now, while
    // the new sound is only some 0.83 s into its one second.
    EXPECT_EQ(Shown(), red);
}

TEST_F(ButtonItemTest, SpriteButtonFlashesItsObjectAndAPressDuringTheFlashDoesNotExtendIt) {
    // The type is set before the first frame because the button hides its flash object when it
    // starts.
    button->Type = ButtonItem::ButtonType::ActiveSprite;
    Frames(1);
    EXPECT_FALSE(flash->ActiveSelf());
    Click({0, 0, 0});
    EXPECT_TRUE(flash->ActiveSelf());
    Seconds(0.3f);
    Click({0, 0, 0});
    // The waits add up to the 0.5 s of the flash, and the frames of the clicks carry it past the
    // end. Had the second press started the time again, the object would stay visible until about
    // 0.8 s.
    Seconds(0.2f);
    EXPECT_FALSE(flash->ActiveSelf());
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace
