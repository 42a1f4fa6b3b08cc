#pragma once
// The settings page: the music and sound switches, the version line, credits, the privacy-policy link
// and a hidden entrance to the debug panel (tap the version line DebugTapCount times). Debug mode is
// not saved: it lasts until the game restarts.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/FieldReader.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class UI_SettingsPage : public engine::Component {
public:
    static constexpr std::int32_t DebugTapCount = 7;
    // The privacy-policy link comes from here (content/Settings/SettingsPage.json).
    static constexpr const char* SettingsPath = "Settings/SettingsPage";

    engine::Ref<engine::Image> MusicButtonIamge;
    engine::Ref<engine::Text> MusicButtonText;
    engine::Ref<engine::Image> SfxButtonIamge;
    engine::Ref<engine::Text> SfxButtonText;
    engine::Ref<engine::Text> VersionText;
    engine::Ref<engine::GameObject> CredtisPage;
    engine::Ref<engine::GameObject> DebugPage;
    std::int32_t debugTouchCounter = 0;
    std::string PrivacyPolicyLink;

    void ReadSettings(const nlohmann::json& settings, FieldReader& reader);
    void Active();
    void Refresh();
    void OnClickMusicButton();
    void OnClickSfxButton();
    void OnCloseClick();
    void OnCreditsClick();
    void OnCloseCreditsClick();
    void OnClickPrivacyPolicy();
    void OnDebugClick();

protected:
    void Start() override;

private:
    bool _opened = false;  // Active came before the first Start, which must not hide it then
};
