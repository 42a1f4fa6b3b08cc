// The television: switching on and off, clips in order with their puppets and interference, mouths
// with the loudness of what plays, and the paths of ForceTurnOff.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Animator.h"
#include "story/TvSystem.h"
#include "support/TestWorld.h"

using namespace engine;
using Character = TvSystem::Character;

namespace {

// 0.125 is exact in binary, so it lies on a true half between 0.12 and 0.13; rounding to the even
// digit gives 0.12, where rounding halves up would give 0.13.
TEST(TvSpectrumTest, ConvertRoundsToTwoDecimalsWithHalvesToEven) {
    const std::vector<std::pair<float, float>> cases = {{0.051f, 0.05f}, {0.056f, 0.06f}, {0.125f, 0.12f}, {0.5f, 0.5f}, {0, 0}};
    for (const auto& [c, rounded] : cases) EXPECT_FLOAT_EQ(TvSystem::Convert(c), rounded) << c;
}

// Despite its name, Average yields a maximum whose search starts at zero, so a list of negatives
// and an empty list both read as silence.
TEST(TvSpectrumTest, AverageIsTheLargestElementAndZeroWhenNothingIsAboveZero) {
    EXPECT_FLOAT_EQ(TvSystem::Average(std::vector<float>{0.2f, 0.7f, 0.1f}), 0.7f);
    EXPECT_FLOAT_EQ(TvSystem::Average(std::vector<float>{-1, 0, -3}), 0);
    EXPECT_FLOAT_EQ(TvSystem::Average(std::vector<float>{}), 0);
}

// Builds a television by hand in a test world: audio source, zoom animator, a screen with its
// three interference objects, and two puppets. The tests then step frames or seconds and read the
// state of these objects.
class TvSystemTest : public ::testing::Test, public TestWorld {
protected:
    TvSystemTest() {
        GameObject& set = world.CreateObject("Tv");
        // Stays open until the constructor returns, so every reference below is wired inside the
        // scope.
        World::ConstructionScope scope(world);
        tv = &set.AddComponent<TvSystem>();
        tv->MyAudioSource = &set.AddComponent<AudioSource>();
        zoom = &set.AddComponent<Animator>();
        zoom->SetController(AnimatorSystem::Of(world).LoadController("Animations/TvZoom"));
        tv->MyAnimator = zoom;
        GameObject& screen = set.CreateChild("Screen");
        tv->ScreenParentObj = &screen;
        tv->OnBarfakObj = &screen.CreateChild("OnBarfak");
        tv->OffBarfakObj = &screen.CreateChild("OffBarfak");
        tv->TalkBarfakObj = &screen.CreateChild("Barfak");
        // The order matters: Doll and MouthOpen use the Character value as an index into Dolls, so
        // Tornik must be added before GrandTornik, and Dolls and DollsAniamtor must stay parallel.
        for (const char* name : {"Tornik", "GrandTornik"}) {
            GameObject& doll = screen.CreateChild(name);
            doll.CreateChild("Mouth");
            auto& animator = doll.AddComponent<Animator>();
            animator.SetController(AnimatorSystem::Of(world).LoadController("Animations/TvDoll"));
            tv->Dolls.emplace_back(&doll);
            tv->DollsAniamtor.emplace_back(&animator);
        }
    }

    // A sine in the middle of spectrum band 10, so the band reads half the amplitude.
    const AudioClip* Clip(float seconds, float amplitude) { return Tone(seconds, amplitude, 10 * 44100.0 / 512); }

    bool Shown(const Ref<GameObject>& object) const { return object->ActiveSelf(); }
    bool Doll(Character c) const { return tv->Dolls[static_cast<int>(c)]->ActiveSelf(); }
    // Reads the Mouth child, not the loudness. It trails the sound by a little, so tests step some
    // frames before asking.
    bool MouthOpen(Character c) const { return tv->Dolls[static_cast<int>(c)]->Find("Mouth")->ActiveSelf(); }

