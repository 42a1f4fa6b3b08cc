/*
 * Runs a series of holiday levels, one win a day, with the progress kept in the prefs store.
 * IsAvailble weighs the stored index, year and day against Today, and PlayLevel starts the level
 * at the stored index only when the answer is 1. EndLevel moves the index on by one and stamps
 * today's date, which is what makes IsAvailble answer 0 for the rest of that day.
 */
#include "events/EydLevels.h"

#include <charconv>
#include <string>
#include <vector>

#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"

namespace {

constexpr const char* IndexKey = "LastNumberIndex";
constexpr const char* YearKey = "LastYearPlay";
constexpr const char* DayKey = "LastDayPlay";

int HolidayLevelCount() {
    const LevelsDatabase* database = LevelsDatabase::Instance();
    // Without a database the count is 0, so IsAvailble gives -1 and PlayLevel starts nothing.
    return database ? static_cast<int>(database->EydRoom.Levels.size()) : 0;
}

} // namespace

void EydLevels::Awake() {
    _instance = this;
#ifdef OTAGH_DEVELOPMENT
    AddFakeDayCommand();
#endif
}

#ifdef OTAGH_DEVELOPMENT
// Testers move "today" on from the debug console or a script: fake-day N.
void EydLevels::AddFakeDayCommand() {
    engine::Ref<EydLevels> self(this);
    // The world's command list holds this function, not the component, so it captures a Ref and
    // tests it at each run.
    GetWorld().Commands().Add("fake-day", [self](const std::vector<std::string>& args) -> std::string {
        int days = 0;
        if (args.size() != 1 || std::from_chars(args[0].data(), args[0].data() + args[0].size(), days).ec != std::errc{})
            return "usage: fake-day DAYS";
        if (!self) return "no holiday levels here";
        self->FakeDay = days;
        return "";
    });
}
#endif

CalendarDay EydLevels::Today() const {
    const engine::Device::DateTime now = GetWorld().Device().Now();
    int shift = 0;
#ifdef OTAGH_DEVELOPMENT
    shift = FakeDay;
#endif
    // The shift is handed over with the date and not added to DayOfYear here, where day 365 plus 1
    // would give 366 instead of a day in the next year.
    return CalendarDayOf(now.Year, now.Month, now.Day, shift);
}

std::int32_t EydLevels::IsAvailble() const {
    // Tested before the dates, so a finished series gives -1 on any day.
    if (LastNumberIndex() >= HolidayLevelCount()) return -1;
    const CalendarDay today = Today();
    const int lastYear = LastYearPlay();
    // With nothing stored the year reads as 0, so a new player gets 1 here. A win on day 365 also
    // opens the next level on day 1 of the new year, as day numbers are compared only within one
    // year.
    if (lastYear < today.Year) return 1;
    // A later year on record means the clock went back: wait until that year comes round again.
    if (lastYear > today.Year) return 0;
    // With day 80 stored, day 80 gives 0 and day 81 gives 1.
    return LastDayPlay() < today.DayOfYear ? 1 : 0;
}

void EydLevels::PlayLevel() {
    if (IsAvailble() != 1) return;
    if (MainManager* main = MainManager::Instance()) main->PlayLevelEyd(LastNumberIndex());
}

void EydLevels::EndLevel() {
    const MainManager* main = MainManager::Instance();
    const int offered = LastNumberIndex();
    // Only the level that was offered moves the series on, however the played one was reached.
    if (!main || !main->isEydLevel || main->PlayedLevelIndex() != offered) {
        engine::Log::Warning("Holiday level won that was not the one offered (" + std::to_string(offered) +
                             "): the holiday series stays where it is");
        return;
    }
    // Read once, so that the stored day and year belong to the same date even if midnight passes
    // between the writes.
    const CalendarDay today = Today();
    SetLastNumberIndex(offered + 1);
    SetLastDayPlay(today.DayOfYear);
    SetLastYearPlay(today.Year);
}

std::int32_t EydLevels::LastNumberIndex() const {
    const engine::Prefs& prefs = GetWorld().Prefs();
    // A missing key is the normal first run. It returns before the check below, where the default
    // of -1 would be logged as damage.
    if (!prefs.HasKey(IndexKey)) return 0;
    // Read twice with different defaults: a value of another type gives each default back.
    const int value = prefs.GetInt(IndexKey, -1);
    // A stored 4 passes and is returned. A stored -3, or another type that comes back as -1, is
    // logged and read as 0, which offers the first level again.
    if (value < 0 || value != prefs.GetInt(IndexKey, 0)) {
        engine::Log::Error(std::string("Damaged holiday progress under ") + IndexKey + ": read as 0");
        return 0;
    }
    return value;
}

void EydLevels::SetLastNumberIndex(std::int32_t value) { GetWorld().Prefs().SetInt(IndexKey, value); }
std::int32_t EydLevels::LastYearPlay() const { return GetWorld().Prefs().GetInt(YearKey, 0); }
void EydLevels::SetLastYearPlay(std::int32_t value) { GetWorld().Prefs().SetInt(YearKey, value); }
std::int32_t EydLevels::LastDayPlay() const { return GetWorld().Prefs().GetInt(DayKey, 0); }
void EydLevels::SetLastDayPlay(std::int32_t value) { GetWorld().Prefs().SetInt(DayKey, value); }
