/*
 * Turns dates and spans into text by a pattern, and text back into them. For writing, WritePattern
 * splits the pattern into runs of one letter and passes each run to the AppendField overload for
 * the value's type. For reading, small functions pull pieces from the front of one shared Scanner,
 * which remembers a failure while they carry on with harmless values. The public readers therefore
 * ask Succeeded before they return a result.
 */
#include "engine/core/DateFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/core/Strings.h"

namespace {
// At this many digits a fraction of a second is a count of ticks, so Fraction needs no further
// scaling.
constexpr std::size_t FractionDigits = 7;
// January comes first: the writer indexes with month - 1, and AcceptName returns the index + 1.
constexpr std::array<std::string_view, 12> MonthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
// Sunday comes first, to match the numbering of GetDayOfWeek.
constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

// Matched against the whole format, so "d" is the short date, while "%d" is the day alone. 'GMT'
// is quoted because its M would be taken for the month. Both it and 'Z' are mere text: no
// conversion takes place, so they are only true of a time already in UTC.
constexpr std::pair<std::string_view, std::string_view> StandardDateFormats[] = {
    {"", "MM/dd/yyyy HH:mm:ss"},
    {"G", "MM/dd/yyyy HH:mm:ss"},
    {"g", "MM/dd/yyyy HH:mm"},
    {"d", "MM/dd/yyyy"},
    {"D", "dddd, dd MMMM yyyy"},
    {"t", "HH:mm"},
    {"T", "HH:mm:ss"},
    {"s", "yyyy-MM-ddTHH:mm:ss"},
    {"o", "yyyy-MM-ddTHH:mm:ss.fffffff"},
    {"O", "yyyy-MM-ddTHH:mm:ss.fffffff"},
    {"u", "yyyy-MM-dd HH:mm:ss'Z'"},
    {"r", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},
    {"R", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},
};

// The width is a minimum: 7 at width 2 gives "07", but 123 stays "123".
void AppendNumber(std::string& text, int value, std::size_t width) { text += fmt::format("{:0{}}", value, width); }

void AppendName(std::string& text, std::string_view name, std::size_t count) {
    text += count == 3 ? name.substr(0, 3) : name;
}

// "F" drops trailing zeros, and with nothing left also the point before it.
void AppendFraction(std::string& text, TimeSpan time, char letter, std::size_t count) {
    // Cuts off and does not round: 2,500,000 ticks give "250" for "fff" and "25" for "FFF". The
    // time must not be negative, or its sign would land among the digits.
    std::string digits = fmt::format("{:07}", time.Ticks() % TimeSpan::TicksPerSecond).substr(0, count);
    if (letter == 'F') {
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.empty() && text.ends_with('.')) text.pop_back();
    }
    text += digits;
}

// For an offset of minus three and a half hours, "z" gives "-3", "zz" gives "-03" and "zzz" gives
// "-03:30".
void AppendOffset(std::string& text, TimeSpan offset, std::size_t count) {
    text += offset < TimeSpan::Zero() ? '-' : '+';
    AppendNumber(text, offset.Duration().Hours(), std::min<std::size_t>(count, 2));
    if (count > 2) text += fmt::format(":{:02}", offset.Duration().Minutes());
}

// False means the letter names no field. The text is then untouched, and WritePattern copies the
// letters as they are.
bool AppendClockField(std::string& text, TimeSpan time, char letter, std::size_t count) {
    if (letter == 'm')
        AppendNumber(text, time.Minutes(), count);
    else if (letter == 's')
        AppendNumber(text, time.Seconds(), count);
    else if (letter == 'f' || letter == 'F')
        AppendFraction(text, time, letter, count);
    else
        return false;
    return true;
}

bool AppendField(std::string& text, TimeSpan span, char letter, std::size_t count) {
    // Spans know only the small "h"; an "H" falls through and is copied as text.
    if (letter != 'd' && letter != 'h') return AppendClockField(text, span, letter, count);
    AppendNumber(text, letter == 'd' ? span.Days() : span.Hours(), count);
    return true;
}

// Takes the fields of a date and leaves the rest to AppendClockField. "h" maps hour 0 to 12 and 13
// to 1 through (hour + 11) % 12 + 1. "z" treats the time as local, since it subtracts the UTC form
// from it.
bool AppendField(std::string& text, DateTime time, char letter, std::size_t count) {
    if (letter == 'y')
        AppendNumber(text, count <= 2 ? time.Year() % 100 : time.Year(), count);
    else if (letter == 'M' && count > 2)
        AppendName(text, MonthNames[static_cast<std::size_t>(time.Month() - 1)], count);
    else if (letter == 'M')
        AppendNumber(text, time.Month(), count);
    else if (letter == 'd' && count > 2)
        AppendName(text, DayNames[static_cast<std::size_t>(time.GetDayOfWeek())], count);
    else if (letter == 'd')
        AppendNumber(text, time.Day(), count);
    else if (letter == 'H')
        AppendNumber(text, time.Hour(), count);
    else if (letter == 'h')
        AppendNumber(text, (time.Hour() + 11) % 12 + 1, count);
    else if (letter == 't')
        text += std::string_view(time.Hour() < 12 ? "AM" : "PM").substr(0, count);
    else if (letter == 'z')
        AppendOffset(text, time - time.ToUniversalTime(), count);
    else
        return AppendClockField(text, time.TimeOfDay(), letter, count);
    return true;
}

