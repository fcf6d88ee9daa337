#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/reflection/Type.h"

// A signed length of time in ticks of 100 ns.
// Conversions and arithmetic saturate at MinValue() and MaxValue() instead of
// overflowing.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan MinValue() { return TimeSpan(-INT64_MAX); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    // Fractions are rounded to whole milliseconds, so that 0.1f seconds is
    // exactly 100 ms. NaN gives zero.
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    // The components, each with the sign of the span.
    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    // The whole span in one unit.
    constexpr double TotalDays() const { return In(TicksPerDay); }
    constexpr double TotalHours() const { return In(TicksPerHour); }
    constexpr double TotalMinutes() const { return In(TicksPerMinute); }
    constexpr double TotalSeconds() const { return In(TicksPerSecond); }
    constexpr double TotalMilliseconds() const { return In(TicksPerMillisecond); }

    // The length without its sign.
    TimeSpan Duration() const { return _ticks < 0 ? -*this : *this; }

    // Without a format, or with "c": [-][d.]hh:mm:ss[.fffffff]. Otherwise a
    // pattern of d, h, m, s, f and F, in which a backslash or quotes keep literal
    // text: "hh\\:mm\\:ss". A pattern never shows the sign.
    std::string ToString(std::string_view format = {}) const;
    // Reads [-]d or [-][d.]hh:mm[:ss[.fffffff]].
    static std::optional<TimeSpan> TryParse(std::string_view text);
    Scalar ToScalar() const { return ToString(); }
    static TimeSpan FromScalar(const Scalar& scalar);

    TimeSpan operator-() const { return TimeSpan() - *this; }
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator*(double factor) const;
    TimeSpan operator/(double divisor) const { return *this * (1.0 / divisor); }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr double In(std::int64_t unit) const { return static_cast<double>(_ticks) / static_cast<double>(unit); }

    std::int64_t _ticks = 0;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A clock value in ticks of 100 ns since 0001-01-01 00:00:00, up to the end of
// year 9999; arithmetic saturates at both ends. It carries no time zone:
// whether it is UTC or local time is up to where it came from.
class DateTime {
public:
    // What parsing makes of a text that names a zone or an offset. Texts without
    // one are always taken as they stand.
    enum class Zone { ToUtc, ToLocal, Ignore };

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : _ticks(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks) {}
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static constexpr DateTime UnixEpoch() { return DateTime(621'355'968'000'000'000); }
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);

    // The device's clock, read through the engine's replaceable wall clock.
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }
    static DateTime Today() { return Now().Date(); }

    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return _ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    DayOfWeek GetDayOfWeek() const;
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr int Millisecond() const { return TimeOfDay().Milliseconds(); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }
    constexpr DateTime Date() const { return DateTime(_ticks - TimeOfDay().Ticks()); }
    std::int64_t ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;

    DateTime AddTicks(std::int64_t ticks) const { return *this + TimeSpan(ticks); }
    DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    // The day is clamped to the length of the month arrived in.
    DateTime AddMonths(int months) const;

    // Takes this value as UTC, or as the device's local time, and gives the
    // other.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // Without a format: "MM/dd/yyyy HH:mm:ss". Standard formats: "d"
    // (MM/dd/yyyy), "s" (yyyy-MM-ddTHH:mm:ss), "o" (the same with seven
    // decimals), "u", "r" (HTTP date), "t" and "T" (time). Otherwise a pattern of
    // y, M, d, H, h, m, s, f, F, t and z (the local offset), in which a backslash
    // or quotes keep literal text. Names are English.
    std::string ToString(std::string_view format = {}) const;
    // ISO 8601 without a zone, with as many decimals as needed: the form in which
    // dates are stored.
    std::string ToIsoString() const { return ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFF"); }
    // Reads ISO 8601, "MM/dd/yyyy [HH:mm[:ss]] [AM|PM]" and HTTP dates. Parse
    // throws std::invalid_argument.
    static std::optional<DateTime> TryParse(std::string_view text, Zone zone = Zone::ToUtc);
    static DateTime Parse(std::string_view text, Zone zone = Zone::ToUtc);
    // A stored date reads back as the same clock value, whatever zone it names.
    Scalar ToScalar() const { return ToIsoString(); }
    static DateTime FromScalar(const Scalar& scalar);

    DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(_ticks) + span).Ticks()); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    std::int64_t _ticks = 0;
};
