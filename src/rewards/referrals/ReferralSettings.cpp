/*
 * Registers the invitation settings by name and answers questions about single reward tiers, with
 * bounds checks that turn an unknown tier into no reward or a hidden one.
 */
#include "rewards/referrals/ReferralSettings.h"

#include "engine/core/reflection/Describe.h"
#include "rewards/kinds/CurrencyRewards.h"

DESCRIBE(ReferralSettings) {
    type.Base<ASetting>()
        .Field("hardCurrencyReferralClaimReward", &ReferralSettings::hardCurrencyReferralClaimReward)
        .Field("referralGainedRewards", &ReferralSettings::referralGainedRewards)
        .Field("rewardsVisibility", &ReferralSettings::rewardsVisibility)
        .Field("oldUserVersion", &ReferralSettings::oldUserVersion)
        .Field("GameName", &ReferralSettings::GameName)
        .Field("AndroidStoreUrl", &ReferralSettings::AndroidStoreUrl)
        .Field("AppleStoreUrl", &ReferralSettings::AppleStoreUrl)
        .Field("CipherKey", &ReferralSettings::CipherKey);
}

std::shared_ptr<Reward> ReferralSettings::GetRewardForReferralGained(int tier) const {
    // Negative tiers are tested first, since the cast below would turn them into huge indexes.
    if (tier < 0 || tier >= MaxReferralGainedReward()) return nullptr;
    return referralGainedRewards[static_cast<std::size_t>(tier)].GetReward();
}

// The visibility list has its own length: with five tiers and three entries, tiers 3 and 4 read as
// hidden.
bool ReferralSettings::GetRewardVisibility(int tier) const {
    return tier >= 0 && tier < static_cast<int>(rewardsVisibility.size()) &&
           rewardsVisibility[static_cast<std::size_t>(tier)];
}

std::shared_ptr<HardCurrencyReward> ReferralSettings::ReferralClaimReward() const {
    return HardCurrencyReward::CreateReward(hardCurrencyReferralClaimReward);
}
