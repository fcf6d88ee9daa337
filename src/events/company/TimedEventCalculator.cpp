/*
 * Maps the clock to event ids, and ids to dates, with day counts and spans from Sunday midnight.
 * When events run twice a week, the time outside the window is an event too, and it starts where
 * the window ends. GetDatesFromId reverses GetCurrentOrNextEventId, so both must be given the same
 * window and run in the same mode.
 */
#include "events/company/TimedEventCalculator.h"

#include "events/company/TimedEventCompanySettings.h"
#include "framework/settings/GameSettings.h"

namespace {

constexpr TimeSpan Week(7 * TimeSpan::TicksPerDay);
constexpr TimeSpan BreakBetweenEvents(TimeSpan::TicksPerHour);

TimeSpan WeekTime(DateTime moment) {
    // Fractions of a second are dropped, so a window's last second is inside in full.
    return {static_cast<int>(moment.GetDayOfWeek()), moment.Hour(), moment.Minute(), moment.Second()};
}

// Zero gets a week as well, so a time equal to now means its next occurrence. Thursday to Monday
// is 1 - 4 + 7 = 4 days.
TimeSpan Ahead(TimeSpan span) { return span > TimeSpan::Zero() ? span : span + Week; }

int TotalDays(DateTime moment) { return (moment - DateTime::MinValue()).Days(); }

}  // namespace

bool TimedEventCalculator::DoubleEvents() const {
    return GameSettings::GetSetting<TimedEventCompanySettings>()->TwiceAWeek;
}

bool TimedEventCalculator::TimeBetween(TimeSpan start, TimeSpan end, DateTime moment) {
    const TimeSpan time = WeekTime(moment);
    // From Thursday (4) to Monday (1) the second form applies: Saturday (6) passes its first test,
    // Sunday (0) its second. Equal ends make the whole week one window.
    return start < end ? start <= time && time <= end : time >= start || time <= end;
}

TimeSpan TimedEventCalculator::RemainingTimeWeek(DateTime now, TimeSpan weekTime) {
    return Ahead(weekTime - WeekTime(now));
}

int TimedEventCalculator::EventStartTotalDays(TimeSpan weekStart, DateTime now) {
    // With a Thursday start, Sunday gives 0 - 4 = -4, and a week more makes 3 days back.
    const TimeSpan since = WeekTime(now) - weekStart;
    return TotalDays(now - (since < TimeSpan::Zero() ? since + Week : since));
}

int TimedEventCalculator::CalculateEventId(DateTime now, TimeSpan startWeekTime, TimeSpan endWeekTime) {
    if (TimeBetween(startWeekTime, endWeekTime, now)) return EventStartTotalDays(startWeekTime, now);
    return TotalDays(now + RemainingTimeWeek(now, startWeekTime));
}

TimeSpan TimedEventCalculator::GetNextStartTime(DateTime now, TimeSpan startWeekTime) const {
    if (!DoubleEvents()) return RemainingTimeWeek(now, startWeekTime);
    const TimeSpan left = startWeekTime + BreakBetweenEvents - WeekTime(now);
    if (left > TimeSpan::Zero()) return left;
    const bool startsOnMonday = startWeekTime.Days() == static_cast<int>(DayOfWeek::Monday);
    return left + TimeSpan::FromDays(startsOnMonday ? 3 : 4);
}

int TimedEventCalculator::GetCurrentOrNextEventId(TimeSpan startWeekTime, TimeSpan endWeekTime, DateTime now) const {
    // Outside a Thursday to Monday window, a Tuesday gets the id of the Monday just past, the day
    // the window ended. The id already changes during the hour's break.
    if (DoubleEvents() && !TimeBetween(startWeekTime, endWeekTime, now)) return EventStartTotalDays(endWeekTime, now);
    return CalculateEventId(now, startWeekTime, endWeekTime);
}

TimedEventCalculator::Dates TimedEventCalculator::GetDatesFromId(int id, TimeSpan startWeekTime,
                                                                 TimeSpan endWeekTime) const {
    const bool twiceAWeek = DoubleEvents();
    // A Monday id belongs to the event that runs from the window's end to its next start, so the
    // two times trade places.
    if (twiceAWeek && IsWeekBegin(id)) std::swap(startWeekTime, endWeekTime);
    const DateTime start =
        DateTime::MinValue() + TimeSpan(id, startWeekTime.Hours(), startWeekTime.Minutes(), startWeekTime.Seconds());
    // The end is counted from the start without the break, so the late start shortens the event
    // and leaves its end in place.
    return {.Start = twiceAWeek ? start + BreakBetweenEvents : start,
            .End = start + Ahead(endWeekTime - startWeekTime)};
}
