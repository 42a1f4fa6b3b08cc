/*
 * Counts the day's ads in UserData and holds no copy of the count in memory. CanPlay brings the
 * day up to date before it compares, while AdPlayed only adds one to whatever day was last
 * refreshed.
 */
#include "economy/AdTiming.h"

#include "core/UserData.h"
#include "engine/World.h"

int AdTiming::LastDay() const { return UserData::GetInt(LastDayKey, 0); }

void AdTiming::SetLastDay(int day) { UserData::SetInt(LastDayKey, day); }

int AdTiming::AdCount() const { return UserData::GetInt(CountKey, 0); }

void AdTiming::SetAdCount(int count) { UserData::SetInt(CountKey, count); }

void AdTiming::Refresh() {
    const engine::Device::DateTime now = GetWorld().Device().Now();
    const bool yearKept = UserData::HasKey(LastYearKey);
    const bool newYear = yearKept && UserData::GetInt(LastYearKey, 0) != now.Year;
    if (now.DayOfYear != LastDay() || newYear) {
        SetLastDay(now.DayOfYear);
        SetAdCount(0);
    }
    if (!yearKept || newYear) UserData::SetInt(LastYearKey, now.Year);
}

bool AdTiming::CanPlay() {
    Refresh();
    // With a limit of 10, a count of 9 still allows an ad and a count of 10 does not.
    return AdCount() < LimitCount;
}

void AdTiming::AdPlayed() { SetAdCount(AdCount() + 1); }
