/*
 * Gives the game its view of the machine: a lasting identifier, a clock that can be overridden,
 * the model name, the screen size and a way to open web addresses. The clock is in one of two
 * states, pinned to a moment that moves only through AdvanceClock and ShiftNow, or following the
 * system time plus an offset. The identifier is read or made once, at construction, from a file
 * beside the profile.
 */
#include "engine/Device.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <regex>
#include <system_error>
#include <thread>

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include "engine/Log.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t IdentifierLength = 32;

// Four random words of eight hex digits make up the 32 characters. Zero padding matters: 0x2a is
// written as "0000002a", and without it the text could fall short of the length IsIdentifier
// demands.
std::string NewIdentifier() {
    std::random_device random;
    std::string identifier;
    for (std::size_t i = 0; i < IdentifierLength / 8; ++i) {
        char word[9];
        std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(random()));
        identifier += word;
    }
    return identifier;
}

bool IsIdentifier(const std::string& text) {
    return text.size() == IdentifierLength &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Through a temporary file and a rename, so a kill halfway never leaves half an identifier.
bool WriteWhole(const fs::path& file, const std::string& text, std::string& error) {
    fs::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text;
        // Closed before the check, because a write error may only show when the buffer is flushed.
        out.close();
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) error = ec.message();
    return !ec;
}

// An in-memory profile gets a fresh identifier on each call and touches no file. Otherwise the
// stored one is used if it is well formed, and replaced if not.
std::string LoadOrCreateIdentifier(const fs::path& profilePath) {
    if (profilePath == ":memory:") return NewIdentifier();
    fs::path file = profilePath;
    file += ".device-id";
    std::ifstream in(file);
    std::string stored;
    if (in >> stored && IsIdentifier(stored)) return stored;
    // A file that cannot be opened, as on a first run, passes without this warning; only one that
    // opened but held no valid identifier is reported.
    if (in.is_open()) Log::Warning("Device identifier in " + file.string() + " is damaged; a new one is made");

    std::string identifier = NewIdentifier();
    std::string error;
    if (!WriteWhole(file, identifier + "\n", error))
        Log::Error("Cannot keep the device identifier in " + file.string() + " (" + error +
                   "); it lasts for this run only");
    return identifier;
}

// The C library counts years from 1900 and months and year days from 0, so tm_year 124 with tm_mon
// 0 becomes January 2024. The weekday is passed on as it is, with Sunday as 0.
Device::DateTime ToDateTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            local.tm_sec,         local.tm_wday,    local.tm_yday + 1};
}

std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

Device::Device(std::filesystem::path profilePath) : _identifier(LoadOrCreateIdentifier(profilePath)) {}

Device::DateTime Device::Now() const { return ToDateTime(UnixTime()); }

// A pinned time wins over the offset. It is kept as a double so that fractions of a second from
// short frames add up, and floor drops them only when it is read.
std::time_t Device::UnixTime() const {
    if (_pinnedNow) return static_cast<std::time_t>(std::floor(*_pinnedNow));
    return std::time(nullptr) + _nowOffset.count();
}

// Weekday and day of the year are not read from the argument; ToDateTime works them out again from
// the resulting time. Any earlier shift is dropped, so the clock shows exactly the time given.
void Device::SetNow(const DateTime& localTime) {
    std::tm local{};
    local.tm_year = localTime.Year - 1900;
    local.tm_mon = localTime.Month - 1;
    local.tm_mday = localTime.Day;
    local.tm_hour = localTime.Hour;
    local.tm_min = localTime.Minute;
    local.tm_sec = localTime.Second;
    local.tm_isdst = -1; // let the time zone say whether summer time applies on that date
    _pinnedNow = static_cast<double>(std::mktime(&local));
    _nowOffset = {};
}

// On a pinned clock the shift moves the pinned moment; otherwise it adds to the offset, so
// repeated shifts accumulate.
void Device::ShiftNow(std::chrono::seconds offset) {
    if (_pinnedNow) *_pinnedNow += static_cast<double>(offset.count());
    else _nowOffset += offset;
}

