/*
 * Logs the device in to the backend, then runs the start-up queries and reports finished levels
 * through the same logged-in client. Start leads to InitServer, whose login callback sets isOnline
 * and sends the player count, version, ad mask and outbox requests; they wait for it because they
 * need the ticket the login leaves in the client. FinishLevel saves a first win in the outbox when
 * offline and goes through ReportLevel when online, whose answer clears or refills that outbox.
 * The outbox lives in UserData as comma-separated level indexes and is read afresh at each use, so
 * no second copy has to be kept in step.
 */
#include "services/BackendHelper.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <sstream>

#include "console/DebugConsole.h"
#include "core/FieldReader.h"
#include "core/UserData.h"
#include "economy/InterestialAdManager.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "services/VersionCheck.h"

using nlohmann::json;

engine::Ref<BackendHelper> BackendHelper::_refrence;

// The override has to be in Settings before Start, because InitServer gives the client its own
// copy and later changes to Settings do not reach it.
void BackendHelper::Awake() {
    _refrence = this;
    if (_overridden) Settings.BaseAddress = _addressOverride;
}

void BackendHelper::ReadSettings(const json& document, FieldReader& reader) {
    if (!reader.ExpectObject(document, "")) return;
    reader.ReadLink(document, "", "BaseAddress", Settings.BaseAddress);
    reader.Read(document, "", "TitleId", Settings.TitleId);
    reader.ReadLink(document, "", "GameUpdateLink", GameUpdateLink);
    // Timeouts are read as whole seconds and converted to the float fields below; 5 and 10 repeat
    // the defaults of BackendSettings.
    int connect = 5, total = 10;
    reader.Read(document, "", "ConnectTimeoutSeconds", connect);
    reader.Read(document, "", "TotalTimeoutSeconds", total);
    if (connect < 1 || total < 1) reader.AddProblem("ConnectTimeoutSeconds and TotalTimeoutSeconds: at least 1");
    Settings.ConnectTimeoutSeconds = static_cast<float>(connect);
    Settings.TotalTimeoutSeconds = static_cast<float>(total);
    Settings.GameUpdateLink = GameUpdateLink;
}

// Both pages start hidden, so one appears only when the version check after login asks for it.
void BackendHelper::Start() {
    if (ForceUpdatePage) ForceUpdatePage->SetActive(false);
    if (AvailbleUpdatePage) AvailbleUpdatePage->SetActive(false);
    InitServer();
}

void BackendHelper::InitServer() {
    engine::Http* http = engine::Http::Current();
    // Returning here leaves _client null and isOnline false. FinishLevel tests isOnline before it
    // touches the client, so it stays usable offline; the other request methods dereference
    // _client and need this method to have got past this point.
    if (Settings.BaseAddress.empty() || !http) {
        engine::Log::Info("Backend: offline (no backend address)");
        return;
    }
    _client = std::make_unique<BackendClient>(*http, *this, Settings);
    engine::Device& device = GetWorld().Device();
    std::string customId = engine::Device::ModelName() + "-" + device.UniqueIdentifier();
    // The callbacks may capture this because the client's requests belong to this component and go
    // with it. The model name and device identifier form the account key, so the same device finds
    // the same account at its next start.
    _client->LoginWithCustomID(customId, /*createAccount=*/true,
        [this](bool newlyCreated) {
            // The requests below are sent one after another without waiting for answers, so a
            // failure in one does not hold back the rest.
            isOnline = true;
            if (newlyCreated) SendServerNewPlayer();
            else LoadPlayersCount();
            CheckVersion();
            CheckOskelAdsAvailblity();
            SendOutbox();
        },
        [this](const BackendError& failure) {
            isOnline = false;
            engine::Log::Error("Login Error:" + failure.Message);
        });
}

void BackendHelper::SendServerNewPlayer() {
    _client->ExecuteFunction("NewUserLogin", nullptr,
        [this](const json& result, const std::vector<std::string>& logs) { OnPlayerCount("NewUserLogin", result, logs); },
        [](const BackendError& failure) { engine::Log::Error("Add User Error:" + failure.Message); });
}

void BackendHelper::LoadPlayersCount() {
    _client->ExecuteFunction("GetPlayersCount", nullptr,
        [this](const json& result, const std::vector<std::string>& logs) { OnPlayerCount("GetPlayersCount", result, logs); },
        [](const BackendError& failure) { engine::Log::Error("Get player Error:" + failure.Message); });
}

