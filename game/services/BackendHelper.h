#pragma once
// The game's one point of contact with its backend, on the core object. When it starts it logs the
// device in (creating the player's account on first contact), learns how many players the game has,
// checks the installed version against the published ones (showing the forced-update or the
// update-available page) and reads "OskelAdsDeactive". Afterwards the statistics block reports each
// finished level through FinishLevel. The game plays on offline: a failure leaves the client offline
// or skips a page, and is logged.
//
// A first win that cannot be reported (offline, or the report failed on the way) waits in a small
// saved outbox and is sent after the next successful login; the server counts a solve once however
// often it arrives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "services/BackendClient.h"

class FieldReader;

class BackendHelper : public engine::Component {
public:
    static constexpr const char* SettingsPath = "Settings/Backend";
    static constexpr const char* OutboxKey = "BackendOutbox";  // through UserData
    static constexpr std::size_t OutboxLimit = 64;
    static BackendHelper* Instance() { return _refrence.Get(); }

    // The launcher's --backend: an address, or "" for offline whatever the settings say. Read when
    // the helper wakes.
    static void OverrideBaseAddress(std::string address) { _addressOverride = std::move(address), _overridden = true; }

    bool isOnline = false;
    int GamesPlayerCount = 0;
    // The title data "OskelAdsDeactive" as read after login; 0 until then. Handed to the ad manager as
    // its disable mask.
    int OskelAdsDeactive = 0;
    engine::Ref<engine::GameObject> ForceUpdatePage;
    engine::Ref<engine::GameObject> AvailbleUpdatePage;
    std::string GameUpdateLink;
    BackendSettings Settings;

    void ReadSettings(const nlohmann::json& document, FieldReader& reader);

    bool IsOnline() const { return isOnline; }
    // Exactly one of the callbacks comes, later on the main thread; error at once when offline.
    void FinishLevel(int _levelIndex, bool _newFinish, std::function<void(int)> playerLevelCount, std::function<void()> error);

    void ShowForceUpdate();
    void ShowAvaibleUpdate();
    void OnClickUpdateGame();
    // The update-available page's close button.
    void OnClickLater();

    // The start-up steps, in this order.
    void InitServer();
    void CheckVersion();
    void LoadPlayersCount();
    void SendServerNewPlayer();
    void CheckOskelAdsAvailblity();

    // The slot a level's report names: slots of 240 levels.
    static int SlotIndex(int levelIndex) { return levelIndex / 240; }
    // A count the backend sent, as a JSON number or as decimal text; empty when it is anything else.
    static std::optional<int> ReadCount(const nlohmann::json& value);

    std::vector<int> Outbox() const;

protected:
    void Awake() override;
    void Start() override;
#ifdef OTAGH_DEVELOPMENT
    void Update() override;
#endif

private:
    void OnPlayerCount(const char* function, const nlohmann::json& result, const std::vector<std::string>& logs);
    void ReportLevel(int levelIndex, bool newFinish, std::function<void(int)> playerLevelCount, std::function<void()> error);
    void SendOutbox();
    void SetOutboxed(int levelIndex, bool waiting);

    std::unique_ptr<BackendClient> _client;
    static engine::Ref<BackendHelper> _refrence;
    static inline std::string _addressOverride;
    static inline bool _overridden = false;
};
