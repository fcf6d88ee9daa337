/*
 * Records for the season pass. SeasonPassRewardsDto holds sets, a set holds the tiers of one
 * ladder, and each tier holds two rewards; SeasonPassConfigDto stands apart with the general
 * settings.
 */
#pragma once

#include <string>
#include <vector>

#include "config/dto/GiftsDto.h"

struct SeasonPassTierDto {
    REFLECTED_RECORD(SeasonPassTierDto);

    int Tier = 0;
    int RequiredPoints = 0;
    int UnlockWithGoldCost = 0;
    // Both rewards are held by value, so a tier always has the two, with default contents if
    // nothing fills them.
    RewardDto NormalReward;
    RewardDto PremiumReward;
};

// Replaces the shipped ladder that has the same id.
struct SeasonPassRewardSetDto {
    REFLECTED_RECORD(SeasonPassRewardSetDto);

    int Value = 0;
    std::string BattlePassId;
    std::vector<SeasonPassTierDto> Entries;
};

struct SeasonPassRewardsDto {
    REFLECTED_RECORD(SeasonPassRewardsDto);

    std::vector<SeasonPassRewardSetDto> RewardSets;
};

struct SeasonPassConfigDto {
    REFLECTED_RECORD(SeasonPassConfigDto);

    int RequiredRank = 0;
    int NumberOfCurrentMissions = 0;
    int PremiumPassExtraSlots = 0;
    int RefillTime = 0;                  // not used
    int GoldToMedalsConversionRate = 0;  // not used
    int RefillPrice = 0;
};
