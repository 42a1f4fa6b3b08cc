#pragma once
// Local notifications: a schedule kept in the player's profile, delivered when due.
//
//   Notifications(world, backend)   the module; checks the schedule once a second at FramePhase::Input
//   Notifications::Current()        the world's notification module, or null
//   RegisterChannel(channel)        a channel's name and importance, copied into what is scheduled on it
//   Schedule(notification)          by id: a second one with the same id replaces the first
//   Cancel(id) / CancelAll()        pending ones are dropped, shown ones closed
//   Pending() / Find(id)            what is scheduled and not yet shown
//   the line `notifications`        (World::Commands(): scripts and the console) logs what the store holds,
//                                   "Notification:<id> due <local time>: <title>" a line
//
//   Notification                    id, title, body, icon names, channel, due time in Unix seconds
//   NotificationBackend             where due notifications go:
//     RecordingNotifier             logs them and keeps them (headless runs, tests)
//     CreateDesktopNotifier(addr)   the desktop's notification service over D-Bus
//
// Each scheduled notification is one store key ("Notification:<id>", a JSON string), written when it is
// scheduled and deleted when it is shown or cancelled, so one that fell due while the game was closed
// is shown at the first check of the next run, once. Texts are UTF-8 in reading order, unshaped.
// Icon names are files under the content root: "Icons/<name>.png".
// Main thread only; the desktop service's answers are read in the frame, never waited for.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"

namespace engine {

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = 3;  // the phone's scale: 1 min, 2 low, 3 default, 4 high
};

struct Notification {
    int Id = 0;
    std::string Title;
    std::string Body;
    std::string SmallIcon;  // icon names
    std::string LargeIcon;
    std::string ChannelId;
    int Importance = 3;      // the channel's, taken when scheduled: the desktop has no channels
    std::int64_t FireAt = 0; // Unix seconds
};

// A due notification with its icons found under the content root (empty paths when missing).
struct NotificationDelivery {
    Notification Entry;
    std::filesystem::path SmallIconFile;
    std::filesystem::path LargeIconFile;
};

class NotificationBackend {
public:
    virtual ~NotificationBackend() = default;
    // Shows it, replacing what is shown under the same id.
    virtual void Show(const NotificationDelivery& delivery) = 0;
    // Closes the shown notification with this id; nothing when none is shown.
    virtual void Close(int id) = 0;
    virtual void CloseAll() = 0;
    // Once a frame: reads the service's answers.
    virtual void Update() {}
};

// Writes "Notification shown: <id> <title>: <body>" and "Notification closed: <id>" to the log.
class RecordingNotifier : public NotificationBackend {
public:
    void Show(const NotificationDelivery& delivery) override;
    void Close(int id) override;
    void CloseAll() override;

    const std::vector<NotificationDelivery>& Shown() const { return _shown; }
    const std::vector<int>& Closed() const { return _closed; }

private:
    std::vector<NotificationDelivery> _shown;
    std::vector<int> _closed;
    std::vector<int> _open;
};

// org.freedesktop.Notifications on the bus at busAddress ("unix:path=..."), or on the user's session bus
// when it is empty. Null, with a logged warning, when there is no such bus. appName goes with every
// notification.
std::unique_ptr<NotificationBackend> CreateDesktopNotifier(const std::string& busAddress, const std::string& appName);

class Notifications : public Module {
public:
    static constexpr const char* StoreKeyPrefix = "Notification:";
    static constexpr float CheckInterval = 1.0f;  // seconds of frame time between looks at the schedule

    // Reads what earlier runs left in the world's store.
    Notifications(World& world, std::unique_ptr<NotificationBackend> backend);
    ~Notifications() override;
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;

    static Notifications* Current();

    void RegisterChannel(NotificationChannel channel);
    const NotificationChannel* FindChannel(const std::string& id) const;

    void Schedule(Notification notification);
    void Cancel(int id);
    void CancelAll();

    // By id.
    std::vector<Notification> Pending() const;
    const Notification* Find(int id) const;

    // Shows every notification due by the device's clock; the frame calls it once a second.
    void DeliverDue();
    NotificationBackend& Backend() { return *_backend; }

private:
    void Step(float deltaTime);
    void LoadStored();
    void LogStored() const;
    std::filesystem::path IconFile(const std::string& name) const;

    World& _world;
    std::unique_ptr<NotificationBackend> _backend;
    std::map<int, Notification> _pending;
    std::map<std::string, NotificationChannel> _channels;
    float _untilCheck = 0;  // the first frame looks at once: a run starts with what fell due while closed
    int _stepId = 0;
};

} // namespace engine
