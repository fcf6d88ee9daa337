/*
 * Ties the keys of the gift, advertisement drop and redeem code documents to the fields of their
 * records. RewardDto is the common piece: SubRewardDto extends it, so a change to its keys reaches
 * the sub rewards too. The code only maps names, without checking ranges or how the fields fit
 * together.
 */
#include "config/dto/GiftsDto.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(RewardDto) {
    type.Field("RewardType", &RewardDto::RewardType)
        .Field("RewardAmount", &RewardDto::RewardAmount)
        .Field("BoxTypeId", &RewardDto::BoxTypeId)
        .Field("CardTypeId", &RewardDto::CardTypeId)
        .Field("ManagerExportId", &RewardDto::ManagerExportId);
}

DESCRIBE(FreeGiftTierDto) {
    type.Field("RankFrom", &FreeGiftTierDto::RankFrom)
        .Field("RankTo", &FreeGiftTierDto::RankTo)
        .Field("Cycle", &FreeGiftTierDto::Cycle)
        .Field("CooldownHours", &FreeGiftTierDto::CooldownHours)
        .Field("Gifts", &FreeGiftTierDto::Gifts)
        .Field("Points", &FreeGiftTierDto::Points);
}

DESCRIBE(FreeGiftsDto) { type.Field("Entries", &FreeGiftsDto::Entries); }

// Base brings in the five keys of RewardDto, so a sub reward is written as one flat object with
// "Points" beside them, not as a nested reward.
DESCRIBE(SubRewardDto) { type.Base<RewardDto>().Field("Points", &SubRewardDto::Points); }

DESCRIBE(GiftsForAdsDto) {
    type.Field("Cooldown", &GiftsForAdsDto::Cooldown)
        .Field("MainPrizeChestType", &GiftsForAdsDto::MainPrizeChestType)
        .Field("MainPrizePoints", &GiftsForAdsDto::MainPrizePoints)
        .Field("SubRewards", &GiftsForAdsDto::SubRewards);
}

// Amounts and chances come in pairs, for an ad and for free, but a random card has a chance only
// for an ad. The amounts are spelt "researchPoints" and the chances "researchPoint", and the keys
// must keep that difference.
DESCRIBE(AdDropsDto) {
    type.Field("level", &AdDropsDto::Level)
        .Field("cashProductionForAd", &AdDropsDto::CashProductionForAd)
        .Field("cashProductionForFree", &AdDropsDto::CashProductionForFree)
        .Field("researchPointsForAd", &AdDropsDto::ResearchPointsForAd)
        .Field("researchPointsForFree", &AdDropsDto::ResearchPointsForFree)
        .Field("cashProductionForAdChance", &AdDropsDto::CashProductionForAdChance)
        .Field("cashProductionForFreeChance", &AdDropsDto::CashProductionForFreeChance)
        .Field("researchPointForAdChance", &AdDropsDto::ResearchPointForAdChance)
        .Field("researchPointForFreeChance", &AdDropsDto::ResearchPointForFreeChance)
        .Field("randomCardForAdChance", &AdDropsDto::RandomCardForAdChance)
        .Field("delayBeforeFirstAd", &AdDropsDto::DelayBeforeFirstAd)
        .Field("delayAdWatched", &AdDropsDto::DelayAdWatched)
        .Field("delayAdDismissed", &AdDropsDto::DelayAdDismissed)
        .Field("enableInterstitials", &AdDropsDto::EnableInterstitials);
}

DESCRIBE(RedeemCodesDto) { type.Field("rank_research_compensation", &RedeemCodesDto::RankResearchCompensation); }
