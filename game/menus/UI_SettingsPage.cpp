/*
 * Drives the settings page. Active opens it and Refresh redraws the switches from what
 * SettingsManager reports; the page itself keeps only whether it is open, the tap count and the
 * link. The two switch handlers change the manager first and call Refresh afterwards, so the
 * picture follows the stored state. The privacy-policy button has an address to open only after
 * ReadSettings has supplied one.
 */
#include "menus/UI_SettingsPage.h"

#include "console/DebugConsole.h"
#include "core/MainManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "menus/SettingsManager.h"
#include "ui/Palette.h"

namespace {

// Kept as stored: already shaped, in display order.
constexpr const char* OffLabel = "ﺵﻮﻣﺎﺧ";
constexpr const char* OnLabel = "ﻦﺷﻭﺭ";
constexpr const char* VersionTemplate = "* ﻪﺨﺴﻧ";

// The flag is the mute state, not the switch state: true gives the off colour and the off label.
// Image and label are checked separately, so a page may have just one of them.
void ShowSwitch(const engine::Ref<engine::Image>& image, const engine::Ref<engine::Text>& label, bool muted) {
    if (image) image->Color = muted ? Palette::SwitchOff : Palette::SwitchOn;
    if (label) label->SetText(muted ? OffLabel : OnLabel);
}

} // namespace

void UI_SettingsPage::Start() {
    if (!_opened) Owner().SetActive(false);
    if (CredtisPage) CredtisPage->SetActive(false);
    if (VersionText) {
        std::string line = VersionTemplate;
        // The star marks where the version goes. A template without one would make find return
        // npos and replace throw.
        line.replace(line.find('*'), 1, engine::Device::ApplicationVersion());
        VersionText->SetText(line);
    }
}

void UI_SettingsPage::Active() {
    _opened = true;
    Owner().SetActive(true);
    Refresh();
}

void UI_SettingsPage::Refresh() {
    const SettingsManager* settings = SettingsManager::Instance();
    // With no settings manager the flag comes out false, so both switches show as on.
    ShowSwitch(MusicButtonIamge, MusicButtonText, settings && settings->MusicIsMute());
    ShowSwitch(SfxButtonIamge, SfxButtonText, settings && settings->SfxIsMute());
    if (DebugPage) {
        // Hidden first, so the panel stays hidden when debug mode is off or there is no main
        // manager.
        DebugPage->SetActive(false);
        const MainManager* main = MainManager::Instance();
        if (main && main->IsDebugMode) DebugPage->SetActive(true);
    }
}

void UI_SettingsPage::OnClickMusicButton() {
    if (SettingsManager* settings = SettingsManager::Instance()) settings->SetMusicIsMute(!settings->MusicIsMute());
    Refresh();
}

void UI_SettingsPage::OnClickSfxButton() {
    if (SettingsManager* settings = SettingsManager::Instance()) settings->SetSfxIsMute(!settings->SfxIsMute());
    Refresh();
}

void UI_SettingsPage::ReadSettings(const nlohmann::json& settings, FieldReader& reader) {
    if (!reader.ExpectObject(settings, "")) return;
    reader.ReadLink(settings, "", "PrivacyPolicyLink", PrivacyPolicyLink);
}

void UI_SettingsPage::OnCloseClick() {
    _opened = false;
    Owner().SetActive(false);
}

void UI_SettingsPage::OnCreditsClick() {
    if (CredtisPage) CredtisPage->SetActive(true);
}

void UI_SettingsPage::OnCloseCreditsClick() {
    if (CredtisPage) CredtisPage->SetActive(false);
}

void UI_SettingsPage::OnClickPrivacyPolicy() {
    if (PrivacyPolicyLink.empty()) {
        engine::Log::Warning("Settings: no privacy-policy address is configured");
        return;
    }
    GetWorld().Device().OpenUrl(PrivacyPolicyLink);
}

void UI_SettingsPage::OnDebugClick() {
    ++debugTouchCounter;
    // With a count of 7, taps 1 to 6 stop here, the 7th passes both checks and turns debug mode
    // on, and from the 8th on the console is toggled. Closing the page leaves the count as it is.
    if (debugTouchCounter < DebugTapCount) return;
    // With debug mode on, each further tap opens or closes the console: a phone has no back-quote key.
    if (debugTouchCounter > DebugTapCount) {
        if (DebugConsole* console = DebugConsole::Instance()) console->Toggle();
        return;
    }
    if (MainManager* main = MainManager::Instance()) main->IsDebugMode = true;
    Refresh();
}
