// The sound switches on the mixer, the settings page and its hidden debug entrance, built as the game
// builds them, in a headless world.
#include <gtest/gtest.h>

#include <string>

#include "console/DebugConsole.h"
#include "console/DebugConsoleBuilder.h"
#include "menus/ShellWorld.h"
#include "menus/UI_SettingsPage.h"

namespace {

// The labels are already shaped and in display order, as the buttons hold them, so they are
// compared directly and not shaped again.
constexpr const char* OnLabel = "ﻦﺷﻭﺭ";
constexpr const char* OffLabel = "ﺵﻮﻣﺎﺧ";
constexpr engine::Color Green{0, 1, 0, 1};
constexpr engine::Color Red{1, 0, 0, 1};

// The settings service and the mixer come from the shell world; only the page is added here, in a
// construction scope so that it wakes fully wired. After the first frame the page is hidden, and a
// test calls Open before it presses the page's buttons.
class SettingsTest : public ::testing::Test, public ShellWorld {
protected:
    SettingsTest() {
        {
            engine::World::ConstructionScope scope(world);
            page = &BuildSettingsPage(AddCanvas());
        }
        Frames(1);
    }

    float Decibels(const char* parameter) {
        // The start value of 1 is neither of the levels the tests expect, 0 and -80, so a
        // parameter that was not read cannot pass by chance.
        float value = 1;
        EXPECT_TRUE(audio.Mixer().GetFloat(parameter, value));
        return value;
    }
    void Open() {
        page->Active();
        Frames(1);
    }

