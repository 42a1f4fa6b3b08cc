/*
 * Carries calls from the game to the native plug-in and messages back. The device methods only
 * pack their arguments and go through Call, which finds the plug-in's method by name and turns a
 * failure into a log line and false. In the other direction, Update takes the waiting messages
 * each frame and ReceiveMessage passes each to its handler.
 */
#include "services/AndroidBridge.h"

#include "engine/Log.h"
#include "engine/World.h"

void AndroidBridge::Awake() {
    // The first bridge to wake stays. Comparing with this keeps the registered bridge from
    // destroying its own object.
    if (_instance && _instance.Get() != this) {
        GetWorld().Destroy(Owner());
        return;
    }
    _instance = this;
    GetWorld().Scenes().MarkSurvivor(Owner());
}

void AndroidBridge::Update() {
    if (!Plugin) return;
    // Declared outside the try block: if TakeMessages throws, the list stays empty and the loop
    // below does nothing.
    std::vector<PluginMessage> messages;
    try {
        messages = Plugin->TakeMessages();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("AndroidBridge: the plug-in's messages are lost: ") + error.what());
    }
    for (const PluginMessage& message : messages) ReceiveMessage(message);
}

bool AndroidBridge::Call(const char* method, const std::vector<PluginArgument>& arguments) {
    if (!Plugin) {
        engine::Log::Error(std::string("AndroidBridge.") + method + ": there is no native plug-in");
        return false;
    }
    try {
        Plugin->CallStatic(PluginClass, method, arguments);
        // True means only that the call returned without throwing, not that the device has done
        // what was asked.
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("AndroidBridge.") + method + " failed: " + error.what());
    } catch (...) {
        // An exception of another type carries no text to log, so only the method is named.
        engine::Log::Error(std::string("AndroidBridge.") + method + " failed");
    }
    return false;
}

bool AndroidBridge::SendAPK(const std::string& package) { return Call("SendAPK", {package}); }
bool AndroidBridge::Rate(const std::string& link) { return Call("Rate", {link}); }
bool AndroidBridge::ShowToast(const std::string& str) { return Call("ShowToast", {str}); }
bool AndroidBridge::SendEmail(const std::string& to, const std::string& subject, const std::string& text) {
    return Call("SendEmail", {to, subject, text});
}
bool AndroidBridge::ResetTimer() { return Call("ResetTimer", {}); }
bool AndroidBridge::GetTimer() { return Call("GetTimer", {}); }
bool AndroidBridge::StartTimerService() { return Call("StartTimerService", {}); }
bool AndroidBridge::StopTimerService() { return Call("StopTimerService", {}); }
bool AndroidBridge::SetAlarm(std::int32_t id, const std::string& title, const std::string& body, std::int32_t sec) {
    // The plug-in gets the arguments in this order, so it must match the order its method expects.
    return Call("SetAlarm", {id, title, body, sec});
}
// The plug-in's method is spelt so.
bool AndroidBridge::CancelAlarm(std::int32_t id) { return Call("CancenlAlarm", {id}); }

void AndroidBridge::Log(const std::string& l) { engine::Log::Info(l); }

// The value is dropped, but the handler keeps the message from being logged as unknown.
void AndroidBridge::SetDeviceID(const std::string&) {}

// The plug-in answers "1" when an application it was asked about is installed; the game asks nothing
// of it yet.
void AndroidBridge::HasApplication(const std::string&) {}

void AndroidBridge::ReceiveMessage(const PluginMessage& message) {
    // Names are compared exactly, including case.
    if (message.Method == "Log") Log(message.Argument);
    else if (message.Method == "SetDeviceID") SetDeviceID(message.Argument);
    else if (message.Method == "HasApplication") HasApplication(message.Argument);
    else engine::Log::Warning("AndroidBridge: the plug-in sent an unknown message " + message.Method);
}
