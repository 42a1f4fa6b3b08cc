#pragma once
// The native plug-in on the desktop: rating and update links through the link opener, a toast in the
// game's own window, e-mail as a mailto: address, alarms through the notification module, and a timer
// on the steady clock. Sharing the installation package has no desktop form: it fails, saying so.
#include <chrono>
#include <functional>
#include <map>

#include "services/NativePlugin.h"

class DesktopPlugin : public NativePlugin {
public:
    DesktopPlugin();

    void CallStatic(const std::string& className, const std::string& method,
                    const std::vector<PluginArgument>& arguments) override;
    std::vector<PluginMessage> TakeMessages() override;

    // "mailto:" with every field percent-encoded, so no text can add a header or another recipient.
    static std::string MailtoAddress(const std::string& to, const std::string& subject, const std::string& text);

private:
    using Clock = std::chrono::steady_clock;
    using Arguments = std::vector<PluginArgument>;

    double TimerSeconds() const;

    std::map<std::string, std::function<void(const Arguments&)>> _methods;
    std::vector<PluginMessage> _messages;
    bool _timerRunning = false;
    Clock::time_point _runningSince;
    Clock::duration _counted{};
};
