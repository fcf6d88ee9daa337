/*
 * Does the arithmetic of dates and spans on counts of ticks, with std::chrono supplying the
 * calendar. Spans that would overflow stop at the largest or smallest value, while calendar parts
 * that do not exist throw. Nothing here records whether a time is local or UTC, so callers must
 * keep track of that and convert once. Text in both directions is left to DateFormat.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "engine/core/DateFormat.h"
#include "engine/core/Time.h"

namespace {
// Days from tick zero to 1970, the day from which sys_days counts.
constexpr std::int64_t UnixEpochDay = DateTime::UnixEpoch().Ticks() / TimeSpan::TicksPerDay;

TimeSpan SaturatedSpan(double ticks) {
    // Just below the largest 64-bit integer, about 9.223e18, because llround has no defined result
    // beyond it.
    constexpr double limit = 9.2e18;
    if (std::isnan(ticks)) return TimeSpan::Zero();
    if (std::abs(ticks) >= limit) return ticks > 0 ? TimeSpan::MaxValue() : TimeSpan::MinValue();
    return TimeSpan(std::llround(ticks));
}

std::chrono::sys_days DayOf(DateTime time) {
    return std::chrono::sys_days(std::chrono::days(time.Ticks() / TimeSpan::TicksPerDay - UnixEpochDay));
}

// Expects a UTC time, as localtime_r does. The offset is positive east of Greenwich, and zero if
// the conversion fails.
TimeSpan LocalOffsetAt(DateTime utc) {
    const std::time_t seconds = utc.ToUnixSeconds();
    std::tm local{};
    return localtime_r(&seconds, &local) ? TimeSpan(local.tm_gmtoff * TimeSpan::TicksPerSecond) : TimeSpan::Zero();
}
}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}

// The 24.0 turns the whole sum into double, so large parts cannot overflow an int on the way.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : TimeSpan(FromMilliseconds((((days * 24.0 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds)) {}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    const TimeSpan approximate = SaturatedSpan(milliseconds * TicksPerMillisecond);
    // Zero, which NaN has become as well, and saturated lengths leave here, so the llround below
    // gets a value it can hold.
    if (approximate == Zero() || approximate.Duration() == MaxValue()) return approximate;
    // Rounds to whole milliseconds, halves away from zero: 2.5 becomes 3. FromSeconds and the
    // other factories inherit this.
    return TimeSpan(std::llround(milliseconds) * TicksPerMillisecond);
}

TimeSpan TimeSpan::FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }

TimeSpan TimeSpan::FromMinutes(double minutes) { return FromMilliseconds(minutes * 60'000); }

TimeSpan TimeSpan::FromHours(double hours) { return FromMilliseconds(hours * 3'600'000); }

TimeSpan TimeSpan::FromDays(double days) { return FromMilliseconds(days * 86'400'000); }

std::string TimeSpan::ToString(std::string_view format) const { return DateFormat::Write(*this, format); }

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) { return DateFormat::ReadSpan(text); }

TimeSpan TimeSpan::FromScalar(const Scalar& scalar) {
    const std::string text = ScalarToText(scalar);
    if (const auto span = TryParse(text)) return *span;
    throw DataError("expected a length of time, found \"" + text + '"');
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum = 0;
    // A sum overflows only when both sides have the same sign, so the sign of one tells which
    // limit was passed.
    if (__builtin_add_overflow(_ticks, other._ticks, &sum)) return other._ticks > 0 ? MaxValue() : MinValue();
    return std::max(TimeSpan(sum), MinValue());
}

// The smallest 64-bit integer has no positive counterpart, so the value is raised to MinValue
// before it is negated.
TimeSpan TimeSpan::operator-(TimeSpan other) const { return *this + TimeSpan(-std::max(other, MinValue())._ticks); }

TimeSpan TimeSpan::operator*(double factor) const { return SaturatedSpan(static_cast<double>(_ticks) * factor); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // DaysInMonth throws for a bad year or month, so the day is compared with a real month: 29
    // February passes in 2024 and throws in 2023.
    if (!within(day, 1, DaysInMonth(year, month)) || !within(hour, 0, 23) || !within(minute, 0, 59) ||
        !within(second, 0, 59) || !within(millisecond, 0, 999))
        throw std::out_of_range("No such date or time");

    const std::chrono::sys_days date = std::chrono::year(year) / month / day;
    _ticks = (date.time_since_epoch().count() + UnixEpochDay) * TimeSpan::TicksPerDay +
             TimeSpan(0, hour, minute, second, millisecond).Ticks();
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    return UnixEpoch().AddSeconds(static_cast<double>(seconds));
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    return UnixEpoch().AddMilliseconds(static_cast<double>(milliseconds));
}

DateTime DateTime::UtcNow() {
    double seconds = 0;
    // The fraction is added apart from the whole seconds because AddSeconds takes a double, and
    // SaturatedSpan keeps single ticks where FromMilliseconds would round them away.
    const double fraction = std::modf(Time::UnixTime(), &seconds);
    return UnixEpoch().AddSeconds(seconds) + SaturatedSpan(fraction * TimeSpan::TicksPerSecond);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) throw std::out_of_range("No such month");
    return static_cast<int>(static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day()));
}

int DateTime::Year() const { return static_cast<int>(std::chrono::year_month_day(DayOf(*this)).year()); }

int DateTime::Month() const {
    // A chrono month converts to unsigned only, hence the two casts; the day below is the same.
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(DayOf(*this)).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(DayOf(*this)).day()));
}

// The difference is 0 on 1 January, so 1 is added.
int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

DayOfWeek DateTime::GetDayOfWeek() const {
    // c_encoding counts from Sunday as 0, and DayOfWeek must be numbered alike.
    return static_cast<DayOfWeek>(std::chrono::weekday(DayOf(*this)).c_encoding());
}

std::int64_t DateTime::ToUnixSeconds() const {
    // Each side is divided before the subtraction, so times before 1970 round down too: half a
    // second before the epoch gives -1, where dividing the difference would give 0.
    return _ticks / TimeSpan::TicksPerSecond - UnixEpoch()._ticks / TimeSpan::TicksPerSecond;
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    return _ticks / TimeSpan::TicksPerMillisecond - UnixEpoch()._ticks / TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::AddMonths(int months) const {
    // Counts months from year 0, in 64 bits so that no int can overflow it. 31 January 2024 plus
    // one month is 24289, which is year 2024 and month 2; the day is then cut to 29.
    const std::int64_t index = std::int64_t{Year()} * 12 + Month() - 1 + months;
    // Below 12 lies year 0, and from 120,000 on year 10,000; neither can be represented.
    if (index < 12 || index >= 10'000 * 12) return months < 0 ? MinValue() : MaxValue();

    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

// Takes this time as UTC, so a second call would shift it again.
DateTime DateTime::ToLocalTime() const { return *this + LocalOffsetAt(*this); }

DateTime DateTime::ToUniversalTime() const {
    // The offset is only known for a UTC moment; the second look settles times close to a change of daylight saving.
    return *this - LocalOffsetAt(*this - LocalOffsetAt(*this));
}

std::string DateTime::ToString(std::string_view format) const { return DateFormat::Write(*this, format); }

std::optional<DateTime> DateTime::TryParse(std::string_view text, Zone zone) {
    return DateFormat::ReadDate(text, zone);
}

DateTime DateTime::Parse(std::string_view text, Zone zone) {
    if (const auto time = TryParse(text, zone)) return *time;
    throw std::invalid_argument("The text is not a valid date and time");
}

// An offset in the text is accepted but not applied, so content reads the same in every time zone.
DateTime DateTime::FromScalar(const Scalar& scalar) {
    const std::string text = ScalarToText(scalar);
    if (const auto time = TryParse(text, Zone::Ignore)) return *time;
    throw DataError("expected a date, found \"" + text + '"');
}
