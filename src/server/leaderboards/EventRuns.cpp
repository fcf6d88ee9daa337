/*
 * Maps a Unix time to the latest weekly run begun by then, even if it has ended. A run's id is its
 * start day counted from 0001-01-01, so its bounds follow from id and settings alone.
 */
#include "server/leaderboards/EventRuns.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

constexpr std::int64_t SecondsPerDay = 86400;
// From 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t DaysBeforeUnixEpoch = 719162;
// 1970-01-01 was a Thursday.
constexpr int UnixEpochWeekDay = 4;

// Rounds down for negative times too: -1 over 86400 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

EventRuns::EventRuns(const nlohmann::json& settings)
    : _weekDay(settings.at("weekDay").get<int>()),
      _hour(settings.at("hour").get<int>()),
      _hours(settings.at("hours").get<int>()) {
    // At most 168 hours, so no run outlasts the next one's start.
    if (_weekDay < 0 || _weekDay > 6 || _hour < 0 || _hour > 23 || _hours < 1 || _hours > 7 * 24)
        throw std::runtime_error("The event runs' settings are out of bounds");
}

EventRun EventRuns::At(std::int64_t time) const {
    // Before the hour on the start day, the previous week's run still counts.
    const std::int64_t day = FloorDiv(time - std::int64_t{_hour} * 3600, SecondsPerDay);
    const std::int64_t weekDay = ((day + UnixEpochWeekDay) % 7 + 7) % 7;
    // Sunday (0) with _weekDay 1 steps back 6 days, never forward.
    const std::int64_t startDay = day - ((weekDay - _weekDay) % 7 + 7) % 7;
    return WithId(startDay + DaysBeforeUnixEpoch);
}

EventRun EventRuns::WithId(std::int64_t id) const {
    const std::int64_t start = (id - DaysBeforeUnixEpoch) * SecondsPerDay + std::int64_t{_hour} * 3600;
    return {.id = id, .start = start, .end = start + std::int64_t{_hours} * 3600};
}
