#pragma once
// The coin wallet: one for the whole run, on the core object. The balance lives only in the key-value
// store under "Coin" (200 on a new installation) and is read and written on every access.
// Adding shows on the board after a delay; spending shows at once. Callers that fail to pay call
// NotEnoughCoin themselves, which opens the coin page.
// A watched video's reward waits in the store ("-Ad_PendingCoin") until the player presses OK on
// the reward message: a game closed before OK, or a message that replaced the reward's, loses
// nothing, and the next start shows the message again.
#include <functional>
#include <string>
#include <vector>

#include "economy/InterestialAdSystemBase.h"
#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class CoinSystemBoard;
class UI_CoinSystem_Page;

class CoinSystem : public engine::Component {
public:
    static constexpr const char* CoinKey = "Coin";
    static constexpr int FirstCoin = 200;
    static constexpr const char* PendingRewardKey = "Ad_PendingCoin";  // through UserData

    static CoinSystem* Instance() { return _refrence.Get(); }

    engine::Ref<UI_CoinSystem_Page> CoinShopPage;
    engine::Ref<CoinSystemBoard> CoinBoard;
    engine::Ref<engine::AudioSource> AudioPlayer;
    std::vector<const engine::AudioClip*> PurchaseCoinSound;  // one picked at random per gain
    std::vector<const engine::AudioClip*> UseCoinSound;       // one picked at random per spend

    int Coin() const;
    void SetCoin(int coin);

    // Adds at once; the board rolls to the balance of that moment delayToShow seconds later.
    void AddCoin(int coin, float delayToShow);
    // False, with nothing changed, when the balance is too low.
    bool UseCoin(int coin);
    // UseCoin, and on success purchase(), whose writes land in the same commit as the coins taken.
    // Anything bought with coins goes through here; anything paid for with coins writes its flag and
    // AddCoin inside one engine::Prefs::WriteTogether.
    bool Buy(int coin, const std::function<void()>& purchase);
    void NotEnoughCoin();
    void GoToShop();
    void PlayAddCoinSound();
    void PlayUseCoinSound();

    // A rewarded video at the place "freeCoin"; every outcome ends in a message box.
    void ShowVideoAd();
    // token is not used.
    void OnResultAdVideo(AdShowResult result, const std::string& token);
    // Coins of watched videos not yet paid.
    int PendingReward() const;

protected:
    void Awake() override { _refrence = this; }
    void Start() override;

private:
    engine::Routine ShowAdded(int coin, float delayToShow);
    void ShowRewardMessage();
    void PayPendingReward();
    void PlayOneOf(const std::vector<const engine::AudioClip*>& clips);

    static inline engine::Ref<CoinSystem> _refrence;
};
