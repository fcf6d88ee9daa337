/*
 * Converts between DateTime and six plain integers, and describes those integers to reflection
 * under the names that content uses.
 */
#include "events/SerializableDateTime.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(SerializableDateTime) {
    type.Field("day", &SerializableDateTime::day)
        .Field("month", &SerializableDateTime::month)
        .Field("year", &SerializableDateTime::year)
        .Field("hour", &SerializableDateTime::hour)
        .Field("minute", &SerializableDateTime::minute)
        .Field("second", &SerializableDateTime::second);
}

SerializableDateTime::SerializableDateTime(DateTime time)
    : day(time.Day()),
      month(time.Month()),
      year(time.Year()),
      hour(time.Hour()),
      minute(time.Minute()),
      second(time.Second()) {}

DateTime SerializableDateTime::AsDateTime() const {
    // April 31 becomes April 30, and day 0 becomes day 1. The month's length limits the day, so
    // year and month must already be valid.
    return {year, month, std::clamp(day, 1, DateTime::DaysInMonth(year, month)), hour, minute, second};
}
