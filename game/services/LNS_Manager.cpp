/*
 * Schedules the game's local notifications: come-back messages set at start-up, and hint and
 * answer reminders for the level being played. ReadSettings fills the lists of delays, messages
 * and hint timings that Start and PlayLevel draw on, so it has to run first. Start cancels what is
 * scheduled and sets the come-back messages anew, while PlayLevel and EndLevel touch only HintId
 * and AnswerId. Scheduling passes through SendNotification or SendNotificationSecond into
 * Schedule, and Service lets these calls do nothing when the run has no notification service.
 */
#include "services/LNS_Manager.h"

#include <algorithm>

#include "core/FieldReader.h"
#include "core/LevelClass.h"
#include "core/MainManager.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/World.h"
#include "text/JsonFields.h"

using nlohmann::json;

namespace {

constexpr const char* HintTitle = "بیا اینم یدونه راهنمایی";
constexpr const char* AnswerTitle = "جواب رو پیدا نکردی؟";
constexpr const char* AnswerSuffix = " رو امتحان کن";

// A negative value is reported and replaced by 0, so the delays in the timing rows cannot lie in
// the past.
void ReadNonNegative(const json& object, const std::string& path, const char* key, int& out, FieldReader& reader) {
    reader.Read(object, path, key, out);
    if (out < 0) {
        reader.AddProblem(JsonFields::Path(path, key) + ": must not be negative");
        out = 0;
    }
}

} // namespace

// The flag limits the error to one log entry, since each schedule and cancel asks for the service
// again.
engine::Notifications* LNS_Manager::Service() {
    engine::Notifications* service = engine::Notifications::Current();
    if (!service && !_reportedNoService) {
        engine::Log::Error("Notifications: this run has no notification service; nothing is scheduled");
        _reportedNoService = true;
    }
    return service;
}

// The hours are a whole-number division: 90 minutes shows as 1. Call it again after changing a
// field, because Name is stored text.
void HintNotifactionClass::RebuildName() {
    Name = "Hint Level Max:" + std::to_string(MaxLevelNumber) + " ,Hint Time(m):" + std::to_string(DelayForHintMinute) +
           " and in Hour:" + std::to_string(DelayForHintMinute / 60) + " ,Answer Time:" +
           std::to_string(DelayForAnswerMinute);
}

// Entries are appended to the lists, and one of the wrong JSON type is reported and skipped, so a
// single bad entry does not cost the others.
void LNS_Manager::ReadSettings(const json& settings, FieldReader& reader) {
    if (!reader.ExpectObject(settings, "")) return;
    reader.Read(settings, "", "GameName", GameName);

    const json& delays = reader.Array(settings, "", "MockDelayHours");
    for (std::size_t i = 0; i < delays.size(); ++i) {
        // The type is tested before the value is read, and the value is read as long long, so the
        // range check comes before the narrowing to int below.
        if (!delays[i].is_number_integer() || delays[i].get<long long>() < 0 || delays[i].get<long long>() > 24 * 365) {
            reader.AddProblem(JsonFields::Path("", "MockDelayHours", i) + ": expected whole hours from 0 to 8760");
            continue;
        }
        MockDelayHours.push_back(delays[i].get<int>());
    }
    if (MockDelayHours.size() > static_cast<std::size_t>(MaxMockCount)) {
        reader.AddProblem("MockDelayHours: at most " + std::to_string(MaxMockCount) +
                          " delays, so that the come-back ids stay below " + std::to_string(HintId));
        MockDelayHours.resize(MaxMockCount);
    }

    const json& messages = reader.Array(settings, "", "MocksMessages");
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::string path = JsonFields::Path("", "MocksMessages", i);
        if (!reader.ExpectObject(messages[i], path)) continue;
        NotifacationClass message;
        reader.Read(messages[i], path, "id", message.id);
        reader.Read(messages[i], path, "Title", message.Title);
        reader.Read(messages[i], path, "Description", message.Description);
        reader.Read(messages[i], path, "DelayHour", message.DelayHour);
        // Only the description is required; SendMocksMessages puts GameName in place of an empty
        // title.
        if (message.Description.empty()) reader.AddProblem(path + ".Description: must not be empty");
        MocksMessages.push_back(std::move(message));
    }

    const json& rows = reader.Array(settings, "", "HintNotificationsHour");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string path = JsonFields::Path("", "HintNotificationsHour", i);
        if (!reader.ExpectObject(rows[i], path)) continue;
        HintNotifactionClass row;
        reader.Read(rows[i], path, "MaxLevelNumber", row.MaxLevelNumber);
        ReadNonNegative(rows[i], path, "DelayForHintMinute", row.DelayForHintMinute, reader);
        ReadNonNegative(rows[i], path, "DelayForAnswerMinute", row.DelayForAnswerMinute, reader);
        row.RebuildName();
        HintNotificationsHour.push_back(std::move(row));
    }
    if (HintNotificationsHour.empty()) reader.AddProblem("HintNotificationsHour: needs at least one row");
    if (MocksMessages.empty() && !MockDelayHours.empty())
        reader.AddProblem("MocksMessages: needs at least one message for the come-back delays");
}

