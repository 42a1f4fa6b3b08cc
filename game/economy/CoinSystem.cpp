/*
 * Runs the coin wallet: a change is written to the store first, and the board and the sound
 * follow. A video's reward takes a longer path: ShowVideoAd asks the ad manager, OnResultAdVideo
 * adds the coins to the pending amount, and the message's OK calls PayPendingReward, which moves
 * them to the balance. Start takes up that path again when an amount is still pending.
 */
#include "economy/CoinSystem.h"

#include "core/MainManager.h"
#include "core/UserData.h"
#include "economy/CoinSystemBoard.h"
#include "economy/InterestialAdManager.h"
#include "economy/UI_CoinSystem_Page.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "menus/MessageBox.h"

namespace {

// Kept as stored: already shaped, in display order; "\n" between the two halves of a two-line message.
constexpr const char* NoVideoMessage = ".ﺖﺴﯿﻧ ﺩﻮﺟﻮﻣ ﻎﯿﻠﺒﺗ ﺮﺿﺎﺣ ﻝﺎﺣ ﺭﺩ\n.ﺪﯿﻨﻛ ﻥﺎﺤﺘﻣﺍ ﺮﮕﯾﺩ ﻪﻘﯿﻗﺩ ﺪﻨﭼ";
constexpr const char* FailedMessage = ".ﺪﻣﺁ ﺶﯿﭘ ﯽﻠﻜﺸﻣ ﺶﯾﺎﻤﻧ ﺪﻨﯾﺍﺮﻓ ﺭﺩ\n.ﺪﯿﻨﻛ ﻥﺎﺤﺘﻣﺍ ﺮﮕﯾﺩ ﻪﻘﯿﻗﺩ ﺪﻨﭼ";
constexpr const char* CancelledMessage = ".ﺪﺷ ﻞﺴﻨﻛ ﺎﻤﺷ ﻂﺳﻮﺗ ﺪﻨﯾﺁﺮﻓ";
constexpr const char* ReachLimitMessage = "ﺪﯾﺩﺮﻛ ﻩﺪﻫﺎﺸﻣ ﺍﺭ ﺩﻮﺧ ﻪﻧﺍﺯﻭﺭ ﻎﯿﻠﺒﺗ ١٠ ﺎﻤﺷ\n.ﺪﯿﻨﻛ ﺵﻼﺗ ﻩﺭﺎﺑﻭﺩ ﺍﺩﺮﻓ ﺎﻔﻄﻟ";
constexpr const char* RewardMessage = ".ﻪﻜﺳ * ﻮﯾﺪﯾﻭ ىﺎﺷﺎﻤﺗ ﻩﺰﯾﺎﺟ";

void Tell(const std::string& body, std::function<void()> onOk = {}) {
    if (MessageBox* box = MessageBox::Instance()) {
        box->ShowMessage(body, std::move(onOk));
    } else {
        engine::Log::Error("Coins: no message box to show: " + body);
    }
}

} // namespace

int CoinSystem::Coin() const { return engine::World::Current().Prefs().GetInt(CoinKey, FirstCoin); }

void CoinSystem::SetCoin(int coin) { engine::World::Current().Prefs().SetInt(CoinKey, coin); }

void CoinSystem::Start() {
    // Sets the number without a roll or popup: nothing was gained or spent.
    if (CoinBoard) CoinBoard->SetCoin(Coin());
    if (CoinShopPage) CoinShopPage->Deactve();
    if (PendingReward() > 0) ShowRewardMessage();
}

void CoinSystem::AddCoin(int coin, float delayToShow) {
    SetCoin(Coin() + coin);
    StartRoutine(ShowAdded(coin, delayToShow));
}

// With 200 coins, adding 50 after 2 s and then 30 after 0 s stores 280 at once. The second display
// comes first and rolls to 280; the first then finds 280 on screen, so the board does nothing and
// only the sound plays.
engine::Routine CoinSystem::ShowAdded(int coin, float delayToShow) {
    co_await engine::WaitSeconds{delayToShow};
    // The balance of this moment: an earlier pending display may have been overtaken.
    if (CoinBoard) CoinBoard->Refresh(coin, Coin());
    PlayAddCoinSound();
}

