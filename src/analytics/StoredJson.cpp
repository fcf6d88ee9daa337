/*
 * Turns saved analytics state into JSON and back for the event groups. A reader hands its text to
 * ParseObject once and then takes members out by key; the typed getters go through Find, which
 * decides whether a default applies, and then check the kind before converting. Failures surface
 * as exceptions, so a caller can fill a temporary and keep its old state when one is thrown.
 */
#include "analytics/StoredJson.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Json.h"

namespace Analytics::StoredJson {

namespace {

[[noreturn]] void WrongKind(const char* key) { throw std::runtime_error(fmt::format("{} is of the wrong kind", key)); }

}  // namespace

Json ParseObject(std::string_view text) {
    Json json = ParseJson(text);
    if (!json.is_object()) throw std::runtime_error("no JSON object");
    return json;
}

// The pointer leads into the given object, so it holds only while that object lives and is not
// changed.
const Json* Find(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

int Int(const Json& object, const char* key, int defaultValue) {
    const Json* value = Find(object, key);
    if (!value) return defaultValue;
    if (!value->is_number_integer()) WrongKind(key);
    const auto number = value->get<std::int64_t>();
    // The range is tested at 64 bits, before narrowing: 3000000000 throws here instead of wrapping
    // to a negative int.
    if (number < INT32_MIN || number > INT32_MAX) WrongKind(key);
    return static_cast<int>(number);
}

double Double(const Json& object, const char* key, double defaultValue) {
    const Json* value = Find(object, key);
    if (!value) return defaultValue;
    // Whole numbers pass too, so a stored 5 reads as 5.0.
    if (!value->is_number()) WrongKind(key);
    return value->get<double>();
}

bool Bool(const Json& object, const char* key, bool defaultValue) {
    const Json* value = Find(object, key);
    if (!value) return defaultValue;
    if (!value->is_boolean()) WrongKind(key);
    return value->get<bool>();
}

std::string Text(const Json& object, const char* key, std::string_view defaultValue) {
    const Json* value = Find(object, key);
    if (!value) return std::string(defaultValue);
    if (!value->is_string()) WrongKind(key);
    return value->get<std::string>();
}

Json FromDate(DateTime date) {
    return {{"day", date.Day()},   {"month", date.Month()},   {"year", date.Year()},
            {"hour", date.Hour()}, {"minute", date.Minute()}, {"second", date.Second()}};
}

DateTime ToDate(const Json& date) {
    if (!date.is_object()) throw std::runtime_error("a date is no object");
    const int year = Int(date, "year", 2000);
    const int month = Int(date, "month", 1);
    // Year and month are checked before the day, because DaysInMonth needs a real month. A day of
    // 31 in February 2023 then becomes 28, and 0 becomes 1.
    if (year < 1 || year > 9999 || month < 1 || month > 12) throw std::runtime_error("no date");
    const int day = std::clamp(Int(date, "day", 1), 1, DateTime::DaysInMonth(year, month));
    const int hour = Int(date, "hour"), minute = Int(date, "minute"), second = Int(date, "second");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::runtime_error("no time of day");
    return DateTime(year, month, day, hour, minute, second);
}

Json FromParameters(const AnalyticsParameters& parameters) { return AnalyticsJournal::ToJson(parameters); }

AnalyticsParameters ToParameters(const Json& object) { return AnalyticsJournal::FromJson(object); }

}  // namespace Analytics::StoredJson
