#pragma once
// The machine the game runs on.
//   Now()                        local date and time; SetNow / ShiftNow / ClearNowOverride pin or shift it
//   ParseDateTime(text)          "YYYY-MM-DDTHH:MM:SS", local time, as --now and the script line clock take it
//   UnixTime()                   the same moment in seconds since 1970 (UTC)
//   ModelName()                  the machine's product name, or its system and processor when unknown
//   UniqueIdentifier()           32 hex digits, made once and kept beside the profile in <profile>.device-id
//   ScreenSize / SetScreenSize   the window's size in pixels; the window backend keeps it current
//   ApplicationVersion()         "major.minor.patch"
//   OpenUrl(url)                 hand a web address to the desktop (xdg-open) without waiting, or only
//                                log it (headless runs)
// Main thread only.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Device {
public:
    struct DateTime {
        int Year;
        int Month;     // 1 to 12
        int Day;       // 1 to 31
        int Hour;      // 0 to 23
        int Minute;    // 0 to 59
        int Second;    // 0 to 60 (a leap second)
        int DayOfWeek; // 0 Sunday to 6 Saturday
        int DayOfYear; // 1 to 366
    };
    struct Size {
        int Width;
        int Height;
    };

    // profilePath is the key-value store's file; for ":memory:" the identifier lives in memory only.
    explicit Device(std::filesystem::path profilePath);

    // --- Time
    DateTime Now() const;
    std::time_t UnixTime() const;
    // Pins the clock to a local time until cleared (Year to Second are read, DayOfWeek and DayOfYear
    // derived). From there it runs on with game time, which the world's frames advance: a scripted run
    // sees the same dates on every machine, and a wait of a minute moves the clock a minute.
    void SetNow(const DateTime& localTime);
    // Moves the clock, pinned or not, by offset (back when negative).
    void ShiftNow(std::chrono::seconds offset);
    void ClearNowOverride();
    // Game time passed: moves a pinned clock on. The world calls it each frame.
    void AdvanceClock(double seconds);
    // A valid local date and time in the form 2025-03-20T10:00:00, or nullopt; and back.
    static std::optional<DateTime> ParseDateTime(const std::string& text);
    static std::string FormatDateTime(const DateTime& time);

    // --- Identity
    static std::string ModelName();
    // Kept apart from the store so that deleting every saved value does not make a new device.
    const std::string& UniqueIdentifier() const;
    static std::string ApplicationVersion();

    // --- Screen, in pixels; 1080 x 1920 until the window backend sets it.
    Size ScreenSize() const;
    void SetScreenSize(int width, int height);

    // --- Web addresses
    // Starts the opener with url as its only argument and does not wait for it; the opener inherits no
    // descriptor but the standard three. Only http://, https:// and mailto: addresses are opened. False,
    // with a logged error, when refused or when the opener cannot be started; what the browser does later
    // is not reported. With no opener the address is only logged ("Web address not opened: " and the address).
    bool OpenUrl(const std::string& url);
    // An http:// or https:// address: what authored links must be.
    static bool IsWebAddress(std::string_view url);
    // The program OpenUrl starts, looked up in PATH ("xdg-open"); empty for none. A headless world
    // starts with none, so tests and plays never open a browser.
    void SetUrlOpener(std::string program);
    // Every byte but ASCII letters, digits and those in keep as %XX, for a part of an address.
    static std::string PercentEncoded(const std::string& text, const char* keep);

private:
    std::string _identifier;
    Size _screenSize{1080, 1920};
    std::optional<double> _pinnedNow;  // seconds since the epoch, fractions kept as frames add them
    std::chrono::seconds _nowOffset{0};
    std::string _urlOpener = "xdg-open";
};

} // namespace engine
