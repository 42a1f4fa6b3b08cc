#pragma once
// The coin wallet: one for the whole run, on the core object. The balance lives only in the key-value
// store under "Coin" (200 on a new installation) and is read and written on every access.
// Adding shows on the board after a delay; spending shows at once. Callers that fail to pay call
// NotEnoughCoin themselves, which opens the coin page.
#include <string>
#include <vector>

#include "economy/AdManager.h"
#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class CoinSystemBoard;
class UI_CoinSystem_Page;

class CoinSystem : public engine::Component {
public:
    static constexpr const char* CoinKey = "Coin";
    static constexpr int FirstCoin = 200;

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
    void NotEnoughCoin();
    void GoToShop();
    void PlayAddCoinSound();
    void PlayUseCoinSound();

    // A rewarded video at the place "freeCoin"; every outcome ends in a message box.
    void ShowVideoAd();
    // token is not used.
    void OnResultAdVideo(AdShowResult result, const std::string& token);

protected:
    void Awake() override { _refrence = this; }
    void Start() override;

private:
    engine::Routine ShowAdded(int coin, float delayToShow);
    void PlayOneOf(const std::vector<const engine::AudioClip*>& clips);

    static inline engine::Ref<CoinSystem> _refrence;
};
