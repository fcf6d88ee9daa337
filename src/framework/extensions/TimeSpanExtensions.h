#pragma once

#include <string>

#include "engine/core/DateTime.h"

// The short texts of timers, boosters and offline income. Components are truncated, never rounded.
namespace TimeSpanExtensions {

// "45s", "5m 3s", "2h 5m", "3d 4h"; "error" below zero. With trimEnd a last component of zero is dropped
// ("2h"), and seconds alone show as "0m 45s".
std::string FormatTimeSpanForDisplay(TimeSpan span, bool trimEnd = false);
// "<1m", "5m", "2h", "2h 30m". Whole days are not shown.
std::string FormatTimeSpanForDisplayBonusNoCapHours(TimeSpan span);
// The same, but whole hours only from six hours up: "26h".
std::string FormatTimeSpanForDisplayBonusCapAbove6h(TimeSpan span);
// "01:02:03", in whole hours so that a wait of more than a day keeps its days ("26:00:05"); "00:00:00" below zero.
std::string FormatAsClock(TimeSpan span);

// Whether a countdown that shows `previous` has to be redrawn for `next`.
bool AreTimeSpansVisiblyDifferent(TimeSpan previous, TimeSpan next);

}  // namespace TimeSpanExtensions
