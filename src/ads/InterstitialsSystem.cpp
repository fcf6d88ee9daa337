/*
 * Turns finished chest animations into interstitial requests. A ChestAnimationGameEvent with State
 * false and its flag set leads to TryShowInterstitialAfterReward, which counts claims and then
 * calls TryShowInterstitial; direct callers of the latter skip the switch and the counter. What
 * passes ReasonToRefuse goes to the shared ad object without callbacks. The time of the last ad
 * comes from the ad events, whoever asked for the ad, so AwakeSystem has to run before the delay
 * can work.
 */
#include "ads/InterstitialsSystem.h"

#include "ads/InterstitialSettings.h"
#include "ads/VideoAdFactory.h"
#include "backend/plugins/PluginManagerFacade.h"
#include "backend/time/TimeSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/CurrentCompany.h"
#include "rewards/objectives/Objective.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "ui/animation/AnimationSystem.h"

namespace {

InterstitialSettings& Settings() { return *GameSettings::GetSetting<InterstitialSettings>(); }

DateTime Now() { return Systems::Get<TimeSystem>()->GetCurrentTime(); }

int ClaimedObjectives() {
    int claimed = 0;
    for (const auto& objective : Systems::Get<ObjectiveSystem>()->AllPrestigeObjectives)
        claimed += objective->GetRewardState() == RewardState::AlreadyClaimed;
    return claimed;
}

}  // namespace

DESCRIBE(InterstitialsSystem) { type.Base<GameSystem>(); }

void InterstitialsSystem::AwakeSystem() {
    _disposables += EventsManager::AddListener<ChestAnimationGameEvent>([this](const ChestAnimationGameEvent& event) {
        if (!event.State && event.ShouldShowInterstitial) TryShowInterstitialAfterReward();
    });
    // Stamped at the start and again after a watched ad, so the delay runs from the end of that
    // ad. One that fails or is cancelled counts from its start.
    const auto noteAd = [this] { _lastVideoDisplayTime = Now(); };
    _disposables += EventsManager::AddListener<VideoStartedGameEvent>(noteAd);
    _disposables += EventsManager::AddListener<VideoWatchedWithSuccessGameEvent>(noteAd);
    // The last ad was as long ago as before the clock was set right.
    _disposables += EventsManager::AddListener<ClockSetGameEvent>(
        [this](const ClockSetGameEvent& set) { _lastVideoDisplayTime += set.Moved; });
}

void InterstitialsSystem::TryShowInterstitialAfterReward() {
    if (!Settings().ShowInterstitialAfterRewardClaim)
        return BridgeLog::Log("Interstitial is disabled due to local config (maybe AB test)",
                              LogMessageType::GAME_FLOW);
    // With the setting at 2, claims one and two return here and the third goes on; at 0 each claim
    // goes on.
    if (++_rewardClaimCounter <= Settings().NumRewardClaimsWithoutInterstitial) return;
    // Reset before the attempt, so a refusal further down also costs a full new round of claims.
    _rewardClaimCounter = 0;
    TryShowInterstitial(VideoPlacement::Interstitial_RewardClaim);
}

void InterstitialsSystem::TryShowInterstitial(VideoPlacement placement) {
    if (const char* reason = ReasonToRefuse()) return BridgeLog::Log(reason, LogMessageType::GAME_FLOW);
    VideoAdFactory::CreateAd().TryShowInterstitial({}, {}, AdRewardType::None, placement);
}

const char* InterstitialsSystem::ReasonToRefuse() const {
    const InterstitialSettings& settings = Settings();
    const int rank = CurrentCompany::Get().PrestigeLevel();
    if (rank < settings.RankFromWhichToShowInterstitial) return "Interstitial is disabled due to too low rank";
    // Objectives matter at the threshold rank alone. With rank 4 and mission 1, rank 3 is refused,
    // rank 4 needs one claimed objective, and rank 5 needs none.
    if (rank == settings.RankFromWhichToShowInterstitial &&
        ClaimedObjectives() < settings.MissionFromWhichToShowInterstitial)
        return "Interstitial is disabled due to small number of missions finished on this rank";
    // The limit itself still refuses: 30 seconds after an ad at 12:00:00, an attempt at 12:00:30
    // is too early.
    if (_lastVideoDisplayTime.AddSeconds(settings.MinimumDelayBetweeenInsterstitialsSeconds) >= Now())
        return "Interstitial is disabled due to too short time from previous video (minimum delay between "
               "interstitials and video)";
    return nullptr;
}

void InterstitialsSystem::InitializeRemoteConfig() {
    const auto value = Systems::Get<PluginManagerFacade>()->GetParameter("SHOW_INTERSTITIAL_AFTER_REWARD_CLAIM");
    // Any other value, lower case included, leaves the setting as it was.
    if (value == "TRUE" || value == "FALSE") Settings().ShowInterstitialAfterRewardClaim = value == "TRUE";
}
