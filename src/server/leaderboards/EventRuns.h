#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

// The weekly runs of the game's events, as the service keeps their boards apart: a run starts each week on the same
// day and hour (UTC) and lasts a fixed number of hours. A run's id is the number of the day it starts on, counted from
// the first day of the year 1, as the game counts its events. Times are seconds since 1970.
struct EventRun {
    std::int64_t id = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
};

class EventRuns {
public:
    // From the settings' "weekDay" (0 Sunday .. 6 Saturday), "hour" and "hours".
    explicit EventRuns(const nlohmann::json& settings);

    // The run that started last at or before the time; values posted then belong to it.
    EventRun At(std::int64_t time) const;
    EventRun WithId(std::int64_t id) const;

private:
    int _weekDay = 4;
    int _hour = 10;
    int _hours = 96;
};
