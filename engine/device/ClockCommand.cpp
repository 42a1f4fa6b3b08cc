/*
 * Adds a console command that pins the device clock to a given local time or shifts it by a signed
 * amount. The argument is tried as a full date first and as a shift second; anything else returns
 * the usage text, and success returns an empty string.
 */
#include "engine/device/ClockCommand.h"

#include <optional>
#include <regex>

#include "engine/Log.h"

namespace engine {
namespace {

// "+1d", "-90m", "+30s": a whole number of days, hours, minutes or seconds, signed.
std::optional<std::chrono::seconds> ParseShift(const std::string& text) {
    static const std::regex form(R"(([+-])(\d{1,9})([dhms]))");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return std::nullopt;
    const long long count = std::stoll(m[2].str());
    // "-90m" becomes -1 * 90 * 60 = -5400 seconds. The nine-digit limit keeps even days far inside
    // long long.
    const long long unit = m[3] == "d" ? 86400 : m[3] == "h" ? 3600 : m[3] == "m" ? 60 : 1;
    return std::chrono::seconds((m[1] == "-" ? -1 : 1) * count * unit);
}

} // namespace

// The command keeps a reference to the device, which must outlive any call of it.
void AddClockCommand(CommandTable& commands, Device& device) {
    commands.Add("clock", [&device](const std::vector<std::string>& args) {
        const std::string usage = "usage: clock YYYY-MM-DDTHH:MM:SS | clock +N{d,h,m,s}";
        if (args.size() != 1) return usage;
        if (auto at = Device::ParseDateTime(args[0])) device.SetNow(*at);
        else if (auto shift = ParseShift(args[0])) device.ShiftNow(*shift);
        else return usage;
        Log::Info("Device clock set to " + Device::FormatDateTime(device.Now()));
        return std::string();
    });
}

} // namespace engine
