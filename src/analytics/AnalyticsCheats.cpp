#include "analytics/AnalyticsCheats.h"

#include "analytics/HighValueUser.h"
#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"

DESCRIBE(AnalyticsCheats) { type.Base<CheatsScriptBase>(); }

void AnalyticsCheats::AddCommands(CommandGroup& commands) {
    using Analytics::AHighValueUserAnalyzer;
    commands.Add(
        "HighValueUserStatus", [] { Systems::Get<AHighValueUserAnalyzer>()->PrintStatus(); },
        "Logs the first-day prediction, its window and its counts");
    commands.Add(
        "HighValueUserTimeFrame",
        [](double hours) { Systems::Get<AHighValueUserAnalyzer>()->TimeFrameWindow = TimeSpan::FromHours(hours); },
        "How many hours after the first session the prediction is made");
    commands.Add(
        "HighValueUserInfiniteTimeFrame",
        [](bool infinite) { Systems::Get<AHighValueUserAnalyzer>()->InfiniteTimeWindow(infinite); },
        "Whether the prediction is made for ever");
}