template <typename T>
std::string WritePattern(T value, std::string_view pattern) {
    std::string text;
    while (!pattern.empty()) {
        const char letter = pattern.front();
        std::size_t length = 1;
        if (letter == '\\') {
            // A backslash at the very end adds nothing; the clamp at the end of the loop absorbs
            // the extra length.
            text += pattern.substr(1, 1);
            length = 2;
        } else if (letter == '\'' || letter == '"') {
            // Without a closing quote, the rest of the pattern is literal.
            const std::size_t end = std::min(pattern.find(letter, 1), pattern.size());
            text += pattern.substr(1, end - 1);
            length = end + 1;
        } else if (letter != '%') {
            // The length of the run selects the form, such as "M", "MM", "MMM" or "MMMM". A "%"
            // skips this branch and writes nothing; it only keeps a single letter from matching a
            // standard format.
            length = std::min(pattern.find_first_not_of(letter), pattern.size());
            if (!AppendField(text, value, letter, length)) text.append(length, letter);
        }
        pattern.remove_prefix(std::min(length, pattern.size()));
    }
    return text;
}

// Reads a text from left to right. A missing required piece marks the whole reading as failed.
class Scanner {
public:
    explicit Scanner(std::string_view text) : _rest(Strings::Trim(text)) {}

    // Text left over counts as failure too, so this is for the end of a reading.
    bool Succeeded() const { return !_failed && _rest.empty(); }
    bool AtDigit() const { return !_rest.empty() && Strings::IsDigit(_rest.front()); }
    void Require(bool condition) { _failed |= !condition; }
    void SkipSpaces() { _rest = Strings::TrimStart(_rest); }

    // Takes the word only when it is next, in either case of letters. A miss is no failure unless
    // the caller wraps it in Require.
    bool Accept(std::string_view word) {
        if (!Strings::StartsWithIgnoreCase(_rest, word)) return false;
        _rest.remove_prefix(word.size());
        return true;
    }

    // The one-based position of a name, written in full or by its first three letters; 0 when none is next.
    int AcceptName(std::span<const std::string_view> names) {
        // The full name is tried before its short form, or "January" would leave "uary" behind.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (Accept(names[i]) || Accept(names[i].substr(0, 3))) return static_cast<int>(i) + 1;
        return 0;
    }

    // Stops after maxDigits even if more digits follow. A value that is too large fails the
    // reading and is clamped, so 75 for a minute returns 59 and later arithmetic stays in range.
    int Number(int maxDigits, int maxValue) {
        Require(AtDigit());
        int value = 0;
        for (; maxDigits > 0 && AtDigit(); --maxDigits) value = value * 10 + TakeDigit();
        Require(value <= maxValue);
        return std::min(value, maxValue);
    }

    TimeSpan Fraction() {
        Require(AtDigit());
        std::int64_t ticks = 0;
        // Missing digits count as zeros: "25" becomes 2,500,000 ticks. Digits past the seventh are
        // read and dropped.
        for (std::size_t i = 0; i < FractionDigits; ++i) ticks = ticks * 10 + (AtDigit() ? TakeDigit() : 0);
        while (AtDigit()) TakeDigit();
        return TimeSpan(ticks);
    }

private:
    // Callers check AtDigit first, as the front of an empty view must not be read.
    int TakeDigit() {
        const int digit = _rest.front() - '0';
        _rest.remove_prefix(1);
        return digit;
    }

    std::string_view _rest;
    bool _failed = false;
};

// Reads ":mm[:ss[.fffffff]]".
TimeSpan ReadClockAfter(int hours, Scanner& in) {
    in.Require(hours < 24 && in.Accept(":"));
    TimeSpan time(hours, in.Number(2, 59), 0);
    if (in.Accept(":")) {
        time += TimeSpan(0, 0, in.Number(2, 59));
        if (in.Accept(".")) time += in.Fraction();
    }
    return time;
}

