#pragma once
// The game's own native plug-in, as the bridge sees it: static methods called by class and method
// name, and messages back, each a method name of the bridge with one string.
//
// Calls never return a value; a plug-in that cannot run a call (no such class or method, an error
// inside it) throws NativePluginError. Messages are queued by the plug-in and taken by the bridge
// once a frame, so they arrive on the main thread, never inside a call.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

using PluginArgument = std::variant<std::string, std::int32_t>;

struct PluginMessage {
    std::string Method;
    std::string Argument;
};

class NativePluginError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NativePlugin {
public:
    virtual ~NativePlugin() = default;
    virtual void CallStatic(const std::string& className, const std::string& method,
                            const std::vector<PluginArgument>& arguments) = 0;
    // The messages since the last call, oldest first.
    virtual std::vector<PluginMessage> TakeMessages() = 0;
};
