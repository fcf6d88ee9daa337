/*
 * Checks DateTime and TimeSpan for arithmetic, limits, text forms and time zones. The current time
 * comes from the engine's clock, so a test moves it with Time::Skip instead of waiting.
 */
#include <cstdlib>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using DateTimeTest = EngineFixture;

TEST_F(DateTimeTest, CountsTicksFromYearOneAndFollowsTheEngineClock) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // 738,885 days of 864,000,000,000 ticks, each tick being 100 ns.
    EXPECT_EQ(DateTime(2024, 1, 1).Ticks(), 638396640000000000);
    EXPECT_EQ(DateTime::MaxValue().ToString("o"), "9999-12-31T23:59:59.9999999");
    // The day is cut to the last one of the shorter month, whereas the constructor refuses a day
    // that does not exist.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);

    Time::Skip(90.5);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2027, 1, 4, 12, 1, 30, 500));
    EXPECT_EQ(DateTime::UtcNow().GetDayOfWeek(), DayOfWeek::Monday);
}

TEST_F(DateTimeTest, SaturatesInsteadOfOverflowing) {
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue() + TimeSpan::MaxValue(), DateTime::MaxValue());
    EXPECT_EQ(TimeSpan::FromSeconds(1e300), TimeSpan::MaxValue());
    // NaN has no integer value to convert to, so it needs a result of its own.
    EXPECT_EQ(TimeSpan::FromSeconds(NAN), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan::MaxValue(), TimeSpan::MinValue());
}

TEST_F(DateTimeTest, WritesItsFormats) {
    const DateTime time(2024, 3, 7, 14, 5, 9, 120);
    EXPECT_EQ(time.ToString(), "03/07/2024 14:05:09");
    EXPECT_EQ(time.ToString("yyMMdd_HHmmss"), "240307_140509");
    EXPECT_EQ(time.ToString("r"), "Thu, 07 Mar 2024 14:05:09 GMT");
    EXPECT_EQ(time.ToString("h:mm tt"), "2:05 PM");
    EXPECT_EQ(time.ToIsoString(), "2024-03-07T14:05:09.12");
    EXPECT_EQ(time.Date().ToIsoString(), "2024-03-07T00:00:00");
    // Only the hours part is written; the day is dropped, not added as 24 hours.
    EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString("h\\:mm\\:ss"), "2:03:04");

    for (const char* text : {"00:00:00", "-1.02:03:04", "23:59:59.0000001"})
        EXPECT_EQ(TimeSpan::TryParse(text).value().ToString(), text);
}

TEST_F(DateTimeTest, ReadsIsoHttpAndPlainDates) {
    for (const char* text : {"2024-03-07T14:05:09", " 2024-03-07 14:05:09Z\n", "2024-03-07T15:35:09.000+01:30",
                             "Thu, 07 Mar 2024 14:05:09 GMT", "03/07/2024 14:05:09", "3/7/2024 2:05:09 PM"})
        EXPECT_EQ(DateTime::TryParse(text), DateTime(2024, 3, 7, 14, 5, 9)) << text;
    for (const char* text :
         {"", "<html>", "2024-02-30", "2024-13-01", "2024-03-07T25:00", "2024-03-07 x", "0000-01-01"})
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    // Here the clock time stays as written, while TryParse applies an offset, as with 15:35+01:30
    // above.
    EXPECT_EQ(DateTime::FromScalar("2024-03-07T10:00:00+01:00"), DateTime(2024, 3, 7, 10));
}

TEST_F(DateTimeTest, ConvertsBetweenUtcAndLocalTime) {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // The C library rereads TZ only on request, and the zone holds for the whole process, hence
    // the reset at the end.
    tzset();
    EXPECT_EQ(DateTime(2024, 7, 1, 10).ToLocalTime().ToString("HH:mm zzz"), "12:00 +02:00");
    // Half an hour before the clocks go forward the offset is still one hour.
    EXPECT_EQ(DateTime(2024, 3, 31, 1, 30).ToUniversalTime(), DateTime(2024, 3, 31, 0, 30));
    unsetenv("TZ");
    tzset();
}
