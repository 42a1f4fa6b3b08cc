#pragma once
// The holiday levels, one a calendar day. Progress lives in the store under "LastNumberIndex" (the
// next holiday level, also the count won), "LastYearPlay" and "LastDayPlay" (when the last one was
// won, local time); nothing of it is kept here.
//
//   IsAvailble()   -1 every holiday level won, 1 the next may be played now, 0 come back another day
//   PlayLevel()    the next holiday level, when it is available
//   EndLevel()     the offered holiday level was won
//
// A clock set back keeps the next level locked until the recorded day is reached again, across a year
// too. In development builds FakeDay moves "today" that many days on, as a date (the console and
// scripts set it with fake-day N).
#include <cstdint>

#include "engine/Object.h"
#include "util/CalendarDay.h"

class EydLevels : public engine::Component {
public:
    static EydLevels* Instance() { return _instance.Get(); }

#ifdef OTAGH_DEVELOPMENT
    std::int32_t FakeDay = 0;
#endif

    std::int32_t IsAvailble() const;
    void PlayLevel();
    void EndLevel();

    // A damaged or negative stored index reads as 0 (logged), so no level outside the room is started.
    std::int32_t LastNumberIndex() const;
    void SetLastNumberIndex(std::int32_t value);
    std::int32_t LastYearPlay() const;
    void SetLastYearPlay(std::int32_t value);
    std::int32_t LastDayPlay() const;
    void SetLastDayPlay(std::int32_t value);

protected:
    void Awake() override;

private:
    CalendarDay Today() const;
#ifdef OTAGH_DEVELOPMENT
    void AddFakeDayCommand();
#endif

    static inline engine::Ref<EydLevels> _instance;
};
