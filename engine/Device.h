#pragma once
// The machine the game runs on.
//   Now()                        local date and time; SetNowForTests / ClearNowOverride pin or shift it
//   ModelName()                  the machine's product name, or its system and processor when unknown
//   UniqueIdentifier()           32 hex digits, made once and kept beside the profile in <profile>.device-id
//   ScreenSize / SetScreenSize   the window's size in pixels; the window backend keeps it current
//   ApplicationVersion()         "major.minor.patch"
//   OpenUrl(url)                 hand a web address to the desktop (xdg-open) without waiting
// Main thread only.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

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
    // Pins Now() to a local time until cleared: Year to Second are read, DayOfWeek and DayOfYear derived.
    void SetNowForTests(const DateTime& localTime);
    // Lets the clock run, shifted by offset, until cleared.
    void SetNowForTests(std::chrono::seconds offset);
    void ClearNowOverride();

    // --- Identity
    static std::string ModelName();
    // Kept apart from the store so that deleting every saved value does not make a new device.
    const std::string& UniqueIdentifier() const;
    static std::string ApplicationVersion();

    // --- Screen, in pixels; 1080 x 1920 until the window backend sets it.
    Size ScreenSize() const;
    void SetScreenSize(int width, int height);

    // --- Web addresses
    // Starts the opener with url as its only argument and does not wait for it. Refuses an empty address
    // and one starting with '-', which the opener would read as an option. False, with a logged error,
    // when refused or when the opener cannot be started; what the browser does later is not reported.
    bool OpenUrl(const std::string& url);
    // The program OpenUrl starts, looked up in PATH ("xdg-open"); tests point it at a harmless one.
    void SetUrlOpener(std::string program);

private:
    std::string _identifier;
    Size _screenSize{1080, 1920};
    std::optional<std::time_t> _fixedNow;
    std::chrono::seconds _nowOffset{0};
    std::string _urlOpener = "xdg-open";
};

} // namespace engine
