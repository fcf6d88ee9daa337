#pragma once

#include "engine/core/DateTime.h"

// The text forms of dates and spans. Callers use ToString and TryParse of DateTime and TimeSpan, which describe them.
namespace DateFormat {
std::string Write(DateTime time, std::string_view format);
std::string Write(TimeSpan span, std::string_view format);

std::optional<DateTime> ReadDate(std::string_view text, DateTime::Zone zone);
std::optional<TimeSpan> ReadSpan(std::string_view text);
}  // namespace DateFormat
