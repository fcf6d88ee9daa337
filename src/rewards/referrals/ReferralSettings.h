#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/settings/ASetting.h"
#include "rewards/RewardData.h"

class HardCurrencyReward;
class Reward;

// What inviting friends pays and how the invitation reads. Tier n is claimed for the (n+1)-th friend.
class ReferralSettings : public ASetting {
    REFLECTED(ReferralSettings);

    int MaxReferralGainedReward() const { return static_cast<int>(referralGainedRewards.size()); }
    // Null beyond the tiers.
    std::shared_ptr<Reward> GetRewardForReferralGained(int tier) const;
    bool GetRewardVisibility(int tier) const;
    static int GetReferralsForReward(int tier) { return tier + 1; }
    // The gold for entering a friend's code.
    std::shared_ptr<HardCurrencyReward> ReferralClaimReward() const;

    int hardCurrencyReferralClaimReward = 0;
    std::vector<RewardData> referralGainedRewards;
    std::vector<bool> rewardsVisibility;
    int oldUserVersion = 1003005;
    std::string GameName;
    std::string AndroidStoreUrl;
    std::string AppleStoreUrl;
    // The key of the codes' cipher: upper-case letters, shared with the service.
    std::string CipherKey;
};
