/*
 * Sends AppsFlyer an event when the player reaches certain milestones in ads, objectives,
 * prestige, tutorial and purchases. The handlers set up by Initialize either pass a game event on
 * directly or first move a counter or list in _data. Counters are compared for equality with their
 * threshold, so a milestone goes out as its number is reached and not on later steps. This relies
 * on Serialize and Deserialize carrying _data across runs: Deserialize replaces it whole, so
 * counts made before a load are lost.
 */
#include "analytics/groups/AppsFlyerQaEventsGroup.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ads/IVideoAd.h"
#include "analytics/AnalyticsSystem.h"
#include "analytics/HighValueUser.h"
#include "analytics/StoredJson.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/log/BridgeLog.h"
#include "rewards/airdrop/AirdropSystem.h"
#include "rewards/objectives/Objective.h"
#include "store/StoreEvents.h"
#include "store/purchases/IInApp.h"
#include "tutorial/TutorialEvents.h"

namespace Analytics {

void AppsFlyerQaEventsGroup::Initialize() {
    SubscribeToEventsSystem<VideoAdAirdropResultEvent>([this](const VideoAdAirdropResultEvent& event) {
        // The test of AdWatched comes first, so a declined offer does not move the counter.
        if (event.AdWatched && ++_data.numWatchedDroneAds == 4)
            AnalyticsSystem::LogEventAppsFlyer("drone_rewarded_ads_watched_04", "");
    });
    SubscribeToEventsSystem<VideoWatchedWithSuccessGameEvent>([this] {
        const int watched = ++_data.numWatchedAds;
        // The count is padded to two digits: the second video sends rewarded_ads_watched_02, the
        // third sends nothing.
        if (watched == 2 || watched == 10 || watched == 30 || watched == 50)
            AnalyticsSystem::LogEventAppsFlyer(fmt::format("rewarded_ads_watched_{:02}", watched), "");
    });
    SubscribeToEventsSystem<ObjectiveRewardClaimedGameEvent>([this] {
        try {
            const Ref<AssemblyCompany> company = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
            // Thrown to reach the catch below, so a claim without a company is logged and moves no
            // counter.
            if (!company) throw std::runtime_error("no current company");
            // Each row points at its own counter in _data, so the loop below changes the saved
            // state directly.
            const struct {
                int rank;
                int* counter;
                int threshold;
                const char* name;
            } milestones[] = {
                {2, &_data.numFinishedMissionsSecondRank, 4, "objectives_completed_r02_04"},
                {4, &_data.numFinishedMissionsFourthRank, 3, "objectives_completed_r04_03"},
                {8, &_data.numFinishedMissionsEighthRank, 12, "objectives_completed_r08_12"},
                {14, &_data.numFinishedMissionsFourteenthRank, 12, "objectives_completed_r14_12"},
            };
            // The rank is compared first, so a claim moves only the counter of the company's
            // present rank. At rank 2 the fourth claim sends objectives_completed_r02_04 and the
            // fifth sends nothing; at rank 3 no counter moves.
            for (const auto& milestone : milestones)
                if (company->PrestigeLevel() == milestone.rank && ++*milestone.counter == milestone.threshold)
                    AnalyticsSystem::LogEventAppsFlyer(milestone.name, "");
        } catch (const std::exception& error) {
            BridgeLog::LogError(fmt::format("AppsFlyerQaEventsGroup: {}", error.what()), LogMessageType::ANALYTICS);
        }
    });
    SubscribeToEventsSystem<PrestigeIncreasedGameEvent>([](const PrestigeIncreasedGameEvent& event) {
        // Event companies have prestige levels too, but do not count here. Level 5 is sent as
        // Level_05.
        if (event.Company && !event.Company->IsEvent())
            AnalyticsSystem::LogEventAppsFlyer(fmt::format("Level_{:02}", event.PrestigeLevel), "");
    });
    SubscribeToEventsSystem<HighValueUserEvent>([](const HighValueUserEvent& event) {
        AnalyticsSystem::LogEventAppsFlyer("PossibleHighRevenueUser", event.CurrentValue);
    });
    SubscribeToEventsSystem<TutorialStepCompletedGameEvent>([this](const TutorialStepCompletedGameEvent& event) {
        static constexpr std::string_view Milestones[] = {"tut_pl1_intro_1_Completed", "tut_buildcar1_3_Completed",
                                                          "tut_pl1_upgrade_3_Completed", "tut_task_1_Completed"};
        const std::string name = fmt::format("{}_{}", event.StepName,
                                             event.StepState == TutorialStepState::Completed ? "Completed" : "Started");
        // A step seen before ends here, even in an earlier run, since the list is saved. Replaying
        // the tutorial therefore sends no milestone twice.
        if (std::ranges::find(_data.reportedSteps, name) != _data.reportedSteps.end()) return;
        // Every new name is recorded, started steps included, though the milestones are all
        // completed ones.
        _data.reportedSteps.push_back(name);
        if (std::ranges::find(Milestones, name) != std::end(Milestones)) AnalyticsSystem::LogEventAppsFlyer(name, "");
    });
    SubscribeToEventsSystem<InAppPurchaseSuccessGameEvent>([](const InAppPurchaseSuccessGameEvent& event) {
        if (!event.InApp) return;
        const std::string id = event.InApp->Identifier();
        // Just these two products are reported; other purchases pass without an event.
        if (id == "SUB_SupremePass" || id == "INAPP_PremiumPass")
            AnalyticsSystem::LogEventAppsFlyer("purchase_" + id, "");
    });
}

// The keys must stay the same as those in Deserialize: one that is not found there reads as 0 or
// an empty list, and its milestones could be sent again.
std::string AppsFlyerQaEventsGroup::Serialize() {
    return StoredJson::Json{{"NumWatchedAds", _data.numWatchedAds},
                            {"NumFinishedMissionsSecondRank", _data.numFinishedMissionsSecondRank},
                            {"NumFinishedMissionsFourthRank", _data.numFinishedMissionsFourthRank},
                            {"NumWatchedDroneAds", _data.numWatchedDroneAds},
                            {"NumFinishedMissionsEighthRank", _data.numFinishedMissionsEighthRank},
                            {"NumFinishedMissionsFourteenthRank", _data.numFinishedMissionsFourteenthRank},
                            {"ReportedSteps", _data.reportedSteps}}
        .dump();
}

void AppsFlyerQaEventsGroup::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    // Read into a fresh copy, so a counter of the wrong kind or a step that is no string throws
    // before _data is touched.
    PersistentData data;
    data.numWatchedAds = StoredJson::Int(json, "NumWatchedAds");
    data.numFinishedMissionsSecondRank = StoredJson::Int(json, "NumFinishedMissionsSecondRank");
    data.numFinishedMissionsFourthRank = StoredJson::Int(json, "NumFinishedMissionsFourthRank");
    data.numWatchedDroneAds = StoredJson::Int(json, "NumWatchedDroneAds");
    data.numFinishedMissionsEighthRank = StoredJson::Int(json, "NumFinishedMissionsEighthRank");
    data.numFinishedMissionsFourteenthRank = StoredJson::Int(json, "NumFinishedMissionsFourteenthRank");
    if (const auto* steps = StoredJson::Find(json, "ReportedSteps"))
        for (const auto& step : *steps) data.reportedSteps.push_back(step.get<std::string>());
    _data = std::move(data);
}

}  // namespace Analytics
