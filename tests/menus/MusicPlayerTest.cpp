// The two music themes' cross-fade and the scene flow that asks for it, in a headless world.
#include <gtest/gtest.h>

#include "core/Scenes.h"
#include "menus/ShellWorld.h"

namespace {

// The frame in the constructor lets the core object's components start before a test asks for
// music. Scenes is used through static calls, so it is reset in the destructor to keep one test's
// scene from reaching the next; that body runs before the world itself is torn down.
class MusicPlayerTest : public ::testing::Test, public ShellWorld {
protected:
    MusicPlayerTest() { Frames(1); }
    ~MusicPlayerTest() override { Scenes::Reset(); }

    engine::AudioSource& Menu() { return *music->MenuTheme; }
    engine::AudioSource& GamePlay() { return *music->GamePlayTheme; }
};

TEST_F(MusicPlayerTest, BothThemesLoopAndStartSilent) {
    ASSERT_NE(Menu().Clip, nullptr);
    ASSERT_NE(GamePlay().Clip, nullptr);
    EXPECT_TRUE(Menu().Loop);
    EXPECT_TRUE(GamePlay().Loop);
    EXPECT_FALSE(Menu().IsPlaying());
    EXPECT_FALSE(GamePlay().IsPlaying());
}

// The fade is linear and takes half a second: after 0.25 s the volume is halfway to 0.5, so about
// 0.25, and after 0.5 s it is exactly PlayingVolume and mLerp is cleared. The tolerance at the
// halfway point allows for whole frames.
TEST_F(MusicPlayerTest, TheMenuThemeFadesInToHalfVolumeInHalfASecond) {
    music->PlayMenu();
    EXPECT_TRUE(Menu().IsPlaying());
    Seconds(0.25f);
    EXPECT_NEAR(Menu().Volume, 0.25f, 0.01f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Menu().Volume, MusicPlayer::PlayingVolume);
    EXPECT_FALSE(music->mLerp);
    EXPECT_FALSE(GamePlay().IsPlaying());
}

// A repeated request must neither start a new fade nor rewind the clip, so the playing time has to
// go on growing past the value noted before it.
TEST_F(MusicPlayerTest, ThemeAlreadyPlayingIsNotRestarted) {
    music->PlayMenu();
    Seconds(1);
    const float playedFor = Menu().Time();
    music->PlayMenu();
    EXPECT_FALSE(music->mLerp);
    Frames(1);
    EXPECT_GT(Menu().Time(), playedFor);
}

// From 0.5 the menu theme is at about 0.25 after half the fade and still plays. It stops only when
// its volume reaches 0, at the same time as the other theme arrives at full volume.
TEST_F(MusicPlayerTest, TheOtherThemeFadesOutFromItsVolumeAndThenStops) {
    music->PlayMenu();
    Seconds(1);
    music->PlayGamePlay();
    Seconds(0.25f);
    EXPECT_NEAR(Menu().Volume, 0.25f, 0.01f);
    EXPECT_TRUE(Menu().IsPlaying());
    Seconds(0.25f);
    EXPECT_EQ(Menu().Volume, 0);
    EXPECT_FALSE(Menu().IsPlaying());
    EXPECT_FLOAT_EQ(GamePlay().Volume, MusicPlayer::PlayingVolume);
}

// When the fade is turned back after 0.25 s, both themes are partly audible. The new fade takes
// those two volumes as its starting points, so nothing jumps, and it again lasts the full half
// second. The returning theme is rewound although it had not yet stopped.
TEST_F(MusicPlayerTest, TurningBackHalfwayFadesBothFromWhereTheyAreAndRestartsTheTheme) {
    music->PlayGamePlay();
    Seconds(1);
    music->PlayMenu();
    Seconds(0.25f);
    const float menuVolume = Menu().Volume, gameVolume = GamePlay().Volume;
    ASSERT_GT(gameVolume, 0);
    music->PlayGamePlay();
    EXPECT_FLOAT_EQ(music->mStartLerp, menuVolume);
    EXPECT_FLOAT_EQ(music->gStartLerp, gameVolume);
    EXPECT_EQ(GamePlay().Time(), 0);  // from its beginning again
    Seconds(0.5f);
    EXPECT_FALSE(Menu().IsPlaying());
    EXPECT_FLOAT_EQ(GamePlay().Volume, MusicPlayer::PlayingVolume);
}

struct SceneCase {
    SceneEnum Scene;
    bool MenuTheme;
};

class SceneMusic : public MusicPlayerTest, public ::testing::WithParamInterface<SceneCase> {};

// Half a second covers a whole fade. Both themes are checked against the one flag, so exactly one
// of them may be playing.
TEST_P(SceneMusic, TheLoadedSceneChoosesTheTheme) {
    Scenes::SceneLoaded(GetParam().Scene);
    Seconds(0.5f);
    EXPECT_EQ(Menu().IsPlaying(), GetParam().MenuTheme);
    EXPECT_EQ(GamePlay().IsPlaying(), !GetParam().MenuTheme);
}

// Video shares the gameplay theme. Another scene is covered only once it has a row here.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneMusic,
                         ::testing::Values(SceneCase{SceneEnum::Menu, true}, SceneCase{SceneEnum::GamePlay, false},
                                           SceneCase{SceneEnum::Video, false}));

TEST_F(MusicPlayerTest, TheClickSoundPlaysFromTheStart) {
    ASSERT_NE(music->ClickSound->Clip, nullptr);
    music->PlayClickSound();
    EXPECT_TRUE(music->ClickSound->IsPlaying());
}

} // namespace
