/*
 * Describes a week time to reflection: the day by its name, the rest as plain integers that
 * nothing here bounds.
 */
#include "events/SerializableWeekTime.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE_ENUM(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

DESCRIBE(SerializableWeekTime) {
    type.Field("day", &SerializableWeekTime::_day)
        .Field("hours", &SerializableWeekTime::_hours)
        .Field("minutes", &SerializableWeekTime::_minutes)
        .Field("seconds", &SerializableWeekTime::_seconds);
}
