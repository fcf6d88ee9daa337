#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

// A date and time to the second, as six numbers that content can spell out.
struct SerializableDateTime {
    REFLECTED_RECORD(SerializableDateTime);

    SerializableDateTime() = default;
    explicit SerializableDateTime(DateTime time);

    // The day is clamped to its month. Throws std::out_of_range if the rest is no date.
    DateTime ToDateTime() const;

    int day = 1;
    int month = 1;
    int year = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
