/*
 * Holds one company's drone balance: which drops may come, how likely each is, what it is worth at
 * a rank, and how long to wait between flights. LoadRemoteConfig overwrites the built-in values,
 * and the getters then draw from whatever is stored. Drop kinds are single bits, so a caller
 * builds a mask, strips kinds from it with Without and passes it to GetNextReward.
 */
#include "rewards/airdrop/AirdropSettings.h"

#include <algorithm>

#include "ads/InterstitialSettings.h"
#include "config/RemoteConfigDto.h"
#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "framework/values/RandomUtils.h"

namespace {

using DropType = AirdropSettings::DropType;

// Works on whole seconds: {60, 120} gives 60 to 119, since the end is excluded.
float Draw(const RangeInt& range) { return static_cast<float>(Random::Range(range.start, range.end)); }

// A delay that the balance gives as [minimum, maximum]; a shorter list leaves it as it was.
void ReadRange(const std::vector<int>& bounds, RangeInt& range) {
    if (bounds.size() >= 2) range = {bounds[0], bounds[1]};
}

}  // namespace

DESCRIBE(AirdropSettings::DropSettings) {
    type.Field("dropType", &AirdropSettings::DropSettings::dropType)
        .Field("probability", &AirdropSettings::DropSettings::probability)
        .Field("dropValuesPerRank", &AirdropSettings::DropSettings::dropValuesPerRank);
}

DESCRIBE(AirdropSettings) {
    type.Base<Object>()
        .Field("dropSettingsCollection", &AirdropSettings::_dropSettingsCollection)
        .Field("timeBeforeFirstDrop", &AirdropSettings::_timeBeforeFirstDrop)
        .Field("timeBetweenDropsIfAdWatched", &AirdropSettings::_timeBetweenDropsIfAdWatched)
        .Field("timeBetweenDropsIfAdDismissed", &AirdropSettings::_timeBetweenDropsIfAdDismissed);
}

bool AirdropSettings::DropSettings::VideoAdRequired() const {
    return dropType == DropType::CashProductionForAd || dropType == DropType::ResearchPointForAd ||
           dropType == DropType::RandomCardForAd;
}

// Ranks count from 1 and are clamped into the list. With {10, 20, 30}, rank 1 gives 10, rank 5
// gives 30, and rank 0 also gives 10.
int AirdropSettings::DropSettings::GetDropValue(int rank) const {
    if (dropValuesPerRank.empty()) return 0;
    const int last = static_cast<int>(dropValuesPerRank.size()) - 1;
    return dropValuesPerRank[std::clamp(rank - 1, 0, last)];
}

// Clears one bit and keeps the rest: 7 without 2 is 5. Taking out a kind that is already absent
// changes nothing.
AirdropSettings::DropType AirdropSettings::Without(DropType mask, DropType kind) {
    return static_cast<DropType>(static_cast<int>(mask) & ~static_cast<int>(kind));
}

// The result points into _dropSettingsCollection, so it must not be kept across LoadRemoteConfig,
// which replaces the list.
const AirdropSettings::DropSettings* AirdropSettings::GetNextReward(DropType mask) const {
    std::vector<const DropSettings*> allowed;
    for (const DropSettings& drop : _dropSettingsCollection)
        if ((static_cast<int>(drop.dropType) & static_cast<int>(mask)) != 0) allowed.push_back(&drop);
    // The weighted draw needs at least one positive weight. This test also covers an empty
    // selection, for which any_of is false.
    const bool anyChance = std::ranges::any_of(allowed, [](const DropSettings* drop) { return drop->probability > 0; });
    if (!anyChance) return nullptr;
    return RandomUtils::RandomIndexFromWeights(allowed, [](const DropSettings* drop) { return drop->probability; })
        .first;
}

float AirdropSettings::GetTimeToAirdropAfterLaunchSeconds() const { return Draw(_timeBeforeFirstDrop); }
float AirdropSettings::GetTimeToAirdropIfAdWatched() const { return Draw(_timeBetweenDropsIfAdWatched); }
float AirdropSettings::GetTimeToAirdropIfAdDismissed() const { return Draw(_timeBetweenDropsIfAdDismissed); }

// Without the section, the earlier drops and delays stay in force. The card kind gets no value
// list, because its amount comes from the chosen card and not from the rank.
void AirdropSettings::LoadRemoteConfig(const RemoteConfigDto& dto) {
    if (!dto.AdDrops) return RemoteConfigDto::ReportMissing("Airdrop");
    const AdDropsDto& drops = *dto.AdDrops;
    _dropSettingsCollection = {
        {DropType::CashProductionForAd, drops.CashProductionForAdChance, drops.CashProductionForAd},
        {DropType::CashProductionForFree, drops.CashProductionForFreeChance, drops.CashProductionForFree},
        {DropType::ResearchPointForAd, drops.ResearchPointForAdChance, drops.ResearchPointsForAd},
        {DropType::ResearchPointForFree, drops.ResearchPointForFreeChance, drops.ResearchPointsForFree},
        {DropType::RandomCardForAd, drops.RandomCardForAdChance, {}},
    };
    ReadRange(drops.DelayBeforeFirstAd, _timeBeforeFirstDrop);
    ReadRange(drops.DelayAdDismissed, _timeBetweenDropsIfAdDismissed);
    ReadRange(drops.DelayAdWatched, _timeBetweenDropsIfAdWatched);
    // This flag arrives with the drone balance but belongs to another settings object, which may
    // be absent.
    if (const auto interstitials = GameSettings::GetSetting<InterstitialSettings>())
        interstitials->ShowInterstitialAfterDeclineDroneReward = drops.EnableInterstitials > 0;
}
