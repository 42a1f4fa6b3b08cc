#pragma once
// The day's count of watched ads: at most LimitCount a day. The count starts again on the first
// refresh of a new local day; the day is the day of the year together with the year, so the same
// date a year later is a new day. A profile saved before the year was kept keeps the day-only rule
// for its first refresh, which then writes the year.
#include "engine/Object.h"

class AdTiming : public engine::Component {
public:
    // Through UserData.
    static constexpr const char* LastDayKey = "Ad_AdLastDay";
    static constexpr const char* LastYearKey = "Ad_AdLastYear";
    static constexpr const char* CountKey = "Ad_AdCount";

    static AdTiming* Instance() { return _refrence.Get(); }

    int LimitCount = 10;

    int LastDay() const;
    void SetLastDay(int day);
    int AdCount() const;
    void SetAdCount(int count);

    // Starts the count again when the local day has changed since the last refresh.
    void Refresh();
    // Refreshes, then whether another ad may count today.
    bool CanPlay();
    void AdPlayed();

protected:
    void Awake() override { _refrence = this; }
    void Start() override { Refresh(); }

private:
    static inline engine::Ref<AdTiming> _refrence;
};