    UI_SettingsPage* page = nullptr;
};

TEST_F(SettingsTest, AFirstRunHasBothSwitchesOn) {
    EXPECT_FALSE(settings->MusicIsMute());
    EXPECT_FALSE(settings->SfxIsMute());
    // These names must match the mixer's parameters letter by letter. A level of 0 dB leaves the
    // sound unchanged.
    for (const char* parameter : {"musicVol", "sfxVol", "dialougeVol"}) EXPECT_EQ(Decibels(parameter), 0) << parameter;
    EXPECT_FALSE(page->Owner().ActiveSelf());
    Open();
    EXPECT_EQ(page->MusicButtonText->GetText(), OnLabel);
    EXPECT_EQ(page->SfxButtonText->GetText(), OnLabel);
    EXPECT_EQ(page->MusicButtonIamge->Color, Green);
    EXPECT_EQ(page->SfxButtonIamge->Color, Green);
}

// One switch drives two mixer parameters, effects and voices, and both have to move together. At
// -80 dB the amplitude is 10^(-80/20), a ten-thousandth of the original, which is as good as
// silent.
TEST_F(SettingsTest, MutingSoundEffectsSilencesTheVoicesTooAndUnmutingBringsBothBack) {
    Open();
    Press("Canvas/Settings/Card/Sfx");
    EXPECT_TRUE(settings->SfxIsMute());
    // The fallback is the opposite of the expected value, here 0 for an expected 1 and below 1 for
    // an expected 0, so a key that was never written fails the check.
    EXPECT_EQ(world.Prefs().GetInt("-SfxIsMute", 0), 1);
    EXPECT_EQ(Decibels("sfxVol"), -80);
    EXPECT_EQ(Decibels("dialougeVol"), -80);
    EXPECT_EQ(Decibels("musicVol"), 0);
    EXPECT_EQ(page->SfxButtonText->GetText(), OffLabel);
    EXPECT_EQ(page->SfxButtonIamge->Color, Red);

    Press("Canvas/Settings/Card/Sfx");
    EXPECT_EQ(world.Prefs().GetInt("-SfxIsMute", 1), 0);
    EXPECT_EQ(Decibels("sfxVol"), 0);
    EXPECT_EQ(Decibels("dialougeVol"), 0);
    EXPECT_EQ(page->SfxButtonText->GetText(), OnLabel);
}

TEST_F(SettingsTest, MutingMusicSilencesOnlyTheMusic) {
    Open();
    Press("Canvas/Settings/Card/Music");
    EXPECT_EQ(world.Prefs().GetInt("-MusicIsMute", 0), 1);
    EXPECT_EQ(Decibels("musicVol"), -80);
    EXPECT_EQ(Decibels("sfxVol"), 0);
    EXPECT_EQ(page->MusicButtonText->GetText(), OffLabel);
}

// The shell world's own settings have already started with both switches on. The values are
// therefore put in the store by hand and a second component is started over them; it must bring
// the mixer to -80 dB without any button being pressed.
TEST_F(SettingsTest, SavedSwitchesAreAppliedWhenTheSettingsStart) {
    world.Prefs().SetInt("-MusicIsMute", 1);
    world.Prefs().SetInt("-SfxIsMute", 1);
    // As in a later run: a settings component starting on a store that has them.
    world.CreateObject("Settings").AddComponent<SettingsManager>();
    Frames(1);
    EXPECT_EQ(Decibels("musicVol"), -80);
    EXPECT_EQ(Decibels("dialougeVol"), -80);
}

TEST_F(SettingsTest, TheVersionLineNamesTheApplicationsVersion) {
    // The label is in display order, so the version number comes first in the string and the
    // Persian word, which is read first, stands at the right.
    EXPECT_EQ(page->VersionText->GetText(), engine::Device::ApplicationVersion() + " ﻪﺨﺴﻧ");
}

TEST_F(SettingsTest, TheDebugPanelOpensOnlyAfterEnoughTapsOnTheVersionLine) {
    Open();
    EXPECT_FALSE(page->DebugPage->ActiveSelf());
    // Counting from 1 gives one tap fewer than DebugTapCount. With a count of 5, four taps must
    // change nothing and the fifth, pressed below, turns debug mode on.
    for (int i = 1; i < UI_SettingsPage::DebugTapCount; ++i) Press("Canvas/Settings/Card/Version");
    EXPECT_FALSE(main->IsDebugMode);
    EXPECT_FALSE(page->DebugPage->ActiveSelf());
    Press("Canvas/Settings/Card/Version");
    EXPECT_TRUE(main->IsDebugMode);
    EXPECT_TRUE(page->DebugPage->ActiveSelf());
    // Kept while the game runs: closing and opening again still shows it.
    Press("Canvas/Settings/Card/Close");
    Open();
    EXPECT_TRUE(page->DebugPage->ActiveSelf());
}

TEST_F(SettingsTest, OnceInDebugModeAFurtherTapOnTheVersionLineOpensTheConsole) {
    // The console is not among the services the shell world builds, so it is added to the core
    // object here, before the frame in Open lets it start.
    BuildDebugConsole(*core);
    Open();
    // Counting from 0 gives the full number of taps, so the last one only switches debug mode on.
    // It takes one more to reach the console.
    for (int i = 0; i < UI_SettingsPage::DebugTapCount; ++i) Press("Canvas/Settings/Card/Version");
    ASSERT_TRUE(main->IsDebugMode);
    EXPECT_FALSE(DebugConsole::IsOpen()) << "the tap that turns debug mode on opens nothing more";
    Press("Canvas/Settings/Card/Version");
    EXPECT_TRUE(DebugConsole::IsOpen());
    Press("Core/ConsoleCanvas/Console/Close");
    EXPECT_FALSE(DebugConsole::IsOpen());
}

// The credits lie over the settings page and do not replace it, so closing them must leave the
// page itself active.
TEST_F(SettingsTest, CreditsOpenAndCloseOverThePage) {
    Open();
    EXPECT_FALSE(page->CredtisPage->ActiveSelf());
    Press("Canvas/Settings/Card/Credits");
    EXPECT_TRUE(page->CredtisPage->ActiveSelf());
    Press("Canvas/Settings/CreditsPage/Card/Ok");
    EXPECT_FALSE(page->CredtisPage->ActiveSelf());
    EXPECT_TRUE(page->Owner().ActiveSelf());
}

TEST_F(SettingsTest, ThePrivacyLinkComesFromTheContent) {
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // exactly when the link begins with this prefix.
    EXPECT_EQ(page->PrivacyPolicyLink.rfind("https://", 0), 0u) << page->PrivacyPolicyLink;
}

} // namespace
