/*
 * Holds one tier of a season: builds it from remote config, decides whether it is reached, and
 * hands out its free and premium rewards. Both sides go through one private Claim, which pays the
 * reward, marks that side as claimed and then tells the rest of the game. The claim state is kept
 * apart from the configured values, so that it can be saved, loaded and cleared on its own.
 * Unlocking with gold marks the tier and raises the player's medals to its score.
 */
#include "events/season/MedalsBasedRewardContainer.h"

#include "analytics/SeasonPassDevToDevEvent.h"
#include "config/JsonRewardTypeExtension.h"
#include "config/dto/SeasonPassDto.h"
#include "economy/inventory/AwardEvent.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"

namespace {

RewardData MakeRewardData(const std::string& company, const RewardDto& dto) {
    std::shared_ptr<Reward> reward = JsonRewardTypeExtension::CreateRewardInstance(
        dto.RewardType, dto.RewardAmount, company, dto.BoxTypeId, dto.CardTypeId, dto.ManagerExportId);
    // A config entry that yields no reward becomes an empty side, which Claim and the HasUnclaimed
    // checks pass over.
    return reward ? RewardData(std::move(reward)) : RewardData();
}

// A time warp runs the company, which cannot happen while nothing in it earns.
bool RefuseTimeWarp(const Reward& reward) {
    if (reward.Category() != ItemCategory::TimeWarp) return false;
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    // A missing site system counts as no income, so the warp is refused then too.
    if (sites && sites->HaveIdleGain()) return false;
    GeneralInfoWindowData data;
    data.TextKey = "time_warp_error";
    data.WindowType = GeneralInfoWindowType::Info;
    OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(data).Execute();
    return true;
}

}  // namespace

DESCRIBE(SeasonPassScoreRewardData) {
    type.Field("IsFreeRewardClaimed", &SeasonPassScoreRewardData::IsFreeRewardClaimed)
        .Field("IsPremiumRewardClaimed", &SeasonPassScoreRewardData::IsPremiumRewardClaimed)
        .Field("IsAvailableThroughGoldPurchase", &SeasonPassScoreRewardData::IsAvailableThroughGoldPurchase);
}

// The claim state is not among these fields. It travels through Save and Load instead.
DESCRIBE(MedalsBasedRewardContainer) {
    using Tier = MedalsBasedRewardContainer;
    type.Base<Object>()
        .Field("tier", &Tier::_tier)
        .Field("requiredScore", &Tier::_requiredScore)
        .Field("freeRewardData", &Tier::_freeRewardData)
        .Field("premiumRewardData", &Tier::_premiumRewardData)
        .Field("hardCurrencyUnlockPrice", &Tier::_hardCurrencyUnlockPrice);
}

std::shared_ptr<MedalsBasedRewardContainer> MedalsBasedRewardContainer::CreateFromRemoteConfig(
    const std::string& company, const SeasonPassTierDto& dto) {
    auto tier = std::make_shared<MedalsBasedRewardContainer>();
    tier->_tier = dto.Tier;
    tier->_requiredScore = dto.RequiredPoints;
    tier->_hardCurrencyUnlockPrice = dto.UnlockWithGoldCost;
    tier->_freeRewardData = MakeRewardData(company, dto.NormalReward);
    tier->_premiumRewardData = MakeRewardData(company, dto.PremiumReward);
    return tier;
}

// Gold overrides the score: a tier that requires 300 is open at 120 medals once its gold flag is
// set.
bool MedalsBasedRewardContainer::WasUnlocked(int achievedScore) const {
    return achievedScore >= _requiredScore || _data.IsAvailableThroughGoldPurchase;
}

void MedalsBasedRewardContainer::ClaimFree(bool animate) {
    // The flag goes in by reference, so the shared Claim marks this side and leaves the other
    // alone.
    Claim(_freeRewardData, _data.IsFreeRewardClaimed, animate, "season_pass_free_reward", AwardSource::SeasonPassFree);
}

void MedalsBasedRewardContainer::ClaimPremium(bool animate) {
    Claim(_premiumRewardData, _data.IsPremiumRewardClaimed, animate, "season_pass_premium_reward",
          AwardSource::SeasonPassPremium);
}

void MedalsBasedRewardContainer::Claim(RewardData& side, bool& claimed, bool animate, const char* title,
                                       AwardSource source) {
    // An empty side has nothing to hand out, and stays unclaimed.
    const std::shared_ptr<Reward> reward = side.GetReward();
    if (!reward) return;
    // Only an animated claim can be refused, and it returns before the flag is set, so the reward
    // can be claimed later.
    if (animate && RefuseTimeWarp(*reward)) return;

    reward->ClaimReward(animate ? ClaimVisuals(ClaimRewardVisualsData(title)) : std::nullopt, GainType::Earned);
    // Set before the events go out, so that a listener that looks at the tier already finds it
    // claimed.
    claimed = true;
    EventsManager::SendEvent<RewardClaimGameEvent>();
    EventsManager::SendEvent(AwardEvent(*reward, source, GainType::Earned));
    using Report = Analytics::SeasonPassDevToDevEvent;
    // The report counts tiers from zero: tier 1 is sent as 0.
    EventsManager::SendEvent(Report(source == AwardSource::SeasonPassPremium ? Report::ActionType::PremiumRewardClaim
                                                                             : Report::ActionType::FreeRewardClaim,
                                    _tier - 1));
}

void MedalsBasedRewardContainer::UnlockUsingGold() {
    // First, so that the tier counts as reached when the medals arrive.
    _data.IsAvailableThroughGoldPurchase = true;
    const Ref<SeasonPassSystem> seasons = Systems::Get<SeasonPassSystem>();
    // Gives only what is missing: with 300 required and 120 held, 180 medals are added. The update
    // event follows, when both the flag and the medals are in place.
    seasons->GainMedals(_requiredScore - seasons->Medals().Value());
    EventsManager::SendEvent<ContainerUpdatedGameEvent>();
}
