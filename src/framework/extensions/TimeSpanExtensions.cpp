/*
 * Turns time spans into short texts and tells a countdown when its text changes.
 * FormatTimeSpanForDisplay picks the largest unit that is not zero and adds the next smaller one
 * through TwoUnits. SmallestShownUnit follows the same thresholds for the redraw test, so the two
 * have to change together.
 */
#include "framework/extensions/TimeSpanExtensions.h"

#include <fmt/format.h>

#include <algorithm>

namespace TimeSpanExtensions {
namespace {

std::string TwoUnits(int major, char majorUnit, int minor, char minorUnit, bool trimEnd) {
    if (trimEnd && minor == 0) return fmt::format("{}{}", major, majorUnit);
    return fmt::format("{}{} {}{}", major, majorUnit, minor, minorUnit);
}

std::int64_t SmallestShownUnit(TimeSpan span) {
    if (span.TotalHours() < 1) return TimeSpan::TicksPerSecond;
    return span.TotalDays() < 1 ? TimeSpan::TicksPerMinute : TimeSpan::TicksPerHour;
}

}  // namespace

std::string FormatTimeSpanForDisplay(TimeSpan span, bool trimEnd) {
    if (span < TimeSpan::Zero()) return "error";
    if (span.Days() > 0) return TwoUnits(span.Days(), 'd', span.Hours(), 'h', trimEnd);
    if (span.Hours() > 0) return TwoUnits(span.Hours(), 'h', span.Minutes(), 'm', trimEnd);
    // With trimEnd a zero span ends here as "0m", since TwoUnits drops the seconds.
    if (span.Minutes() > 0 || trimEnd) return TwoUnits(span.Minutes(), 'm', span.Seconds(), 's', trimEnd);
    return fmt::format("{}s", span.Seconds());
}

std::string FormatTimeSpanForDisplayBonusNoCapHours(TimeSpan span) {
    if (span.TotalMinutes() < 1) return "<1m";
    if (span.TotalHours() < 1) return fmt::format("{}m", span.Minutes());
    return TwoUnits(span.Hours(), 'h', span.Minutes(), 'm', true);
}

std::string FormatTimeSpanForDisplayBonusCapAbove6h(TimeSpan span) {
    if (span.TotalHours() < 6) return FormatTimeSpanForDisplayBonusNoCapHours(span);
    // Ticks rather than Hours(), which leaves out whole days: 26 hours give 26, not 2.
    return fmt::format("{}h", span.Ticks() / TimeSpan::TicksPerHour);
}

std::string FormatAsClock(TimeSpan span) {
    const std::int64_t seconds = std::max<std::int64_t>(0, span.Ticks() / TimeSpan::TicksPerSecond);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

bool AreTimeSpansVisiblyDifferent(TimeSpan previous, TimeSpan next) {
    // The unit comes from `next`, the text about to be shown: 2h 5m 40s and 2h 5m 10s both give
    // 125 minutes, so nothing is redrawn.
    const std::int64_t unit = SmallestShownUnit(next);
    return previous.Ticks() / unit != next.Ticks() / unit;
}

}  // namespace TimeSpanExtensions
