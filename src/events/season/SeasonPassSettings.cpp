/*
 * Turns the balance's remote config into season pass settings, and picks the reward set that a
 * given season uses. LoadRemoteConfig treats ladders, missions and plain numbers as three
 * independent sections. Ladders are matched by battlePassId to reward sets that must already
 * exist, so a set keeps its texts and images while its tiers and value are replaced. Reads for a
 * season go through GetCurrentRewardSet, which maps the season id to the default set or to one of
 * the cycling sets.
 */
#include "events/season/SeasonPassSettings.h"

#include "config/RemoteConfigDto.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "ui/localization/Localize.h"

namespace {

constexpr auto Loading = LogMessageType::FILELOADING;

SeasonLadder ToLadder(const std::string& company, const std::vector<SeasonPassTierDto>& entries) {
    SeasonLadder ladder;
    for (const SeasonPassTierDto& entry : entries)
        ladder.push_back(MedalsBasedRewardContainer::CreateFromRemoteConfig(company, entry));
    return ladder;
}

}  // namespace

DESCRIBE(SeasonPassRewardSet) {
    // The quoted names stand apart from the C++ members, so renaming a member does not rename its
    // field.
    type.Field("battlePassId", &SeasonPassRewardSet::battlePassId)
        .Field("localizationKey", &SeasonPassRewardSet::localizationKey)
        .Field("descriptionLocalizationKey", &SeasonPassRewardSet::descriptionLocalizationKey)
        .Field("banner", &SeasonPassRewardSet::banner)
        .Field("purchaseWindowBanner", &SeasonPassRewardSet::purchaseWindowBanner)
        .Field("scrollingPattern", &SeasonPassRewardSet::scrollingPattern)
        .Field("value", &SeasonPassRewardSet::value)
        .Field("rewards", &SeasonPassRewardSet::rewards);
}

DESCRIBE(SeasonPassSettings::SeasonPassRewardsSets) {
    using Sets = SeasonPassSettings::SeasonPassRewardsSets;
    type.Field("firstSeasonToStartCycling", &Sets::firstSeasonToStartCycling)
        .Field("defaultRewardSet", &Sets::defaultRewardSet)
        .Field("cyclingRewardsSets", &Sets::cyclingRewardsSets);
}

DESCRIBE(SeasonPassSettings) {
    using Settings = SeasonPassSettings;
    type.Base<ASetting>()
        .Field("requiredRank", &Settings::_requiredRank)
        .Field("numberOfCurrentObjectives", &Settings::_numberOfCurrentObjectives)
        .Field("premiumSeasonPassExtraCurrentObjectives", &Settings::_premiumSeasonPassExtraCurrentObjectives)
        .Field("refillTimeInHours", &Settings::_refillTimeInHours)
        .Field("rewardsSets", &Settings::_rewardsSets)
        .Field("objectives", &Settings::_objectives)
        .Field("firstSeasonStart", &Settings::_firstSeasonStart)
        .Field("refillPrice", &Settings::_refillPrice);
}

void SeasonPassRewardSet::SetRewards(SeasonLadder ladder, int advertisedValue) {
    rewards = std::move(ladder);
    value = advertisedValue;
}

// Cycling sets are taken in turn. With a first cycling season of 4 and three sets, season 4 gets
// set 0, season 6 set 2 and season 7 set 0 again. The early return also keeps the index from going
// negative and the remainder from dividing by zero. The result refers into these settings, so a
// later load shows through it.
const SeasonPassRewardSet& SeasonPassSettings::SeasonPassRewardsSets::GetCurrentRewardSet(int id) const {
    // Without cycling sets the default one goes on.
    if (id < firstSeasonToStartCycling || cyclingRewardsSets.empty()) return defaultRewardSet;
    const int count = static_cast<int>(cyclingRewardsSets.size());
    return cyclingRewardsSets[static_cast<std::size_t>((id - firstSeasonToStartCycling) % count)];
}

std::string SeasonPassSettings::SeasonPassRewardsSets::GetNameForCurrentInstance(int id) const {
    return Localize::Text(GetCurrentRewardSet(id).localizationKey);
}

std::string SeasonPassSettings::SeasonPassRewardsSets::GetDescriptionForCurrentInstance(int id) const {
    return Localize::Text(GetCurrentRewardSet(id).descriptionLocalizationKey);
}

DateTime SeasonPassSettings::FirstSeasonStart() const { return _firstSeasonStart.AsDateTime(); }

// SeasonPassInstance takes its ladder and missions by value, so the new config reaches the seasons
// built after this call.
void SeasonPassSettings::LoadRemoteConfig(const std::string& company, const RemoteConfigDto& dto) {
    if (dto.SeasonPassRewards)
        LoadLadders(company, *dto.SeasonPassRewards);
    else
        BridgeLog::LogError("Missing Season Pass Rewards in remote config dto", Loading);

    if (dto.SeasonPassMissions)
        _objectives.LoadRemoteConfig(company, *dto.SeasonPassMissions);
    else
        BridgeLog::LogError("Missing Season Pass Missions in remote config dto", Loading);

    if (const std::optional<SeasonPassConfigDto>& config = dto.SeasonPassConfig) {
        _requiredRank = config->RequiredRank;
        _numberOfCurrentObjectives = config->NumberOfCurrentMissions;
        _premiumSeasonPassExtraCurrentObjectives = config->PremiumPassExtraSlots;
        // Not read from the config: each load that carries this section sets it to zero.
        _refillTimeInHours = 0;
        _refillPrice = config->RefillPrice;
    } else {
        BridgeLog::LogError("Missing Season Pass Config in remote config dto", Loading);
    }
}

// A remote set whose battlePassId matches nothing here is skipped without a log entry. The default
// set is tested first, so a cycling set with the same id as the default gets nothing. Cycling sets
// that share an id are all filled, each with a ladder built for it.
void SeasonPassSettings::LoadLadders(const std::string& company, const SeasonPassRewardsDto& dto) {
    for (const SeasonPassRewardSetDto& remote : dto.RewardSets) {
        if (remote.BattlePassId == _rewardsSets.defaultRewardSet.battlePassId) {
            _rewardsSets.defaultRewardSet.SetRewards(ToLadder(company, remote.Entries), remote.Value);
            continue;
        }
        for (SeasonPassRewardSet& set : _rewardsSets.cyclingRewardsSets) {
            if (set.battlePassId == remote.BattlePassId)
                set.SetRewards(ToLadder(company, remote.Entries), remote.Value);
        }
    }
}
