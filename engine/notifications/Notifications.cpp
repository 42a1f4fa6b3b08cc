/*
 * Keeps scheduled notifications until they are due and then hands them to a backend for showing.
 * Each one lives both in _pending, which the game reads, and as JSON in the world's Prefs, from
 * which the constructor loads it again after a restart. Schedule, Cancel and DeliverDue change the
 * two together, and code that touches one must touch the other. A frame step drives it all: it
 * updates the backend every frame and looks for due entries at a fixed interval.
 */
#include "engine/Notifications.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Commands.h"
#include "engine/Log.h"

namespace engine {
namespace {

using nlohmann::json;

std::string StoreKey(int id) { return Notifications::StoreKeyPrefix + std::to_string(id); }

std::string ToStored(const Notification& n) {
    // The id is not among the fields because the key carries it. A field added here must be read
    // in FromStored, where a missing field makes the whole entry count as damaged.
    return json{{"Title", n.Title},         {"Body", n.Body},           {"SmallIcon", n.SmallIcon},
                {"LargeIcon", n.LargeIcon}, {"ChannelId", n.ChannelId}, {"Importance", n.Importance},
                {"FireAt", n.FireAt}}
        .dump(-1, ' ', false, json::error_handler_t::replace);  // an authored text need not be UTF-8
}

std::optional<Notification> FromStored(int id, const std::string& text) {
    // With exceptions off, broken text gives a discarded value, which is not an object and fails
    // the next test.
    json stored = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!stored.is_object()) return std::nullopt;
    try {
        Notification n;
        n.Id = id;
        // at() throws for a missing field and get() for a wrong type; both derive from
        // json::exception and end in the catch below.
        n.Title = stored.at("Title").get<std::string>();
        n.Body = stored.at("Body").get<std::string>();
        n.SmallIcon = stored.at("SmallIcon").get<std::string>();
        n.LargeIcon = stored.at("LargeIcon").get<std::string>();
        n.ChannelId = stored.at("ChannelId").get<std::string>();
        n.Importance = stored.at("Importance").get<int>();
        n.FireAt = stored.at("FireAt").get<std::int64_t>();
        return n;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

// The id after the prefix, when the rest is a plain decimal number.
std::optional<int> IdOfKey(const std::string& key) {
    const std::string_view prefix = Notifications::StoreKeyPrefix;
    if (key.rfind(prefix, 0) != 0) return std::nullopt;
    const char* first = key.data() + prefix.size();
    const char* last = key.data() + key.size();
    int id = 0;
    auto [end, error] = std::from_chars(first, last, id);
    // The number must fill the whole rest of the key: "12x" stops early, an empty rest has no
    // digits, and a value too large for int reports an error. "-5" is accepted, since ids are
    // signed.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return id;
}

std::string LocalTimeText(std::int64_t unixSeconds) {
    std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

} // namespace

// Without a backend a RecordingNotifier takes its place, so _backend is not null and the other
// methods use it unchecked. Entries that came due while the game was not running are loaded like
// the rest and shown at the first check.
Notifications::Notifications(World& world, std::unique_ptr<NotificationBackend> backend)
    : _world(world), _backend(backend ? std::move(backend) : std::make_unique<RecordingNotifier>()),
      _stepId(world.AddFrameStep(FramePhase::Input, [this](float dt) { Step(dt); })) {
    LoadStored();
    world.Commands().Add("notifications", [this](const std::vector<std::string>& args) {
        if (!args.empty()) return std::string("usage: notifications");
        LogStored();
        return std::string();
    });
}

// The step holds this, so it has to be gone before the object is.
Notifications::~Notifications() { _world.RemoveFrameStep(_stepId); }

// Null when there is no World or when the World has no such module, so callers must check.
Notifications* Notifications::Current() {
    return World::Exists() ? World::Current().FindModule<Notifications>() : nullptr;
}

// Registering an id again replaces the channel. Notifications scheduled earlier keep the
// importance that Schedule copied into them.
void Notifications::RegisterChannel(NotificationChannel channel) {
    std::string id = channel.Id;
    _channels[id] = std::move(channel);
}

const NotificationChannel* Notifications::FindChannel(const std::string& id) const {
    auto found = _channels.find(id);
    return found == _channels.end() ? nullptr : &found->second;
}

// An id already scheduled is overwritten in both places. A known channel decides the importance;
// with an unknown one the notification keeps its own. A FireAt in the past is delivered at the
// next check.
void Notifications::Schedule(Notification notification) {
    if (const NotificationChannel* channel = FindChannel(notification.ChannelId))
        notification.Importance = channel->Importance;
    // Stored before the move below, which may leave the notification's texts empty.
    _world.Prefs().SetString(StoreKey(notification.Id), ToStored(notification));
    _pending[notification.Id] = std::move(notification);
}

void Notifications::Cancel(int id) {
    if (_pending.erase(id) > 0) _world.Prefs().DeleteKey(StoreKey(id));
    // Also done for an id that is not pending, since it may have been delivered already and still
    // be on show.
    _backend->Close(id);
}

void Notifications::CancelAll() {
    // The keys are deleted while _pending still lists them; clearing first would leave them in
    // Prefs to be loaded at the next start.
    for (const auto& [id, notification] : _pending) _world.Prefs().DeleteKey(StoreKey(id));
    _pending.clear();
    _backend->CloseAll();
}

// Returns copies, so the caller may schedule or cancel while walking the list.
std::vector<Notification> Notifications::Pending() const {
    std::vector<Notification> pending;
    for (const auto& [id, notification] : _pending) pending.push_back(notification);
    return pending;
}

// The pointer leads into _pending and dangles once the notification is cancelled or delivered.
const Notification* Notifications::Find(int id) const {
    auto found = _pending.find(id);
    return found == _pending.end() ? nullptr : &found->second;
}

void Notifications::DeliverDue() {
    const std::int64_t now = _world.Device().UnixTime();
    // Due entries are copied out because the second loop erases from _pending.
    std::vector<Notification> due;
    for (const auto& [id, notification] : _pending)
        if (notification.FireAt <= now) due.push_back(notification);
    // Shown oldest first: at time 105, entries for 100, 90 and 110 give 90, then 100, while 110
    // stays scheduled.
    std::stable_sort(due.begin(), due.end(), [](const Notification& a, const Notification& b) { return a.FireAt < b.FireAt; });
    for (Notification& notification : due) {
        // Off the schedule before it is shown, so it is shown once even if this run stops right after.
        _pending.erase(notification.Id);
        _world.Prefs().DeleteKey(StoreKey(notification.Id));
        NotificationDelivery delivery{notification, IconFile(notification.SmallIcon), IconFile(notification.LargeIcon)};
        _backend->Show(delivery);
    }
}

void Notifications::Step(float deltaTime) {
    _backend->Update();
    _untilCheck -= deltaTime;
    if (_untilCheck > 0) return;
    // Set afresh rather than added to, so one very long frame leads to one check and not to
    // several in a row.
    _untilCheck = CheckInterval;
    DeliverDue();
}

void Notifications::LoadStored() {
    for (const Prefs::Entry& entry : _world.Prefs().All()) {
        std::optional<int> id = IdOfKey(entry.Key);
        if (!id) continue;
        std::optional<Notification> notification;
        if (entry.Type == Prefs::ValueType::String) notification = FromStored(*id, entry.StringValue);
        if (!notification) {
            Log::Error("Scheduled notification " + entry.Key + " is damaged and is dropped");
            // Deleted so that the same damaged entry is not reported at every start. An entry
            // under the prefix that is not a string counts as damaged too.
            _world.Prefs().DeleteKey(entry.Key);
            continue;
        }
        _pending[*id] = std::move(*notification);
    }
}

// Reads Prefs and not _pending, so it lists what a restart would find. Entries that cannot be read
// are passed over.
void Notifications::LogStored() const {
    int count = 0;
    for (const Prefs::Entry& entry : _world.Prefs().All()) {
        std::optional<int> id = IdOfKey(entry.Key);
        if (!id || entry.Type != Prefs::ValueType::String) continue;
        if (std::optional<Notification> n = FromStored(*id, entry.StringValue)) {
            Log::Info(entry.Key + " due " + LocalTimeText(n->FireAt) + ": " + n->Title);
            ++count;
        }
    }
    if (count == 0) Log::Info("No notification is scheduled");
}

std::filesystem::path Notifications::IconFile(const std::string& name) const {
    if (name.empty()) return {};
    std::optional<std::filesystem::path> file = _world.Resources().Find("Icons/" + name, {".png"});
    if (!file) {
        Log::Warning("Notification icon " + name + " not found under Icons/");
        return {};
    }
    // The desktop service is another process with its own working directory, so a relative path
    // would not lead it to the file.
    return std::filesystem::absolute(*file);
}

} // namespace engine