bool CoinSystem::UseCoin(int coin) {
    // A balance equal to the price is enough: 50 coins pay for 50 and leave 0.
    if (Coin() - coin < 0) return false;
    SetCoin(Coin() - coin);
    if (CoinBoard) CoinBoard->Refresh(-coin, Coin());
    PlayUseCoinSound();
    return true;
}

bool CoinSystem::Buy(int coin, const std::function<void()>& purchase) {
    bool paid = false;
    GetWorld().Prefs().WriteTogether([&] {
        // UseCoin already starts the board's roll and the sound here, before purchase runs.
        paid = UseCoin(coin);
        if (paid) purchase();
    });
    return paid;
}

void CoinSystem::NotEnoughCoin() { GoToShop(); }

void CoinSystem::GoToShop() {
    if (CoinShopPage) CoinShopPage->Active();
}

void CoinSystem::PlayAddCoinSound() { PlayOneOf(PurchaseCoinSound); }

void CoinSystem::PlayUseCoinSound() { PlayOneOf(UseCoinSound); }

void CoinSystem::PlayOneOf(const std::vector<const engine::AudioClip*>& clips) {
    if (clips.empty() || !AudioPlayer) return;
    // The pick is used as an index, so it relies on Range leaving out its upper bound: three clips
    // give 0 to 2.
    const int pick = GetWorld().Random().Range(0, static_cast<int>(clips.size()));
    AudioPlayer->Clip = clips[pick];
    AudioPlayer->Play();
}

void CoinSystem::ShowVideoAd() {
    InterestialAdManager* ads = InterestialAdManager::Instance();
    if (!ads || !ads->IsAdAvailable()) {
        Tell(NoVideoMessage);
        return;
    }
    // The answer can come after this component is gone, so the callback holds a Ref and tests it.
    engine::Ref<CoinSystem> self(this);
    ads->ShowAd(
        [self](AdShowResult result, const std::string& token) {
            if (self) self->OnResultAdVideo(result, token);
        },
        "freeCoin", false);
}

void CoinSystem::OnResultAdVideo(AdShowResult result, const std::string&) {
    switch (result) {
    case AdShowResult::Failed: Tell(FailedMessage); return;
    case AdShowResult::CancelledByUser: Tell(CancelledMessage); return;
    case AdShowResult::ReachLimit: Tell(ReachLimitMessage); return;
    case AdShowResult::Showed:
    case AdShowResult::Installed: {
        const MainManager* main = MainManager::Instance();
        // Added to what is still unpaid, and stored before the message appears: 20 waiting and 20
        // new make one message for 40.
        UserData::SetInt(PendingRewardKey, PendingReward() + (main ? main->VideoAdCoin : 0));
        ShowRewardMessage();
        return;
    }
    }
    engine::Log::Error("Coins: unknown ad result " + std::to_string(static_cast<int>(result)));
    Tell(FailedMessage);
}

int CoinSystem::PendingReward() const { return UserData::GetInt(PendingRewardKey, 0); }

void CoinSystem::ShowRewardMessage() {
    std::string body = RewardMessage;
    // RewardMessage must keep its '*', the place of the amount: without it find gives npos and
    // replace throws.
    body.replace(body.find('*'), 1, std::to_string(PendingReward()));
    engine::Ref<CoinSystem> self(this);
    Tell(body, [self] {
        if (self) self->PayPendingReward();
    });
}

void CoinSystem::PayPendingReward() {
    // Read again at OK, so the payment is what is pending now, not the number in the message. A
    // second OK finds 0 and pays nothing.
    const int reward = PendingReward();
    if (reward <= 0) return;
    // Clearing the pending amount and adding it to the balance belong in one commit; apart, a stop
    // between them could lose the reward. AddCoin writes the balance before its routine waits, so
    // that write falls inside the group.
    GetWorld().Prefs().WriteTogether([&] {
        UserData::SetInt(PendingRewardKey, 0);
        AddCoin(reward, 0);
    });
}
