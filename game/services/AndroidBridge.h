#pragma once
// The game's end of its native plug-in (the class "com.kavo.nativecode.AndroidNative"): device
// services offered by name, and the plug-in's messages back. Nothing in the game's own flow calls
// them; they are the bridge's offer.
//
// One instance for the whole run, on an object of its own that survives scene changes: a second
// bridge destroys its object when it wakes. Every call returns false, with a logged error, when the
// plug-in fails: nothing is thrown into the frame.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "services/NativePlugin.h"

class AndroidBridge : public engine::Component {
public:
    static constexpr const char* PluginClass = "com.kavo.nativecode.AndroidNative";

    static AndroidBridge* Instance() { return _instance.Get(); }

    std::shared_ptr<NativePlugin> Plugin;

    // --- Calls to the plug-in; true once the plug-in has taken the call.
    bool SendAPK(const std::string& package);
    bool Rate(const std::string& link);
    bool ShowToast(const std::string& str);
    bool SendEmail(const std::string& to, const std::string& subject, const std::string& text);
    bool ResetTimer();
    bool GetTimer();
    bool StartTimerService();
    bool StopTimerService();
    bool SetAlarm(std::int32_t id, const std::string& title, const std::string& body, std::int32_t sec);
    bool CancelAlarm(std::int32_t id);

    // --- Messages from the plug-in, by method name.
    void Log(const std::string& l);
    void SetDeviceID(const std::string& result);
    void HasApplication(const std::string& _result);
    // Hands a message to the method it names; an unknown name is logged.
    void ReceiveMessage(const PluginMessage& message);

protected:
    void Awake() override;
    // Delivers the plug-in's messages of this frame.
    void Update() override;

private:
    bool Call(const char* method, const std::vector<PluginArgument>& arguments);

    static inline engine::Ref<AndroidBridge> _instance;
};
