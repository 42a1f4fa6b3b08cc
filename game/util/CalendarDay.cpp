/*
 * Shifts a date on a count of days, then splits it into year and day.
 */
#include "util/CalendarDay.h"

#include <chrono>

CalendarDay CalendarDayOf(int year, int month, int day, int days) {
    using namespace std::chrono;
    const sys_days date = sys_days(year_month_day(std::chrono::year(year), std::chrono::month(month),
                                                  std::chrono::day(day))) + std::chrono::days(days);
    const year_month_day shifted(date);
    // 1 January is 0 days from itself, hence the + 1.
    return {static_cast<int>(shifted.year()), static_cast<int>((date - sys_days(shifted.year() / January / 1)).count()) + 1};
}
