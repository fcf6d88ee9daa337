/*
 * Registers the testers' commands for the first-day prediction and for the install version. Each
 * callback looks up its system when the command runs, not when it is added.
 */
#include "analytics/AnalyticsCheats.h"

#include "analytics/AnalyticsSystem.h"
#include "analytics/HighValueUser.h"
#include "analytics/StandardParameters.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"

DESCRIBE(AnalyticsCheats) { type.Base<CheatsScriptBase>(); }

std::string AnalyticsCheats::VersionText(std::int64_t version) {
    // Three decimal digits a group, the most significant first: 1002003 is 1.2.3.
    std::vector<std::int64_t> groups;
    // The lowest group comes off first: 12000045 gives 45, 0 and 12, hence the backward walk below
    // and the result "12.0.45". At 0 or less the loop does not run and the text stays empty.
    for (; version > 0; version /= 1000) groups.push_back(version % 1000);
    std::string text;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        text += (text.empty() ? "" : ".") + std::to_string(*group);
    return text;
}

void AnalyticsCheats::AddCommands(CommandGroup& commands) {
    using Analytics::AHighValueUserAnalyzer;
    commands.Add(
        "PrintTrackUserStats", [] { Systems::Get<AHighValueUserAnalyzer>()->PrintStatus(); },
        "Logs the first-day prediction, its window and its counts");
    // An argument of 24 gives a window of one day; the infinite window is switched by a command of
    // its own.
    commands.Add(
        "SetTimeFrameWindow",
        [](int hours) { Systems::Get<AHighValueUserAnalyzer>()->TimeFrameWindow = TimeSpan::FromHours(hours); },
        "How many hours after the first session the prediction is made");
    // It sets the switch; it has always been called a toggle.
    commands.Add(
        "ToggleHVUInfiniteTimeWindow",
        [](bool infinite) { Systems::Get<AHighValueUserAnalyzer>()->InfiniteTimeWindow(infinite); },
        "Whether the prediction is made for ever");
    commands.Add("PrintInstallVersion", [] {
        const int version = Systems::Get<Analytics::AnalyticsSystem>()->Parameters()->FirstLaunchVersion();
        BridgeLog::Log(VersionText(version), LogMessageType::ANALYTICS);
    });
}
