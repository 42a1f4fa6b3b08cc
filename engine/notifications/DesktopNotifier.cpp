// The desktop's notification service (org.freedesktop.Notifications) through sd-bus. Every call is
// asynchronous with a short timeout and its answer is read in the frame: a blocking call to a service
// that does not answer would stall the game for sd-bus's default 25 seconds.
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include <systemd/sd-bus.h>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Notifications.h"

namespace engine {
namespace {

constexpr const char* Service = "org.freedesktop.Notifications";
constexpr const char* ObjectPath = "/org/freedesktop/Notifications";
constexpr const char* Interface = "org.freedesktop.Notifications";
// Two seconds, in the unit sd_bus_call_async takes. After that the handler gets an error reply, so
// an entry in _notifyCalls does not wait for ever on a silent service.
constexpr std::uint64_t CallTimeoutMicroseconds = 2'000'000;

// sd-bus reports failure as a negative errno while strerror wants it positive: -2 is looked up as
// 2, "No such file or directory".
std::string ErrorText(int negativeErrno) { return std::strerror(-negativeErrno); }

// The body is read as a small HTML-like markup by servers that say "body-markup".
std::string EscapeMarkup(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        // Each source character is replaced once, in a single pass, so the ampersand that begins a
        // replacement is not itself escaped again.
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// The URI has an empty host part, so the path must be absolute and bring its own leading slash;
// Notifications::IconFile makes it so.
std::string FileUri(const std::filesystem::path& file) { return "file://" + Device::PercentEncoded(file.string(), "/-._~"); }

// The freedesktop urgency: 0 low, 1 normal. Nothing the game sends is critical, which never expires.
std::uint8_t Urgency(int importance) { return importance < 3 ? 0 : 1; }

// A notification can sit in three places: _waiting until the capabilities are known, _notifyCalls
// while its Notify call is unanswered, and _serverIds once the service has given it an id. Close
// has to look at all three, since a cancellation can come at any of these stages. The reply and
// signal handlers are static because sd-bus takes plain function pointers; they get the object
// back through the user pointer and run inside Update's sd_bus_process.
class DesktopNotifier : public NotificationBackend {
public:
    DesktopNotifier(sd_bus* bus, std::string appName) : _bus(bus), _appName(std::move(appName)) {
        // Asked first because the answer decides whether bodies are escaped; Show queues
        // deliveries until OnCapabilities has run.
        sd_bus_message* call = NewCall("GetCapabilities");
        if (call) Send(call, &DesktopNotifier::OnCapabilities);
        // With no slot asked for, the subscription lives as long as the bus connection. The
        // connection keeps this as a raw pointer, so the object must stay at its address until the
        // destructor closes the bus.
        int r = sd_bus_match_signal_async(_bus, nullptr, Service, ObjectPath, Interface, "NotificationClosed",
                                          &DesktopNotifier::OnClosedSignal, nullptr, this);
        if (r < 0) Log::Warning("Desktop notifications: cannot follow closed notifications: " + ErrorText(r));
    }

    ~DesktopNotifier() override { sd_bus_close_unref(_bus); }

    // Sends one Notify call, or queues the delivery while the capabilities are unknown. The
    // service's id for the notification arrives later, in OnNotifyReply.
    void Show(const NotificationDelivery& delivery) override {
        if (!_capabilitiesKnown) {
            _waiting.push_back(delivery);
            return;
        }
        const Notification& n = delivery.Entry;
        sd_bus_message* call = NewCall("Notify");
        if (!call) return;
        auto shown = _serverIds.find(n.Id);
        // 0 asks the service for a new notification; the id of one still shown makes it replace
        // that one in place, so showing the same id twice does not stack two.
        std::uint32_t replaces = shown == _serverIds.end() ? 0 : shown->second;
        std::string icon = delivery.SmallIconFile.empty() ? "" : FileUri(delivery.SmallIconFile);
        std::string body = _bodyMarkup ? EscapeMarkup(n.Body) : n.Body;
        // The arguments must be appended in the order of Notify's signature: application name,
        // replaced id, icon, title, body, actions, hints, timeout. The final 0 is the element
        // count of the actions array, which stays empty.
        int r = sd_bus_message_append(call, "susssas", _appName.c_str(), replaces, icon.c_str(), n.Title.c_str(),
                                      body.c_str(), 0);
        if (r >= 0) {
            if (delivery.LargeIconFile.empty()) {
                // The number after the signature is the count of dictionary entries; each entry is
                // then a key, the type of its variant and the value. With a large icon there are
                // two entries, so the count must be 2.
                r = sd_bus_message_append(call, "a{sv}", 1, "urgency", "y", Urgency(n.Importance));
            } else {
                std::string image = FileUri(delivery.LargeIconFile);
                r = sd_bus_message_append(call, "a{sv}", 2, "urgency", "y", Urgency(n.Importance), "image-path",
                                          "s", image.c_str());
            }
        }
        // A timeout of -1 leaves it to the service how long the notification stays up.
        if (r >= 0) r = sd_bus_message_append(call, "i", -1);
        if (r < 0) {
            Log::Error("Desktop notifications: notification " + std::to_string(n.Id) + " not sent: " + ErrorText(r));
            // Send would drop this reference, but an incomplete message does not get that far, so
            // it is released here.
            sd_bus_message_unref(call);
            return;
        }
        if (std::uint64_t cookie = Send(call, &DesktopNotifier::OnNotifyReply)) {
            _notifyCalls[cookie] = n.Id;
            // Showing an id again takes back an earlier cancellation, whose mark would otherwise
            // make OnNotifyReply close the new notification.
            _closeWhenShown.erase(n.Id);
        }
    }

    // Cancels at whatever stage the notification is: a queued one is dropped, one whose Notify
    // call is unanswered is marked, and one already shown is closed by the service's id. An
    // unknown id does nothing.
    void Close(int id) override {
        std::erase_if(_waiting, [id](const NotificationDelivery& d) { return d.Entry.Id == id; });
        // The service's id is not known yet, so there is nothing to close; OnNotifyReply finds the
        // mark and closes it as soon as the id arrives.
        for (const auto& [cookie, callId] : _notifyCalls)
            if (callId == id) _closeWhenShown.insert(id);
        auto shown = _serverIds.find(id);
        if (shown == _serverIds.end()) return;
        SendClose(shown->second);
        _serverIds.erase(shown);
    }

    void CloseAll() override {
        // The ids are gathered first because Close erases from _serverIds and _waiting, which
        // would break a loop running over them. The set also merges an id found at several stages,
        // such as one shown and being replaced.
        std::set<int> ids;
        for (const auto& [id, serverId] : _serverIds) ids.insert(id);
        for (const auto& [cookie, id] : _notifyCalls) ids.insert(id);
        for (const NotificationDelivery& d : _waiting) ids.insert(d.Entry.Id);
        for (int id : ids) Close(id);
    }

    // Must run regularly: replies, timeouts and signals are handled only from here, and queued
    // messages are written out as well.
    void Update() override {
        if (_broken) return;
        // A bounded number of messages a frame, so a flood from the bus cannot hold the frame.
        for (int i = 0; i < 64; ++i) {
            // Handles at most one message per call and runs its handler before returning. 0 means
            // there is nothing left to do for now.
            int r = sd_bus_process(_bus, nullptr);
            if (r == 0) break;
            if (r < 0) {
                Log::Warning("Desktop notifications: the bus connection is lost: " + ErrorText(r));
                // Not reset anywhere in this class: from here on Update does nothing and NewCall
                // returns null, so the error is logged once and not every frame.
                _broken = true;
                break;
            }
        }
    }

private:
    // The caller owns the message and must hand it to Send or unref it. Null means the connection
    // is lost or the message could not be made.
    sd_bus_message* NewCall(const char* method) {
        if (_broken) return nullptr;
        sd_bus_message* call = nullptr;
        int r = sd_bus_message_new_method_call(_bus, &call, Service, ObjectPath, Interface, method);
        if (r < 0) {
            Log::Error(std::string("Desktop notifications: cannot make ") + method + ": " + ErrorText(r));
            return nullptr;
        }
        return call;
    }

    // Sends and drops our reference; the answer (or a timeout) reaches handler during Update.
    // Returns the call's cookie, 0 when it could not be sent.
    std::uint64_t Send(sd_bus_message* call, sd_bus_message_handler_t handler) {
        int r = sd_bus_call_async(_bus, nullptr, call, handler, this, CallTimeoutMicroseconds);
        std::uint64_t cookie = 0;
        // sd-bus numbers a message when it is sent, so the cookie can be read only after the call
        // and before our reference is dropped.
        if (r >= 0) sd_bus_message_get_cookie(call, &cookie);
        else Log::Error("Desktop notifications: call not sent: " + ErrorText(r));
        // Dropped on failure too, so callers must not touch the message after Send. A message
        // still queued is kept alive by sd-bus's own reference.
        sd_bus_message_unref(call);
        return cookie;
    }

    void SendClose(std::uint32_t serverId) {
        sd_bus_message* call = NewCall("CloseNotification");
        if (!call) return;
        if (sd_bus_message_append(call, "u", serverId) < 0) {
            sd_bus_message_unref(call);
            return;
        }
        Send(call, &DesktopNotifier::OnCloseReply);
    }

    // Tells an error reply from a normal one and logs it. A timeout arrives as an error reply too;
    // the error's text is optional, so its name stands in for it.
    static bool Failed(sd_bus_message* reply, const char* what) {
        const sd_bus_error* error = sd_bus_message_get_error(reply);
        if (!error) return false;
        Log::Warning(std::string("Desktop notifications: ") + what + " failed: " + (error->message ? error->message : error->name));
        return true;
    }

    static int OnCapabilities(sd_bus_message* reply, void* self, sd_bus_error*) {
        auto& notifier = *static_cast<DesktopNotifier*>(self);
        if (!Failed(reply, "GetCapabilities") && sd_bus_message_enter_container(reply, 'a', "s") >= 0) {
            const char* capability = nullptr;
            // Reading gives 1 for each string and 0 at the end of the array, which ends the loop.
            while (sd_bus_message_read(reply, "s", &capability) > 0)
                if (std::strcmp(capability, "body-markup") == 0) notifier._bodyMarkup = true;
            sd_bus_message_exit_container(reply);
        }
        // Set on failure as well, so queued notifications go out with the body unescaped. It must
        // come before the loop, or Show would put each delivery back into _waiting.
        notifier._capabilitiesKnown = true;
        std::vector<NotificationDelivery> waiting = std::move(notifier._waiting);
        for (const NotificationDelivery& delivery : waiting) notifier.Show(delivery);
        return 0;
    }

    static int OnNotifyReply(sd_bus_message* reply, void* self, sd_bus_error*) {
        auto& notifier = *static_cast<DesktopNotifier*>(self);
        std::uint64_t cookie = 0;
        // The reply names the call it answers by that call's cookie, which is how several Notify
        // calls under way are told apart.
        sd_bus_message_get_reply_cookie(reply, &cookie);
        auto call = notifier._notifyCalls.find(cookie);
        if (call == notifier._notifyCalls.end()) return 0;
        const int id = call->second;
        // Removed before the reply is checked, so a failed call does not linger as one still under
        // way.
        notifier._notifyCalls.erase(call);
        std::uint32_t serverId = 0;
        if (Failed(reply, "Notify") || sd_bus_message_read(reply, "u", &serverId) < 0) return 0;
        // Cancelled while the call was under way: it is closed at once and not entered in
        // _serverIds.
        if (notifier._closeWhenShown.erase(id) > 0) {
            notifier.SendClose(serverId);
            return 0;
        }
        notifier._serverIds[id] = serverId;
        return 0;
    }

    static int OnCloseReply(sd_bus_message* reply, void*, sd_bus_error*) {
        Failed(reply, "CloseNotification");
        return 0;
    }

    // The service closed one (timed out, dismissed): its id may be given to another notification.
    static int OnClosedSignal(sd_bus_message* signal, void* self, sd_bus_error*) {
        auto& notifier = *static_cast<DesktopNotifier*>(self);
        std::uint32_t serverId = 0;
        if (sd_bus_message_read(signal, "u", &serverId) < 0) return 0;
        // Kept, the old id would make a later Show replace, or a later Close remove, a
        // notification that is no longer ours.
        std::erase_if(notifier._serverIds, [serverId](const auto& entry) { return entry.second == serverId; });
        return 0;
    }

    sd_bus* _bus;
    std::string _appName;
    bool _broken = false;
    bool _capabilitiesKnown = false;
    bool _bodyMarkup = false;
    std::vector<NotificationDelivery> _waiting;     // until the service has said whether it reads markup
    std::map<std::uint64_t, int> _notifyCalls;      // Notify calls awaiting their answer: cookie -> our id
    std::set<int> _closeWhenShown;                  // cancelled while their Notify call was on the way
    std::map<int, std::uint32_t> _serverIds;        // shown: our id -> the service's id
};

} // namespace

// An empty address means the user's session bus. Returns null when there is no connection;
// Notifications takes a null backend to mean a RecordingNotifier.
std::unique_ptr<NotificationBackend> CreateDesktopNotifier(const std::string& busAddress, const std::string& appName) {
    sd_bus* bus = nullptr;
    int r = 0;
    if (busAddress.empty()) {
        r = sd_bus_open_user(&bus);
    } else {
        r = sd_bus_new(&bus);
        if (r >= 0) r = sd_bus_set_address(bus, busAddress.c_str());
        // The address leads to a bus daemon and not to a single peer, so sd-bus has to introduce
        // itself to the daemon when it starts. This must be set before sd_bus_start.
        if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
        if (r >= 0) r = sd_bus_start(bus);
    }
    if (r < 0) {
        Log::Warning("No desktop notifications (no session bus): " + ErrorText(r));
        // Releases a half-made connection; sd-bus accepts null here, which is what bus still is if
        // it was not created. On success the notifier takes ownership instead.
        sd_bus_unref(bus);
        return nullptr;
    }
    return std::make_unique<DesktopNotifier>(bus, appName);
}

} // namespace engine