TimeSpan ReadTimeOfDay(Scanner& in) {
    const TimeSpan noon(12, 0, 0);
    TimeSpan time = ReadClockAfter(in.Number(2, 23), in);
    in.SkipSpaces();
    // 12:30 AM becomes 00:30 and 1:00 PM becomes 13:00, while 12:30 PM is not before noon and
    // stays.
    if (in.Accept("AM") && time.Hours() == 12)
        time -= noon;
    else if (in.Accept("PM") && time < noon)
        time += noon;
    return time;
}

DateTime ReadCalendarDay(Scanner& in) {
    // The weekday is optional and is not compared with the date.
    if (in.AcceptName(DayNames) != 0) {
        in.Accept(",");
        in.SkipSpaces();
    }

    // What follows this number decides its meaning: 2024-01-31, 01/31/2024 or 31 January 2024. Up
    // to four digits are allowed because it may be the year.
    const int first = in.Number(4, 9999);
    int year = 0;
    int month = 0;
    int day = 0;
    if (in.Accept("-")) {
        year = first;
        month = in.Number(2, 12);
        in.Require(in.Accept("-"));
        day = in.Number(2, 31);
    } else if (in.Accept("/")) {
        month = first;
        day = in.Number(2, 31);
        in.Require(in.Accept("/"));
        year = in.Number(4, 9999);
    } else {
        day = first;
        in.SkipSpaces();
        month = in.AcceptName(MonthNames);
        in.SkipSpaces();
        year = in.Number(4, 9999);
    }

    // Year and month are tested before DaysInMonth, which throws when they are out of range.
    const bool exists = year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DateTime::DaysInMonth(year, month);
    in.Require(exists);
    return exists ? DateTime(year, month, day) : DateTime();
}

// Empty when the text names no zone, which ReadDate keeps apart from an offset of zero. A name and
// an offset may be combined, as in "GMT+2".
std::optional<TimeSpan> ReadZoneOffset(Scanner& in) {
    in.SkipSpaces();
    const bool named = in.Accept("Z") || in.Accept("GMT") || in.Accept("UTC");
    const bool negative = in.Accept("-");
    if (!negative && !in.Accept("+")) return named ? std::optional(TimeSpan::Zero()) : std::nullopt;

    const int hours = in.Number(2, 14);
    // Minutes may follow with or without a colon, as in "+02:30" and "+0230". The sign is kept
    // apart so that "-00:30" does not lose it.
    const TimeSpan offset(hours, in.Accept(":") || in.AtDigit() ? in.Number(2, 59) : 0, 0);
    return negative ? -offset : offset;
}
}  // namespace

std::string DateFormat::Write(DateTime time, std::string_view format) {
    for (const auto& [name, pattern] : StandardDateFormats)
        if (format == name) return WritePattern(time, pattern);
    return WritePattern(time, format);
}

std::string DateFormat::Write(TimeSpan span, std::string_view format) {
    // A pattern of the caller's own gets the length without its sign; only the default form writes
    // one, so minus 90 minutes gives "-01:30:00".
    const TimeSpan length = span.Duration();
    if (!format.empty() && format != "c") return WritePattern(length, format);

    const bool hasFraction = length.Ticks() % TimeSpan::TicksPerSecond != 0;
    return WritePattern(length, fmt::format("{}{}hh:mm:ss{}", span < TimeSpan::Zero() ? "-" : "",
                                            length.Days() > 0 ? "d." : "", hasFraction ? ".fffffff" : ""));
}

std::optional<DateTime> DateFormat::ReadDate(std::string_view text, DateTime::Zone zone) {
    Scanner in(text);
    DateTime time = ReadCalendarDay(in);
    in.SkipSpaces();
    // The time of day is optional and starts at midnight when left out.
    if (in.Accept("T") || in.AtDigit()) time += ReadTimeOfDay(in);
    const std::optional<TimeSpan> offset = ReadZoneOffset(in);
    if (!in.Succeeded()) return std::nullopt;

    // Without an offset the time is returned as written, whichever zone was asked for.
    if (!offset || zone == DateTime::Zone::Ignore) return time;
    // 12:00+02:00 is 10:00 in UTC.
    const DateTime utc = time - *offset;
    return zone == DateTime::Zone::ToLocal ? utc.ToLocalTime() : utc;
}

std::optional<TimeSpan> DateFormat::ReadSpan(std::string_view text) {
    Scanner in(text);
    const bool negative = in.Accept("-");
    const int first = in.Number(8, TimeSpan::MaxValue().Days());

    // A lone number means days until a colon shows otherwise: "7" is seven days, "7:30" is seven
    // and a half hours, and "1.02:03" is a day, two hours and three minutes.
    TimeSpan span(first * TimeSpan::TicksPerDay);
    if (in.Accept("."))
        span += ReadClockAfter(in.Number(2, 23), in);
    else if (!in.Succeeded())
        span = ReadClockAfter(first, in);

    if (!in.Succeeded()) return std::nullopt;
    return negative ? -span : span;
}
