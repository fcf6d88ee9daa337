/*
 * Binds the data keys of the season pass to its records: the ladders of rewards on one side and
 * the general settings on the other. The keys here equal the member names, capitals included.
 */
#include "config/dto/SeasonPassDto.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(SeasonPassTierDto) {
    type.Field("Tier", &SeasonPassTierDto::Tier)
        .Field("RequiredPoints", &SeasonPassTierDto::RequiredPoints)
        .Field("UnlockWithGoldCost", &SeasonPassTierDto::UnlockWithGoldCost)
        .Field("NormalReward", &SeasonPassTierDto::NormalReward)
        .Field("PremiumReward", &SeasonPassTierDto::PremiumReward);
}

// BattlePassId names the ladder that this set replaces, and Entries holds its tiers.
DESCRIBE(SeasonPassRewardSetDto) {
    type.Field("Value", &SeasonPassRewardSetDto::Value)
        .Field("BattlePassId", &SeasonPassRewardSetDto::BattlePassId)
        .Field("Entries", &SeasonPassRewardSetDto::Entries);
}

// A wrapper with a single key, so the list of sets sits inside an object.
DESCRIBE(SeasonPassRewardsDto) { type.Field("RewardSets", &SeasonPassRewardsDto::RewardSets); }

DESCRIBE(SeasonPassConfigDto) {
    type.Field("RequiredRank", &SeasonPassConfigDto::RequiredRank)
        .Field("NumberOfCurrentMissions", &SeasonPassConfigDto::NumberOfCurrentMissions)
        .Field("PremiumPassExtraSlots", &SeasonPassConfigDto::PremiumPassExtraSlots)
        .Field("RefillTime", &SeasonPassConfigDto::RefillTime)
        .Field("GoldToMedalsConversionRate", &SeasonPassConfigDto::GoldToMedalsConversionRate)
        .Field("RefillPrice", &SeasonPassConfigDto::RefillPrice);
}
