#pragma once
// A native plug-in for tests: records every call, fails the methods it is told to, and hands over the
// messages a test queues, as the phone's plug-in would send them.
#include <set>

#include "services/NativePlugin.h"

struct RecordedCall {
    std::string ClassName;
    std::string Method;
    std::vector<PluginArgument> Arguments;
};

class RecordingPlugin : public NativePlugin {
public:
    void CallStatic(const std::string& className, const std::string& method,
                    const std::vector<PluginArgument>& arguments) override {
        Calls.push_back({className, method, arguments});
        if (Failing.count(method)) throw NativePluginError(method + " broke inside the plug-in");
    }
    std::vector<PluginMessage> TakeMessages() override { return std::exchange(Queued, {}); }

    std::vector<RecordedCall> Calls;
    std::set<std::string> Failing;
    std::vector<PluginMessage> Queued;
};
