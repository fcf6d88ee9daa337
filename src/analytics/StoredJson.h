#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "platform/analytics/AnalyticsJournal.h"

// How the analytics keeps its parts in the save: JSON objects read leniently (a missing member keeps its default, an
// unknown one is ignored) but strictly typed (a member of the wrong kind throws), and dates as six numbers.
// Only sources include this; they include <nlohmann/json.hpp> too.
namespace Analytics::StoredJson {

using Json = nlohmann::ordered_json;

// Throws std::runtime_error for text that is no JSON object.
Json ParseObject(std::string_view text);
// Null when the member is missing or null.
const Json* Find(const Json& object, const char* key);
int Int(const Json& object, const char* key, int defaultValue = 0);
double Double(const Json& object, const char* key, double defaultValue = 0);
bool Bool(const Json& object, const char* key, bool defaultValue = false);
std::string Text(const Json& object, const char* key, std::string_view defaultValue = {});

// {"day", "month", "year", "hour", "minute", "second"}; the day is clamped to its month.
Json FromDate(DateTime date);
DateTime ToDate(const Json& date);

Json FromParameters(const AnalyticsParameters& parameters);
AnalyticsParameters ToParameters(const Json& object);

}  // namespace Analytics::StoredJson
