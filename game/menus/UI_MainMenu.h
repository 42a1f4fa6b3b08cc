#pragma once
// The main menu: a tap anywhere starts the game at the current level; buttons for the level menu,
// settings, the holiday levels and gifts; and two social buttons, each paying a one-time coin reward
// the first time the player follows its link. An unpaid one pulses ("Beat") with a coin badge.
//
// The links and the reward come from "Settings/MainMenu" (content/Settings/MainMenu.json).
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class FieldReader;
class UI_SettingsPage;

class UI_MainMenu : public engine::Component {
public:
    static constexpr const char* SettingsPath = "Settings/MainMenu";
    static constexpr float BeatStep = 0.3f;  // seconds between the two buttons starting to pulse

    engine::Ref<UI_SettingsPage> SettingsPage;
    int SocialMediaCoin = 0;
    engine::Ref<engine::Animator> InstagramAnimator;
    engine::Ref<engine::Animator> TelegramAnimator;
    engine::Ref<engine::GameObject> CoinInstagramObj;
    engine::Ref<engine::GameObject> CoinTelegramObj;
    std::string InstagramUrl;
    std::string TelegramUrl;

    // The reward (a non-negative whole number) and the two links; problems go to reader.
    void ReadSettings(const nlohmann::json& settings, FieldReader& reader);

    void OnTouchScreen();
    void OnSettingsClick();
    void OnInstagramClick();
    void OnTelegramlick();

    bool InstagramUsed() const;
    void SetInstagramUsed(bool used);
    bool TelegramUsed() const;
    void SetTelegramUsed(bool used);

    engine::Routine FreeCoinSocial();

protected:
    void OnEnable() override;

private:
    enum class Network { Instagram, Telegram };
    struct Social {
        const char* Key;
        const std::string& Url;
        const char* Message;  // the first line of the reward message
        engine::Ref<engine::Animator>& Animator;
        engine::Ref<engine::GameObject>& Badge;
    };
    Social Of(Network network);
    void OnSocialClick(Network network);
    bool Used(const char* key) const;
    void SetUsed(const char* key, bool used);
};
