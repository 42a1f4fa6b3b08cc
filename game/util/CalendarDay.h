#pragma once
// A calendar date as the holiday features count days: its year and its day of that year (1 to 366).
// Moving a date by whole days goes through the calendar, so a shift across New Year lands in the next
// year's first days rather than on day 367.
struct CalendarDay {
    int Year;
    int DayOfYear;  // 1 to 366
};

// The date year-month-day moved by days (back when negative).
CalendarDay CalendarDayOf(int year, int month, int day, int days = 0);