    TvSystem* tv = nullptr;
    Animator* zoom = nullptr;
    int ended = 0;
    // Captures this and adds to the fixture's single counter. A test with two talks needs a second
    // counter to tell whose callback ran.
    std::function<void()> countEnd = [this] { ++ended; };
};

TEST_F(TvSystemTest, TalkSwitchesOnPlaysEveryClipWithItsPuppetAndInterferenceThenSwitchesOff) {
    Frames(1);
    EXPECT_FALSE(Shown(tv->ScreenParentObj));
    const AudioClip* first = Clip(0.5f, 0.5f);
    const AudioClip* second = Clip(0.5f, 0.5f);
    // The second list names a puppet per clip, true asks for the zoom, and {1} puts interference
    // on the clip at index 1 only. The timeline is the switch-on, two clips of 0.5 s, the
    // switch-off, then the callback.
    tv->PlayVoice(Character::Tornik, {Character::Tornik, Character::GrandTornik}, true, countEnd, {1}, {first, second});

    EXPECT_TRUE(Shown(tv->ScreenParentObj));
    EXPECT_TRUE(Shown(tv->OnBarfakObj));
    EXPECT_TRUE(Doll(Character::Tornik));
    // The screen and first puppet show at once, but the talk counts as started only when the
    // switch-on time has passed.
    EXPECT_FALSE(tv->IsTalking);
    EXPECT_TRUE(zoom->GetBool("ZoomIn"));

    Seconds(TvSystem::SwitchSeconds);
    EXPECT_FALSE(Shown(tv->OnBarfakObj));
    EXPECT_TRUE(tv->IsTalking);
    EXPECT_EQ(tv->MyAudioSource->Clip, first);
    EXPECT_FALSE(Shown(tv->TalkBarfakObj));
    Frames(3);
    EXPECT_TRUE(MouthOpen(Character::Tornik));

    Seconds(0.5f);
    EXPECT_EQ(tv->MyAudioSource->Clip, second);
    EXPECT_TRUE(Doll(Character::GrandTornik));
    EXPECT_FALSE(Doll(Character::Tornik));
    EXPECT_TRUE(Shown(tv->TalkBarfakObj));

    // The talk ends with the last clip, while the screen stays up with its closing interference.
    // The callback waits for the switch-off to finish.
    Seconds(0.5f);
    EXPECT_FALSE(tv->IsTalking);
    EXPECT_TRUE(Shown(tv->OffBarfakObj));
    EXPECT_TRUE(Shown(tv->ScreenParentObj));
    Frames(1);
    EXPECT_FALSE(MouthOpen(Character::GrandTornik)) << "the mouth closes with the silence";
    EXPECT_EQ(ended, 0);

    Seconds(TvSystem::SwitchSeconds);
    EXPECT_FALSE(Shown(tv->ScreenParentObj));
    EXPECT_FALSE(Shown(tv->OffBarfakObj));
    EXPECT_FALSE(zoom->GetBool("ZoomIn"));
    EXPECT_EQ(ended, 1);
    // Extra time after the end shows that the callback does not repeat.
    Seconds(2);
    EXPECT_EQ(ended, 1);
}

TEST_F(TvSystemTest, MouthOpensWhenTheLoudestBandRoundsAboveFiveHundredths) {
    Frames(1);
    // Loudest bands of 0.051 and 0.056: rounded to 0.05 (closed) and 0.06 (open).
    tv->PlayVoice(Character::GrandTornik, {}, false, {}, {}, {Clip(0.5f, 0.102f), Clip(0.5f, 0.112f)});
    // A quarter second into the first clip; the later half-second step lands at the same place in
    // the second, well away from the change of clips.
    Seconds(TvSystem::SwitchSeconds + 0.25f);
    EXPECT_TRUE(tv->IsTalking);
    // The tolerance is half the gap between 0.051 and 0.05, so this also shows that loudness keeps
    // the value before rounding.
    EXPECT_NEAR(tv->loudness, 0.051f, 0.0005f);
    EXPECT_FALSE(MouthOpen(Character::GrandTornik));
    Seconds(0.5f);
    EXPECT_NEAR(tv->loudness, 0.056f, 0.0005f);
    EXPECT_TRUE(MouthOpen(Character::GrandTornik));
    EXPECT_TRUE(Doll(Character::GrandTornik)) << "no per-clip puppets: the default stays";
}

TEST_F(TvSystemTest, MouthOpensOnTheVoicesSyllablesAndClosesInItsPauses) {
    Frames(1);
    // A fifth of a second each: loud, silent, loud, quiet (its band reads 0.02), loud.
    const std::vector<float> syllables = {0.6f, 0, 0.6f, 0.04f, 0.6f};
    tv->PlayVoice(Character::Tornik, {}, false, {}, {}, {Syllables(syllables, 0.2f, 10 * 44100.0 / 512)});
    Seconds(TvSystem::SwitchSeconds);
    ASSERT_TRUE(tv->IsTalking);
    // The cap of 60 frames keeps a clip that stops advancing from hanging the test.
    for (std::size_t k = 0; k < syllables.size(); ++k) {
        // The middle of the syllable, clear of the animator's frame behind the sound.
        for (int f = 0; f < 60 && tv->MyAudioSource->Time() < 0.2f * static_cast<float>(k) + 0.1f; ++f) Frames(1);
        // The band reads half the amplitude, so 0.1 here matches the mouth's limit of 0.05: 0.6
        // reads 0.3 and opens it, 0.04 reads 0.02 and does not.
        EXPECT_EQ(MouthOpen(Character::Tornik), syllables[k] > 0.1f) << "syllable " << k;
    }
}

TEST_F(TvSystemTest, GuestTauntShowsNoPuppetAndInterferenceThroughout) {
    Frames(1);
    tv->PlayVoice(Character::None, {}, false, {}, {0}, {Clip(1, 0.5f)});
    Seconds(TvSystem::SwitchSeconds);
    // Samples at 0, 0.2, 0.4 and 0.6 s, all within the one-second clip.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Shown(tv->TalkBarfakObj));
        EXPECT_FALSE(Doll(Character::Tornik));
        EXPECT_FALSE(Doll(Character::GrandTornik));
        Seconds(0.2f);
    }
}

