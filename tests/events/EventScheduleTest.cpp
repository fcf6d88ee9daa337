/*
 * Checks weekly event windows against fixed January 2024 dates, then the text for time left and
 * the limiting of a day to its month. The window tests go through Check, which turns a moment into
 * an event id and that id back into dates, so both conversions must agree. A local calculator
 * picks between one and two events a week.
 */
#include <gmock/gmock.h>

#include "events/SerializableDateTime.h"
#include "events/SerializableWeekTime.h"
#include "events/TimedEventInstance.h"
#include "events/company/TimedEventCalculator.h"

namespace {

struct Calculator : TimedEventCalculator {
    explicit Calculator(bool twiceAWeek) : twiceAWeek(twiceAWeek) {}
    bool DoubleEvents() const override { return twiceAWeek; }
    bool twiceAWeek;
};

TimeSpan At(DayOfWeek day, int hour) { return SerializableWeekTime(day, hour, 0, 0).TimeOfWeek(); }

// The first of that month was a Monday.
DateTime January(int day, int hour, int minute = 0, int second = 0) { return {2024, 1, day, hour, minute, second}; }

struct Case {
    DateTime now, start, end;
};

void Check(const Calculator& calculator, TimeSpan start, TimeSpan end, std::initializer_list<Case> cases) {
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.now.ToIsoString());
        const int id = calculator.GetCurrentOrNextEventId(start, end, expected.now);
        // The id is resolved with the same start and end that produced it.
        const auto dates = calculator.GetDatesFromId(id, start, end);
        EXPECT_EQ(dates.Start.ToIsoString(), expected.start.ToIsoString());
        EXPECT_EQ(dates.End.ToIsoString(), expected.end.ToIsoString());
        // Only a Monday start counts as a week's beginning, so the Tuesday, Thursday and Friday
        // starts below expect false.
        EXPECT_EQ(TimedEventCalculator::IsWeekBegin(id), expected.start.GetDayOfWeek() == DayOfWeek::Monday);
    }
}

TEST(EventSchedule, AWindowHoldsBothItsEndsAndIsFollowedByNextWeeks) {
    using enum DayOfWeek;
    // The end is inclusive: Sunday 22:00:00 still gives the running event, one second later gives
    // next Monday's.
    Check(Calculator(false), At(Monday, 10), At(Sunday, 22),
          {{January(1, 10), January(1, 10), January(7, 22)},
           {January(7, 22), January(1, 10), January(7, 22)},
           {January(7, 22, 0, 1), January(8, 10), January(14, 22)}});
    Check(Calculator(false), At(Tuesday, 8), At(Friday, 8),
          {{January(3, 12), January(2, 8), January(5, 8)}, {January(6, 12), January(9, 8), January(12, 8)}});
    // Equal ends span a full week, so Wednesday the 10th falls in the window opened on Friday the
    // 5th.
    Check(Calculator(false), At(Friday, 6), At(Friday, 6), {{January(10, 0), January(5, 6), January(12, 6)}});
}

TEST(EventSchedule, TwiceAWeekEachEventStartsAnHourAfterTheOther) {
    // Thursday 10:00 to Monday 10:00 starts at 11:00, and the second event fills Monday 11:00 to
    // Thursday 10:00.
    Check(Calculator(true), At(DayOfWeek::Thursday, 10), At(DayOfWeek::Monday, 10),
          {{January(4, 10, 30), January(4, 11), January(8, 10)},
           {January(7, 12), January(4, 11), January(8, 10)},
           {January(8, 10, 0, 1), January(8, 11), January(11, 10)},
           {January(11, 9), January(8, 11), January(11, 10)}});
}

TEST(EventSchedule, TimeLeftShowsItsTwoLargestUnits) {
    // Three numbers are hours, minutes and seconds; four begin with days. A zero second unit is
    // still printed.
    const std::pair<TimeSpan, const char*> cases[] = {{{2, 5, 3, 0}, "2d 5h"},
                                                      {{1, 0, 0, 0}, "1d 0h"},
                                                      {{3, 20, 0}, "3h 20m"},
                                                      {{1, 0, 0}, "1h 0m"},
                                                      {{0, 59, 59}, "59m 59s"}};
    for (const auto& [span, text] : cases) EXPECT_EQ(TimedEventInstance::FormatTime(span), text);
}

TEST(EventSchedule, ADayBeyondItsMonthIsTheLast) {
    SerializableDateTime date(DateTime(2024, 2, 1));
    // February 2024 has 29 days, so 31 fails validation and converts to the 29th.
    date.day = 31;
    EXPECT_FALSE(date.ValidateDays(31));
    EXPECT_EQ(date.AsDateTime(), DateTime(2024, 2, 29));
}

}  // namespace
