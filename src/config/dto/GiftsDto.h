/*
 * Plain records for rewards, for free gifts by rank, for gifts that cost an ad, for drone drops
 * and for redeem codes. RewardDto is the common building block: tiers of free gifts hold lists of
 * it, and SubRewardDto extends it with points. The initializers decide what a field holds when
 * nothing fills it in.
 */
#pragma once

#include <string>
#include <vector>

#include "config/JsonRewardType.h"
#include "engine/core/Object.h"

// Describes a reward; JsonRewardTypeExtension makes one from it.
struct RewardDto {
    REFLECTED_RECORD(RewardDto);

    JsonRewardType RewardType{};
    // Starts at 1, so a reward that states no amount still counts once.
    double RewardAmount = 1;
    std::string BoxTypeId;
    std::string CardTypeId;
    std::string ManagerExportId;
};

struct FreeGiftTierDto {
    REFLECTED_RECORD(FreeGiftTierDto);

    int RankFrom = 0;
    int RankTo = 0;
    int Cycle = 0;
    int CooldownHours = 0;
    std::vector<RewardDto> Gifts;
    int Points = 0;
};

// One entry per tier; each tier carries its own ranks, cooldown and gifts.
struct FreeGiftsDto {
    REFLECTED_RECORD(FreeGiftsDto);

    std::vector<FreeGiftTierDto> Entries;
};

// Inherits the reward's fields, so it can be passed wherever a RewardDto is read.
struct SubRewardDto : RewardDto {
    REFLECTED_RECORD(SubRewardDto);

    int Points = 0;
};

struct GiftsForAdsDto {
    REFLECTED_RECORD(GiftsForAdsDto);

    float Cooldown = 0;
    std::string MainPrizeChestType;
    int MainPrizePoints = 0;
    std::vector<SubRewardDto> SubRewards;
};

// What drones bring. The values are per rank; a delay is a minimum and a maximum.
struct AdDropsDto {
    REFLECTED_RECORD(AdDropsDto);

    std::vector<int> Level;  // not used
    std::vector<int> CashProductionForAd;
    std::vector<int> CashProductionForFree;
    std::vector<int> ResearchPointsForAd;
    std::vector<int> ResearchPointsForFree;
    float CashProductionForAdChance = 0;
    float CashProductionForFreeChance = 0;
    float ResearchPointForAdChance = 0;
    float ResearchPointForFreeChance = 0;
    float RandomCardForAdChance = 0;
    std::vector<int> DelayBeforeFirstAd;
    std::vector<int> DelayAdWatched;
    std::vector<int> DelayAdDismissed;
    // Starts at 1, unlike the chances above, which start at 0.
    int EnableInterstitials = 1;
};

struct RedeemCodesDto {
    REFLECTED_RECORD(RedeemCodesDto);

    std::vector<int> RankResearchCompensation;
};
