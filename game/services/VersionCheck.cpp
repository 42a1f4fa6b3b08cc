#include "services/VersionCheck.h"

#include <charconv>
#include <optional>
#include <vector>

namespace {

std::optional<long long> Whole(std::string_view text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// The numeric parts of "1.4.7"; empty when any part is not a number.
std::vector<long long> Parts(const std::string& version) {
    std::vector<long long> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = version.find('.', start);
        auto part = Whole(std::string_view(version).substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (!part) return {};
        parts.push_back(*part);
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

// True when the installed version is older than the published value.
bool Older(const std::vector<long long>& installed, const std::string& published) {
    std::vector<long long> value = Parts(published);
    if (value.empty()) return false;  // not a number: counts as 0, and nothing is older than 0
    if (value.size() == 1) return installed[2] < value[0];
    // Missing parts count as 0, so 1.4 and 1.4.0 are the same version.
    for (std::size_t i = 0; i < std::max(installed.size(), value.size()); ++i) {
        long long mine = i < installed.size() ? installed[i] : 0, theirs = i < value.size() ? value[i] : 0;
        if (mine != theirs) return mine < theirs;
    }
    return false;
}

} // namespace

UpdateNeed CheckVersion(const std::string& installed, const std::string& forceValue, const std::string& availableValue) {
    std::vector<long long> parts = Parts(installed);
    if (parts.size() != 3) return UpdateNeed::None;
    if (Older(parts, forceValue)) return UpdateNeed::Force;
    if (Older(parts, availableValue)) return UpdateNeed::Available;
    return UpdateNeed::None;
}
