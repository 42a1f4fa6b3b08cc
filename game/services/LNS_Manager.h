#pragma once
// Local notifications: the played level's hint reminders and the come-back messages, through the
// engine's notification module. Lives on the core object; its start (once a run) cancels everything
// pending and schedules a fresh come-back series.
//
// The come-back delays, the message pool and the hint timing table are authored in
// content/Settings/Notifications.json. Texts are in reading order: the desktop renders them itself.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"

class FieldReader;
namespace engine {
class Notifications;
}

// One come-back message.
class NotifacationClass {
public:
    int id = 0;           // not used for scheduling
    std::string Title;    // empty: the game's name
    std::string Description;
    int DelayHour = 0;    // not used for scheduling
    bool IsUsed = false;  // picked since the pool was last cleared; not saved
};

// Hint reminder timing for the levels below MaxLevelNumber.
class HintNotifactionClass {
public:
    std::string Name;  // a label rebuilt from the other fields
    int MaxLevelNumber = 0;
    int DelayForHintMinute = 0;
    int DelayForAnswerMinute = 0;

    void RebuildName();
};

class LNS_Manager : public engine::Component {
public:
    static constexpr const char* SettingsPath = "Settings/Notifications";
    static constexpr int FirstMockId = 1000;  // come-back message k is 1000 + k
    static constexpr int HintId = 2001;
    static constexpr int AnswerId = 2002;
    static constexpr int TestId = 858;
    static constexpr const char* ChannelId = "channel_id";  // everything goes to this one channel
    // So that the come-back ids stay below the hint pair's.
    static constexpr int MaxMockCount = HintId - FirstMockId;

    static LNS_Manager* Instance() { return _instance.Get(); }

    std::vector<int> MockDelayHours;
    std::vector<NotifacationClass> MocksMessages;
    std::vector<HintNotifactionClass> HintNotificationsHour;
    std::string GameName;  // the title of a come-back message that has none

    // Reads the settings; problems (an empty timing table, too many come-back delays, negative delays)
    // go to reader. What is wrong is left out, so the game runs with the rest.
    void ReadSettings(const nlohmann::json& settings, FieldReader& reader);

    // A regular level starts: replaces the pending hint pair with this level's.
    void PlayLevel(int levelIndex);
    void EndLevel();
    // Fires time minutes from now with the reminder icons; logs "Notif: " and the title.
    void SendNotification(int id, const std::string& title, const std::string& body, int time);
    // Fires second seconds from now with the test icons.
    void SendNotificationSecond(int id, const std::string& title, const std::string& body, int second);
    void CancelNotidation(int id);
    void CancelAllNotifications();
    // The first row, in order, whose MaxLevelNumber is above levelIndex, else the last; null when the
    // table is empty.
    const HintNotifactionClass* GetMyHintInfo(int levelIndex) const;
    // A message not used since the pool was last cleared, drawn uniformly; the pool is cleared when every
    // message is used. Null when the pool is empty.
    NotifacationClass* GetRandomMessageForMock();
    void SendMocksMessages();

protected:
    void Awake() override { _instance = this; }
    void Start() override;

private:
    // The world's notification module; the first time it is missing, an error is logged.
    engine::Notifications* Service();
    void Schedule(int id, const std::string& title, const std::string& body, std::int64_t secondsFromNow,
                  const char* smallIcon, const char* largeIcon);

    bool _reportedNoService = false;
    static inline engine::Ref<LNS_Manager> _instance;
};