// With no clips the talk still starts, lasts a single frame and goes through the whole switch-off,
// so a caller waiting on the callback is not left hanging.
TEST_F(TvSystemTest, EmptyTalkSwitchesOnAndOffAndCallsBackOnce) {
    Frames(1);
    tv->PlayVoice(Character::Tornik, {}, false, countEnd, {}, {});
    Seconds(TvSystem::SwitchSeconds);
    EXPECT_TRUE(tv->IsTalking);
    Frames(1);
    EXPECT_FALSE(tv->IsTalking);
    // The switch-off began in the frame just stepped. Stopping one frame of 1/60 s short of its
    // length pins the callback to the exact frame.
    Seconds(TvSystem::SwitchSeconds - 1.0f / 60);
    EXPECT_EQ(ended, 0);
    Frames(1);
    EXPECT_EQ(ended, 1);
}

// A refused call leaves the clip and puppet alone, and its callback is never run, not even after
// the first talk ends.
TEST_F(TvSystemTest, PlayVoiceWhileTalkingIsDropped) {
    Frames(1);
    const AudioClip* playing = Clip(1, 0.5f);
    tv->PlayVoice(Character::Tornik, {}, false, {}, {}, {playing});
    Seconds(TvSystem::SwitchSeconds + 0.1f);
    int droppedEnded = 0;
    tv->PlayVoice(Character::GrandTornik, {}, false, [&] { ++droppedEnded; }, {}, {Clip(1, 0.5f)});
    EXPECT_EQ(tv->MyAudioSource->Clip, playing);
    EXPECT_TRUE(Doll(Character::Tornik));
    Seconds(3);
    EXPECT_EQ(droppedEnded, 0);
}

// Turning off before the talk starts cancels the pending start, and the callback with it. Code
// that waits for the callback gets none on this path.
TEST_F(TvSystemTest, ForceTurnOffDuringTheSwitchOnMeansTheTalkNeverStarts) {
    Frames(1);
    tv->PlayVoice(Character::Tornik, {}, false, countEnd, {}, {Clip(0.5f, 0.5f)});
    Seconds(0.2f);
    tv->ForceTurnOff();
    EXPECT_FALSE(Shown(tv->ScreenParentObj));
    Seconds(3);
    EXPECT_FALSE(tv->IsTalking);
    EXPECT_FALSE(tv->MyAudioSource->IsPlaying());
    EXPECT_EQ(ended, 0);
}

TEST_F(TvSystemTest, ForceTurnOffWhileTalkingGoesOnToTheNextClipThenSwitchesOffAndCallsBack) {
    Frames(1);
    const AudioClip* second = Clip(0.5f, 0.5f);
    tv->PlayVoice(Character::Tornik, {}, true, countEnd, {}, {Clip(2, 0.5f), second});
    Seconds(TvSystem::SwitchSeconds + 0.2f);
    // Cuts the two-second clip after 0.2 s. The talk takes the stopped source as the end of that
    // clip and moves on, so the second clip plays with the screen hidden and the callback still
    // comes.
    tv->ForceTurnOff();
    EXPECT_TRUE(tv->IsTalking) << "silencing does not end the talk";
    EXPECT_FALSE(Shown(tv->ScreenParentObj));
    EXPECT_TRUE(zoom->GetBool("ZoomIn"));
    Frames(1);
    EXPECT_EQ(tv->MyAudioSource->Clip, second);
    EXPECT_TRUE(tv->MyAudioSource->IsPlaying());
    Seconds(0.5f);
    EXPECT_FALSE(tv->IsTalking);
    Seconds(TvSystem::SwitchSeconds);
    EXPECT_EQ(ended, 1);
}

TEST_F(TvSystemTest, NewTalkDuringTheSwitchOffDropsTheEarlierCallback) {
    Frames(1);
    tv->PlayVoice(Character::Tornik, {}, false, countEnd, {}, {Clip(0.3f, 0.5f)});
    // Lands 0.1 s into the switch-off, when IsTalking is already false, so the next PlayVoice is
    // accepted rather than dropped.
    Seconds(TvSystem::SwitchSeconds + 0.3f + 0.1f);
    ASSERT_FALSE(tv->IsTalking);
    ASSERT_TRUE(Shown(tv->OffBarfakObj));
    int secondEnded = 0;
    tv->PlayVoice(Character::GrandTornik, {}, false, [&] { ++secondEnded; }, {}, {Clip(0.3f, 0.5f)});
    EXPECT_FALSE(Shown(tv->OffBarfakObj));
    EXPECT_TRUE(Shown(tv->ScreenParentObj));
    // Long enough for the first switch-off to have run out. Its callback stays at zero because the
    // new talk replaced it, and only the second talk reports its end.
    Seconds(3);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(secondEnded, 1);
}

} // namespace
