#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

// A date and time to the second, as six numbers that content can spell out.
struct SerializableDateTime {
    REFLECTED_RECORD(SerializableDateTime);

    SerializableDateTime() = default;
    explicit SerializableDateTime(DateTime time);
    // The local clock of the device, not the clock of the game.
    static SerializableDateTime Now() { return SerializableDateTime(DateTime::Now()); }

    // The day is clamped to its month. Throws std::out_of_range if the rest is no date.
    DateTime AsDateTime() const;
    bool ValidateDays(int days) const { return days >= 1 && days <= DateTime::DaysInMonth(year, month); }

    int day = 1;
    int month = 1;
    int year = 2000;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