// Shared by both player-count calls, which answer in the same form; function only names the call
// in the log. A missing or unreadable PlayerCount leaves GamesPlayerCount at its previous value.
void BackendHelper::OnPlayerCount(const char* function, const json& result, const std::vector<std::string>& logs) {
    for (const std::string& line : logs) engine::Log::Info(line);
    auto member = result.find("PlayerCount");
    std::optional<int> count = member == result.end() ? std::nullopt : ReadCount(*member);
    if (!count) {
        engine::Log::Error(std::string(function) + ": PlayerCount is missing or not a count: " +
                           (member == result.end() ? "missing" : member->dump()));
        return;
    }
    GamesPlayerCount = *count;
    // Compared as std::string because comparing the two char pointers would compare addresses, not
    // text.
    if (std::string(function) == "NewUserLogin") engine::Log::Info("Player Count:" + std::to_string(*count));
    else engine::Log::Info("Players:" + std::to_string(*count));
}

void BackendHelper::CheckVersion() {
    _client->GetTitleData({"versionForceUpdate", "versionAvailbleUpdate"},
        [this](const std::map<std::string, std::string>& data) {
            // The client leaves out keys without a value, so a missing one is passed on as an
            // empty string.
            auto value = [&](const char* key) {
                auto found = data.find(key);
                return found == data.end() ? std::string() : found->second;
            };
            // The leading :: selects the free function from VersionCheck.h; without it the name
            // would find this class's own CheckVersion, which takes no arguments.
            UpdateNeed need = ::CheckVersion(engine::Device::ApplicationVersion(), value("versionForceUpdate"),
                                             value("versionAvailbleUpdate"));
            if (need == UpdateNeed::Force) ShowForceUpdate();
            else if (need == UpdateNeed::Available) ShowAvaibleUpdate();
        },
        [](const BackendError&) {});  // no update page without the published versions
}

void BackendHelper::CheckOskelAdsAvailblity() {
    _client->GetTitleData({"OskelAdsDeactive"},
        [this](const std::map<std::string, std::string>& data) {
            auto found = data.find("OskelAdsDeactive");
            // Without the key the ad manager's mask is left as it is. A value that is present but
            // not a count becomes 0, which is still handed over and turns no network off; "5" has
            // bits 0 and 2 set and turns off adapters 0 and 2.
            if (found == data.end()) return;
            OskelAdsDeactive = ReadCount(found->second).value_or(0);
            // The backend's mask turns ad networks off (bit i, the i-th adapter) until it says otherwise.
            if (InterestialAdManager* ads = InterestialAdManager::Instance()) ads->SetDisabledSystems(OskelAdsDeactive);
        },
        [](const BackendError&) {});
}

void BackendHelper::ShowForceUpdate() {
    if (ForceUpdatePage) ForceUpdatePage->SetActive(true);
}

void BackendHelper::ShowAvaibleUpdate() {
    if (AvailbleUpdatePage) AvailbleUpdatePage->SetActive(true);
}

void BackendHelper::OnClickUpdateGame() {
    if (!GameUpdateLink.empty()) GetWorld().Device().OpenUrl(GameUpdateLink);
}

void BackendHelper::OnClickLater() {
    if (AvailbleUpdatePage) AvailbleUpdatePage->SetActive(false);
}

