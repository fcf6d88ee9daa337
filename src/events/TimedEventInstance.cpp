/*
 * Places a run against the game's clock and formats spans for display; the clock is read anew for
 * each question.
 */
#include "events/TimedEventInstance.h"

#include <fmt/format.h>

#include "backend/time/TimeSystem.h"
#include "framework/systems/Systems.h"

namespace {

TimeSpan TimeUntil(DateTime moment) {
    const TimeSpan left = moment - TimedEventInstance::Now();
    // A moment two days past gives five days. The week is added once, so this suits moments at
    // most a week old.
    return left < TimeSpan::Zero() ? left + TimeSpan::FromDays(7) : left;
}

}  // namespace

DateTime TimedEventInstance::Now() {
    const auto time = Systems::Get<TimeSystem>();
    // Without a TimeSystem, the device's UTC clock stands in.
    return time ? time->GetCurrentTime() : DateTime::UtcNow();
}

std::string TimedEventInstance::FormatTime(TimeSpan span) {
    // Smaller units are cut off, not rounded: 1 day 2:59 reads "1d 2h".
    if (span.Days() >= 1) return fmt::format("{}d {}h", span.Days(), span.Hours());
    if (span.Hours() >= 1) return fmt::format("{}h {}m", span.Hours(), span.Minutes());
    return fmt::format("{}m {}s", span.Minutes(), span.Seconds());
}

bool TimedEventInstance::IsActive() const {
    const DateTime now = Now();
    return _start < now && now < _end;
}

TimeSpan TimedEventInstance::RemainingTimeToStart() const { return TimeUntil(_start); }

TimeSpan TimedEventInstance::RemainingTimeToEnd() const { return TimeUntil(_end); }
