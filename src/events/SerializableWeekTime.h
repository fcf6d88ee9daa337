#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

// A moment of the week that content can spell out. The fields may overflow: 30 hours on Monday is Tuesday 06:00.
class SerializableWeekTime {
    REFLECTED_RECORD(SerializableWeekTime);

    SerializableWeekTime() = default;
    SerializableWeekTime(DayOfWeek dayOfTheWeek, int hours, int minutes, int seconds)
        : _day(dayOfTheWeek), _hours(hours), _minutes(minutes), _seconds(seconds) {}

    int Hours() const { return _hours; }
    int Minutes() const { return _minutes; }
    int Seconds() const { return _seconds; }
    // Counted from Sunday 00:00:00.
    TimeSpan TimeOfWeek() const { return {static_cast<int>(_day), _hours, _minutes, _seconds}; }

private:
    DayOfWeek _day = DayOfWeek::Sunday;
    int _hours = 0;
    int _minutes = 0;
    int _seconds = 0;
};
