/*
 * Carries out on the desktop the calls the game makes to its native plug-in by name. The
 * constructor fills _methods with one handler per method name, and CallStatic looks the name up
 * and runs it; each handler checks its arguments with Expect before reading them. Failures leave
 * as NativePluginError, while an answer such as the timer reading is queued in _messages until
 * TakeMessages fetches it. The timer handlers share _counted, _runningSince and _timerRunning.
 */
#include "services/DesktopPlugin.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/Device.h"
#include "engine/Notifications.h"
#include "engine/World.h"
#include "services/AndroidBridge.h"
#include "services/LNS_Manager.h"
#include "menus/UI_Toast.h"

namespace {

// What a method expects: 's' a string, 'i' a 32-bit integer, one letter an argument.
void Expect(const std::string& method, const std::vector<PluginArgument>& arguments, const std::string& kinds) {
    // The sizes are compared first, and the loop stops at the first mismatch, so arguments[i] is
    // never read past the end. "issi" wants exactly four arguments: integer, string, string,
    // integer.
    bool fits = arguments.size() == kinds.size();
    for (std::size_t i = 0; fits && i < kinds.size(); ++i)
        fits = kinds[i] == 's' ? std::holds_alternative<std::string>(arguments[i])
                               : std::holds_alternative<std::int32_t>(arguments[i]);
    if (!fits) throw NativePluginError(method + ": wrong arguments");
}

// Call this and Number only after Expect: the index is unchecked, and std::get throws its own
// exception on the wrong type instead of a NativePluginError.
const std::string& Text(const std::vector<PluginArgument>& arguments, std::size_t i) {
    return std::get<std::string>(arguments[i]);
}

std::int32_t Number(const std::vector<PluginArgument>& arguments, std::size_t i) {
    return std::get<std::int32_t>(arguments[i]);
}

void Open(const std::string& method, const std::string& address) {
    if (!engine::World::Current().Device().OpenUrl(address)) throw NativePluginError(method + ": cannot open " + address);
}

// Turns a missing service into an error that names the calling method, so handlers can use the
// reference without a test.
engine::Notifications& Notifications(const std::string& method) {
    engine::Notifications* notifications = engine::Notifications::Current();
    if (!notifications) throw NativePluginError(method + ": this run has no notification service");
    return *notifications;
}

} // namespace

DesktopPlugin::DesktopPlugin() {
    _methods["SendAPK"] = [](const Arguments& a) {
        Expect("SendAPK", a, "s");
        throw NativePluginError("SendAPK: sharing the installation package is not supported on the desktop");
    };
    _methods["Rate"] = [](const Arguments& a) {
        Expect("Rate", a, "s");
        Open("Rate", Text(a, 0));
    };
    _methods["ShowToast"] = [](const Arguments& a) {
        Expect("ShowToast", a, "s");
        UI_Toast* toast = UI_Toast::Instance();
        if (!toast) throw NativePluginError("ShowToast: there is no toast in this run");
        toast->Show(Text(a, 0));
    };
    _methods["SendEmail"] = [](const Arguments& a) {
        Expect("SendEmail", a, "sss");
        Open("SendEmail", MailtoAddress(Text(a, 0), Text(a, 1), Text(a, 2)));
    };
    // Clears the time but not the running state: a running timer goes on from zero, a stopped one
    // stays at zero until it is started.
    _methods["ResetTimer"] = [this](const Arguments& a) {
        Expect("ResetTimer", a, "");
        _counted = {};
        _runningSince = Clock::now();
    };
    _methods["GetTimer"] = [this](const Arguments& a) {
        Expect("GetTimer", a, "");
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", TimerSeconds());
        // The reading is queued as a "Log" message, not returned, since CallStatic returns
        // nothing. After 12.34 seconds it reads "Timer: 12.3 s", with " (stopped)" added when the
        // timer is not running.
        _messages.push_back({"Log", std::string("Timer: ") + seconds + " s" + (_timerRunning ? "" : " (stopped)")});
    };
    _methods["StartTimerService"] = [this](const Arguments& a) {
        Expect("StartTimerService", a, "");
        // A second start must not move _runningSince, or the time since the first would be lost.
        if (_timerRunning) return;
        _timerRunning = true;
        _runningSince = Clock::now();
    };
    _methods["StopTimerService"] = [this](const Arguments& a) {
        Expect("StopTimerService", a, "");
        if (!_timerRunning) return;
        // The finished stretch is added to the total before the flag drops, so stopping and
        // starting again continues the count. The early return keeps a second stop from adding the
        // same stretch twice.
        _counted += Clock::now() - _runningSince;
        _timerRunning = false;
    };
    // The arguments are id, title, body and delay in seconds. The service takes an absolute time,
    // so the delay is added to the device's Unix time: 90 means a minute and a half from now.
    _methods["SetAlarm"] = [](const Arguments& a) {
        Expect("SetAlarm", a, "issi");
        if (Number(a, 3) < 0) throw NativePluginError("SetAlarm: a negative delay");
        engine::Notifications& notifications = Notifications("SetAlarm");
        notifications.Schedule({.Id = Number(a, 0), .Title = Text(a, 1), .Body = Text(a, 2), .SmallIcon = "littletornik",
                                .LargeIcon = "tornik", .ChannelId = LNS_Manager::ChannelId,
                                .FireAt = engine::World::Current().Device().UnixTime() + Number(a, 3)});
    };
    _methods["CancenlAlarm"] = [](const Arguments& a) {
        Expect("CancenlAlarm", a, "i");
        Notifications("CancenlAlarm").Cancel(Number(a, 0));
    };
}

// Method names must match the keys in _methods exactly, including the spelling "CancenlAlarm".
void DesktopPlugin::CallStatic(const std::string& className, const std::string& method, const Arguments& arguments) {
    if (className != AndroidBridge::PluginClass) throw NativePluginError("no native class " + className);
    auto found = _methods.find(method);
    if (found == _methods.end()) throw NativePluginError("no method " + method + " in " + className);
    found->second(arguments);
}

// The exchange leaves the queue empty, so each message is handed out once.
std::vector<PluginMessage> DesktopPlugin::TakeMessages() { return std::exchange(_messages, {}); }

// The address has a character list of its own, with @ and +, which are ordinary parts of a mail
// address; the lists for subject and text leave them out.
std::string DesktopPlugin::MailtoAddress(const std::string& to, const std::string& subject, const std::string& text) {
    return "mailto:" + engine::Device::PercentEncoded(to, "@.-_~+") + "?subject=" + engine::Device::PercentEncoded(subject, ".-_~") +
           "&body=" + engine::Device::PercentEncoded(text, ".-_~");
}

// Finished stretches plus the current one: 5 seconds counted earlier and a restart 3 seconds ago
// give 8.
double DesktopPlugin::TimerSeconds() const {
    Clock::duration total = _counted + (_timerRunning ? Clock::now() - _runningSince : Clock::duration{});
    return std::chrono::duration<double>(total).count();
}
