/*
 * Handles the presses of the main menu and the one-time coin reward of its two social links.
 * Whether a link has paid is kept in the prefs. OnEnable starts a routine that marks the unpaid
 * links, and a click either opens a paid link directly or shows a message whose callback pays,
 * opens the link and removes the marks. Of gathers what differs between the networks, so both
 * share one path.
 */
#include "menus/UI_MainMenu.h"

#include <nlohmann/json.hpp>

#include "core/FieldReader.h"
#include "economy/CoinSystem.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "menus/MenuScene.h"
#include "menus/MessageBox.h"
#include "menus/UI_SettingsPage.h"

namespace {

// Stored in display form, as the message box shows them; "*" stands for the reward.
constexpr const char* InstagramMessage = "ﺎﻣ ﻡﺍﺮﮔﺎﺘﺴﻨﯾﺍ ﻪﺤﻔﺻ ﻥﺩﺮﮐ ﻝﺎﺒﻧﺩ ﺎﺑ";
constexpr const char* TelegramMessage = "ﺎﻣ ﻡﺍﺮﮕﻠﺗ ﻝﺎﻧﺎﮐ ﺭﺩ ﻥﺪﺷ ﻮﻀﻋ ﺎﺑ";
constexpr const char* RewardLine = ".ﺪﯿﻨﮐ ﺖﻓﺎﯾﺭﺩ ﻥﺎﮕﯾﺍﺭ ﻪﮑﺳ *";

// Only the first star is replaced: with 50 coins "*" becomes "50". A line without a star comes
// back unchanged.
std::string WithCoins(const char* line, int coins) {
    std::string text = line;
    if (const std::size_t star = text.find('*'); star != std::string::npos) text.replace(star, 1, std::to_string(coins));
    return text;
}

} // namespace

void UI_MainMenu::ReadSettings(const nlohmann::json& settings, FieldReader& reader) {
    if (!reader.ExpectObject(settings, "")) return;
    reader.Read(settings, "", "SocialMediaCoin", SocialMediaCoin);
    if (SocialMediaCoin < 0) reader.AddProblem("SocialMediaCoin: must not be negative");
    reader.ReadLink(settings, "", "InstagramUrl", InstagramUrl);
    reader.ReadLink(settings, "", "TelegramUrl", TelegramUrl);
}

// The result refers to this object's own link, animator and badge instead of copying them, so it
// must not be kept longer than the menu lives.
UI_MainMenu::Social UI_MainMenu::Of(Network network) {
    if (network == Network::Instagram)
        return {"InstagramUsed", InstagramUrl, InstagramMessage, InstagramAnimator, CoinInstagramObj};
    return {"TelegramUsed", TelegramUrl, TelegramMessage, TelegramAnimator, CoinTelegramObj};
}

void UI_MainMenu::OnEnable() { StartRoutine(FreeCoinSocial()); }

engine::Routine UI_MainMenu::FreeCoinSocial() {
    if (!InstagramUsed()) {
        if (InstagramAnimator) InstagramAnimator->SetBool("Beat", true);
        if (CoinInstagramObj) CoinInstagramObj->SetActive(true);
        // The wait sets the two pulses apart. It belongs to the first branch, so when Instagram
        // has already paid, Telegram is handled at once.
        co_await engine::WaitSeconds{BeatStep};
    } else if (CoinInstagramObj) {
        CoinInstagramObj->SetActive(false);
    }
    if (!TelegramUsed()) {
        if (TelegramAnimator) TelegramAnimator->SetBool("Beat", true);
        if (CoinTelegramObj) CoinTelegramObj->SetActive(true);
    } else if (CoinTelegramObj) {
        CoinTelegramObj->SetActive(false);
    }
}

void UI_MainMenu::OnTouchScreen() {
    if (MenuScene* scene = MenuScene::Instance()) scene->OnClickToStartGame();
}

void UI_MainMenu::OnSettingsClick() {
    if (SettingsPage) SettingsPage->Active();
}

void UI_MainMenu::OnInstagramClick() { OnSocialClick(Network::Instagram); }
void UI_MainMenu::OnTelegramlick() { OnSocialClick(Network::Telegram); }

void UI_MainMenu::OnSocialClick(Network network) {
    const Social social = Of(network);
    if (Used(social.Key)) {
        GetWorld().Device().OpenUrl(social.Url);
        return;
    }
    MessageBox* box = MessageBox::Instance();
    if (!box) return;
    // The message may be answered after the menu is gone. The callback therefore captures this
    // reference and the network, not the Social above with its references into the menu, and calls
    // Of again once self is known to be there.
    engine::Ref<UI_MainMenu> self(this);
    box->ShowMessage(std::string(social.Message) + "\n" + WithCoins(RewardLine, SocialMediaCoin), [self, network] {
        if (!self) return;
        const Social paid = self->Of(network);
        // Paid once: the key and the coins land in one commit, before anything else can go wrong.
        self->GetWorld().Prefs().WriteTogether([&] {
            self->SetUsed(paid.Key, true);
            if (CoinSystem* wallet = CoinSystem::Instance()) wallet->AddCoin(self->SocialMediaCoin, 0);
        });
        self->GetWorld().Device().OpenUrl(paid.Url);
        if (paid.Animator) paid.Animator->SetBool("Beat", false);
        if (paid.Badge) paid.Badge->SetActive(false);
    });
}

// Only a stored 1 means used; a key that was not yet written reads as 0, so the reward is still
// open on a first run.
bool UI_MainMenu::Used(const char* key) const { return GetWorld().Prefs().GetInt(key, 0) == 1; }
void UI_MainMenu::SetUsed(const char* key, bool used) { GetWorld().Prefs().SetInt(key, used ? 1 : 0); }
bool UI_MainMenu::InstagramUsed() const { return Used("InstagramUsed"); }
void UI_MainMenu::SetInstagramUsed(bool used) { SetUsed("InstagramUsed", used); }
bool UI_MainMenu::TelegramUsed() const { return Used("TelegramUsed"); }
void UI_MainMenu::SetTelegramUsed(bool used) { SetUsed("TelegramUsed", used); }
