#pragma once

#include "engine/core/DateTime.h"

// Turns the clock into event ids, and ids back into dates. An id is the number of days from 0001-01-01, a Monday, to
// the day on which the event starts. Week times are spans from Sunday 00:00:00.
class TimedEventCalculator {
public:
    struct Dates {
        DateTime Start, End;
    };

    virtual ~TimedEventCalculator() = default;

    // Twice a week: the window is one event and the rest of the week another, each starting an hour late.
    virtual bool DoubleEvents() const;

    static bool IsWeekBegin(int id) { return id % 7 == 0; }
    // Both ends are inside. A window may wrap over Sunday midnight.
    static bool TimeBetween(TimeSpan start, TimeSpan end, DateTime moment);
    // To the next occurrence of that week time.
    static TimeSpan RemainingTimeWeek(DateTime now, TimeSpan weekTime);
    // The id of the latest start at or before now.
    static int EventStartTotalDays(TimeSpan weekStart, DateTime now);
    // The window that holds now, else the next one; whatever the mode.
    static int CalculateEventId(DateTime now, TimeSpan startWeekTime, TimeSpan endWeekTime);

    TimeSpan GetNextStartTime(DateTime now, TimeSpan startWeekTime) const;
    int GetCurrentOrNextEventId(TimeSpan startWeekTime, TimeSpan endWeekTime, DateTime now) const;
    Dates GetDatesFromId(int id, TimeSpan startWeekTime, TimeSpan endWeekTime) const;
};