void Device::ClearNowOverride() {
    _pinnedNow.reset();
    _nowOffset = {};
}

// Called with each frame's delta time. An unpinned clock needs no advance, since the system time
// moves by itself.
void Device::AdvanceClock(double seconds) {
    if (_pinnedNow) *_pinnedNow += seconds;
}

// The pattern checks only the shape; the ranges are checked afterwards, so "2023-02-29T10:00:00"
// matches the pattern but is refused as a date.
std::optional<Device::DateTime> Device::ParseDateTime(const std::string& text) {
    static const std::regex form(R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2}))");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return std::nullopt;
    auto field = [&](int i) { return std::stoi(m[i].str()); };
    namespace chr = std::chrono;
    const chr::year year(field(1));
    const chr::year_month_day date{year, chr::month(static_cast<unsigned>(field(2))),
                                   chr::day(static_cast<unsigned>(field(3)))};
    if (!date.ok() || field(4) > 23 || field(5) > 59 || field(6) > 59) return std::nullopt;
    const chr::sys_days day(date);
    // The last two fields are derived from the date: 2024-03-01 is a Friday, 5, and lies 60 days
    // after 1 January, which makes it day 61.
    return DateTime{field(1), field(2), field(3), field(4), field(5), field(6),
                    static_cast<int>(chr::weekday(day).c_encoding()),
                    static_cast<int>((day - chr::sys_days(year / chr::January / 1)).count()) + 1};
}

std::string Device::FormatDateTime(const DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                  t.Second);
    return text;
}

// A missing or blank product name falls back to the system name and machine type from uname.
std::string Device::ModelName() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string product;
    std::getline(in, product);
    product = Trimmed(product);
    if (!product.empty()) return product;
    utsname system{};
    if (uname(&system) != 0) return "unknown";
    return std::string(system.sysname) + " " + system.machine;
}

const std::string& Device::UniqueIdentifier() const { return _identifier; }

std::string Device::ApplicationVersion() { return OTAGH_VERSION; }

Device::Size Device::ScreenSize() const { return _screenSize; }

void Device::SetScreenSize(int width, int height) { _screenSize = {width, height}; }

bool Device::IsWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// True means the address was accepted, not that a page was shown: what the opener does after it
// starts is not looked at.
bool Device::OpenUrl(const std::string& url) {
    // A mail address is ours too: the mail plug-in composes it. Anything else (file:, a program's own
    // scheme, an option) is not given to the opener.
    if (!IsWebAddress(url) && !url.starts_with("mailto:")) {
        Log::Error("OpenUrl refused \"" + url + "\": not a web address");
        return false;
    }
    // With no opener set, the address is only logged and the call still counts as a success.
    if (_urlOpener.empty()) {
        Log::Info("Web address not opened: " + url);
        return true;
    }
    // posix_spawnp takes writable strings; passed as an argument vector, no shell ever reads the address.
    std::string program = _urlOpener;
    std::string address = url;
    char* arguments[] = {program.data(), address.data(), nullptr};
    // The browser gets no descriptor of ours beyond the standard three: not the log, a script, a font.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t child = 0;
    int rc = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns the error number instead of setting errno, hence strerror(rc).
        Log::Error("OpenUrl cannot start " + program + " for " + url + ": " + std::strerror(rc));
        return false;
    }
    // Reaped on a thread of its own, so the game never waits for the browser and no zombie stays behind.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait before the child has ended, so EINTR means waiting
        // again.
        while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void Device::SetUrlOpener(std::string program) { _urlOpener = std::move(program); }

// Works byte by byte, so a UTF-8 "é" becomes "%C3%A9". ASCII letters, digits and the characters in
// keep pass through unchanged.
std::string Device::PercentEncoded(const std::string& text, const char* keep) {
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : text) {
        // strchr also finds the terminating zero of keep, so without the test for 0 a zero byte in
        // the text would pass unencoded.
        if (std::isalnum(c) || (c != 0 && std::strchr(keep, c))) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // The high half of the byte comes first: '/' is 0x2F and gives "%2F".
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

} // namespace engine