// The channel is registered before anything is scheduled on it. Cancelling first restarts the
// come-back delays at each launch: with a 24-hour delay, a player who returns after 20 hours gets
// the message 24 hours after that return, if at all.
void LNS_Manager::Start() {
    if (engine::Notifications* service = Service())
        service->RegisterChannel({.Id = ChannelId, .Name = "Default Channel", .Description = "Generic notifications",
                                  .Importance = 3});
    CancelAllNotifications();
    SendMocksMessages();
}

// The old reminders are cancelled before the early return below, so those of the previous level do
// not linger when the new one cannot be scheduled. levelIndex picks only the timing row; the hint
// and the word come from MainManager's current level, which must already be the new one.
void LNS_Manager::PlayLevel(int levelIndex) {
    CancelNotidation(HintId);
    CancelNotidation(AnswerId);
    const HintNotifactionClass* timing = GetMyHintInfo(levelIndex);
    const MainManager* main = MainManager::Instance();
    const LevelClass* level = main ? main->GetCurrentLevel() : nullptr;
    if (!timing || !level) {
        engine::Log::Warning(!timing ? "Notifications: no hint timing rows; no hint reminders scheduled"
                                     : "Notifications: no level is played; no hint reminders scheduled");
        return;
    }
    // A reminder with nothing to say would only tell the player that the game exists.
    if (!level->Hint1.empty()) SendNotification(HintId, HintTitle, level->Hint1, timing->DelayForHintMinute);
    SendNotification(AnswerId, AnswerTitle, level->Word + AnswerSuffix, timing->DelayForAnswerMinute);
}

// Only the two level reminders go; the come-back messages stay scheduled.
void LNS_Manager::EndLevel() {
    CancelNotidation(HintId);
    CancelNotidation(AnswerId);
}

void LNS_Manager::SendNotification(int id, const std::string& title, const std::string& body, int time) {
    // time is in minutes. It is widened before the multiplication because an int product would
    // overflow above 35,791,394 minutes, and the settings set no upper limit for the hint delays.
    Schedule(id, title, body, static_cast<std::int64_t>(time) * 60, "littletornik", "tornik");
    engine::Log::Info("Notif: " + title);
}

void LNS_Manager::SendNotificationSecond(int id, const std::string& title, const std::string& body, int second) {
    Schedule(id, title, body, second, "tsmall", "tbig");
    engine::Log::Info("Notif: " + title);
}

void LNS_Manager::CancelNotidation(int id) {
    if (engine::Notifications* service = Service()) service->Cancel(id);
}

void LNS_Manager::CancelAllNotifications() {
    if (engine::Notifications* service = Service()) service->CancelAll();
}

// MaxLevelNumber is an exclusive bound on the level index and the first match wins, so the rows
// must be in ascending order. With rows 10 and 50, index 9 takes the first, 10 the second, and 80
// falls back to the last row.
const HintNotifactionClass* LNS_Manager::GetMyHintInfo(int levelIndex) const {
    if (HintNotificationsHour.empty()) return nullptr;
    for (const HintNotifactionClass& row : HintNotificationsHour)
        if (row.MaxLevelNumber > levelIndex) return &row;
    return &HintNotificationsHour.back();
}

// Picks at random without repeating until the pool is used up: with three messages the fourth pick
// clears the marks and draws from all three again. The pointer leads into MocksMessages and holds
// only until that vector grows or is replaced.
NotifacationClass* LNS_Manager::GetRandomMessageForMock() {
    if (MocksMessages.empty()) return nullptr;
    std::vector<NotifacationClass*> unused;
    for (NotifacationClass& message : MocksMessages)
        if (!message.IsUsed) unused.push_back(&message);
    if (unused.empty()) {
        for (NotifacationClass& message : MocksMessages) {
            message.IsUsed = false;
            unused.push_back(&message);
        }
    }
    NotifacationClass* picked = unused[GetWorld().Random().Range(0, static_cast<int>(unused.size()))];
    picked->IsUsed = true;
    return picked;
}

void LNS_Manager::SendMocksMessages() {
    if (MockDelayHours.empty()) return;
    if (MocksMessages.empty()) {
        engine::Log::Warning("Notifications: the come-back message pool is empty; no come-back messages scheduled");
        return;
    }
    // Each delay takes the id FirstMockId + k, so the cap keeps the ids inside the come-back
    // range.
    const int count = std::min(static_cast<int>(MockDelayHours.size()), MaxMockCount);
    for (int k = 0; k < count; ++k) {
        // Not null here, because the empty pool has returned above.
        const NotifacationClass* message = GetRandomMessageForMock();
        // The delay goes from hours to the minutes SendNotification expects: 48 hours become 2880
        // minutes, then 172,800 seconds in there.
        SendNotification(FirstMockId + k, message->Title.empty() ? GameName : message->Title, message->Description,
                         MockDelayHours[k] * 60);
    }
}

// The service wants an absolute moment, so the delay is added to the device's Unix time at the
// call. All notifications of this class go out on the channel that Start registers.
void LNS_Manager::Schedule(int id, const std::string& title, const std::string& body, std::int64_t secondsFromNow,
                           const char* smallIcon, const char* largeIcon) {
    engine::Notifications* service = Service();
    if (!service) return;
    service->Schedule({.Id = id, .Title = title, .Body = body, .SmallIcon = smallIcon, .LargeIcon = largeIcon,
                       .ChannelId = ChannelId, .FireAt = GetWorld().Device().UnixTime() + secondsFromNow});
}
