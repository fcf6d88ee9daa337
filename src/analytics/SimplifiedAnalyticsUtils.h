#pragma once

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

// The fixed texts that analytics events carry: buckets of durations, counts and amounts, which the dashboards group
// by, the subscriber flags as words, and versions as integers (1.2.3 is 1002003).
namespace Analytics::SimplifiedAnalyticsUtils {

std::string TimeSpanToInterval(TimeSpan span);
std::string CounterToInterval(int count);
std::string ResourceToInterval(int amount);
std::string LoadingTimeToInternal(TimeSpan span);

// The player's A/B configuration; empty while no A/B tests run.
std::string GetTestConfigurationString();
// "True" or "False".
std::string GetIsPlayerSubscriber();
std::string GetWasPlayerSubscriber();

// 0 for text that is no version of digits.
int GetVersionInt(std::string_view version);
int GetCurrentVersionInt();
// The oldest version the player is known to have run, reconciled with the save.
int GetFirstLaunchVersion();

}  // namespace Analytics::SimplifiedAnalyticsUtils