// Accepts 0 to INT_MAX. The JSON library keeps parsed non-negative integers as unsigned and
// negative ones as signed, so each kind is range-checked in its own 64-bit type before narrowing
// to int. Fractions such as 3.0 are neither integer nor string and give an empty result.
std::optional<int> BackendHelper::ReadCount(const json& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        return number <= INT_MAX ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        return number >= 0 && number <= INT_MAX ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    int number = 0;
    // from_chars skips no spaces, takes no plus sign and reports overflow as an error, and end
    // must reach the end of the text: "12" gives 12, "12a" and " 12" give nothing. The test for
    // '-' also turns away "-0", which would otherwise parse as 0.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || text[0] == '-' || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

void BackendHelper::FinishLevel(int _levelIndex, bool _newFinish, std::function<void(int)> playerLevelCount,
                                std::function<void()> error) {
    // This also covers the time while the login is still under way: a win saved now is picked up
    // by SendOutbox once the login succeeds. A repeated solve is not saved.
    if (!isOnline) {
        if (_newFinish) SetOutboxed(_levelIndex, true);
        if (error) error();
        return;
    }
    ReportLevel(_levelIndex, _newFinish, std::move(playerLevelCount), std::move(error));
}

// Sends one level report and keeps the outbox in step with its outcome. Unlike FinishLevel it does
// not test isOnline, so it must be called after the login. Both callbacks may be empty, as they
// are for SendOutbox.
void BackendHelper::ReportLevel(int levelIndex, bool newFinish, std::function<void(int)> playerLevelCount,
                                std::function<void()> error) {
    // Level 245 is sent as slotIndex 1 (245 / 240) with levelIndex still 245, not the position
    // inside the slot.
    json parameter = {{"slotIndex", SlotIndex(levelIndex)}, {"levelIndex", levelIndex}, {"addNumber", newFinish}};
    _client->ExecuteFunction("GetLevelInfo", parameter,
        [this, levelIndex, newFinish, playerLevelCount, error](const json& result, const std::vector<std::string>&) {
            // Cleared before LevelInfo is examined: the server has answered, so the win has
            // arrived even if the count cannot be read, and keeping it would send it again.
            if (newFinish) SetOutboxed(levelIndex, false);
            auto member = result.find("LevelInfo");
            std::optional<int> count = member == result.end() ? std::nullopt : ReadCount(*member);
            if (!count) {
                if (error) error();
                engine::Log::Error("GetLevelInfo: LevelInfo is missing or not a count: " +
                                   (member == result.end() ? std::string("missing") : member->dump()));
                return;
            }
            if (playerLevelCount) playerLevelCount(*count);
        },
        [this, levelIndex, newFinish, error](const BackendError& failure) {
            // A report the server refused as malformed would be refused again; anything else is tried
            // after the next login.
            if (newFinish && failure.Status != 400) SetOutboxed(levelIndex, true);
            if (error) error();
            engine::Log::Error(failure.Message);
        });
}

// Pieces that are not counts are skipped, so "3,x,17" gives 3 and 17, and an empty text gives an
// empty list.
std::vector<int> BackendHelper::Outbox() const {
    std::vector<int> levels;
    std::istringstream text(UserData::GetString(OutboxKey, ""));
    std::string item;
    while (std::getline(text, item, ','))
        if (auto level = ReadCount(item)) levels.push_back(*level);
    return levels;
}

// Adds or removes one level and rewrites the saved text. Nothing is written when the level is
// already in the wanted state, so each win is stored once and an ordinary successful report costs
// no save.
void BackendHelper::SetOutboxed(int levelIndex, bool waiting) {
    std::vector<int> levels = Outbox();
    bool there = std::find(levels.begin(), levels.end(), levelIndex) != levels.end();
    if (waiting == there || levelIndex < 0) return;
    // The limit applies to additions only, so a full outbox can still shrink. The log shows the
    // player's numbering: index 9 is level 10.
    if (waiting && levels.size() >= OutboxLimit) {
        engine::Log::Warning("Backend: the outbox is full; the win of level " + std::to_string(levelIndex + 1) + " is not kept");
        return;
    }
    if (waiting) levels.push_back(levelIndex);
    else std::erase(levels, levelIndex);
    std::string text;
    // The comma goes before each item but the first: 3, 17 and 245 become "3,17,245", the form
    // Outbox splits again.
    for (int level : levels) text += (text.empty() ? "" : ",") + std::to_string(level);
    UserData::SetString(OutboxKey, text);
}

void BackendHelper::SendOutbox() {
    // Outbox returns its own list, so the answers may rewrite the saved text without disturbing
    // this loop.
    for (int level : Outbox()) ReportLevel(level, /*newFinish=*/true, nullptr, nullptr);
}

#ifdef OTAGH_DEVELOPMENT
// The developers' check of the statistics path: asks for a level's solvers without counting anyone.
void BackendHelper::Update() {
    engine::Input* input = engine::Input::Current();
    if (!input || !input->GetKeyDown("space") || DebugConsole::IsOpen()) return;  // a space typed into the console
    // With _newFinish false the request carries addNumber false and neither outcome touches the
    // outbox.
    FinishLevel(245, /*_newFinish=*/false,
                [](int count) { engine::Log::Info("Levels player:" + std::to_string(count)); }, nullptr);
}
#endif
