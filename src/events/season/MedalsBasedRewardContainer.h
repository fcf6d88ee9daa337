#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/events/GameEvent.h"
#include "rewards/RewardData.h"

enum class AwardSource;
struct SeasonPassTierDto;

// What the save keeps of one tier.
struct SeasonPassScoreRewardData {
    REFLECTED_RECORD(SeasonPassScoreRewardData);

    bool IsFreeRewardClaimed = false;
    bool IsPremiumRewardClaimed = false;
    // The tier was unlocked with gold.
    bool IsAvailableThroughGoldPurchase = false;
};

// One tier of a season's ladder: what it takes, what it pays and what has been claimed.
// All seasons with the same reward set share its tiers, so each season resets them.
class MedalsBasedRewardContainer : public Object {
    REFLECTED(MedalsBasedRewardContainer);

    struct RewardClaimGameEvent : GameEvent {};
    // A tier was unlocked with gold.
    struct ContainerUpdatedGameEvent : GameEvent {};

    static std::shared_ptr<MedalsBasedRewardContainer> CreateFromRemoteConfig(const std::string& company,
                                                                              const SeasonPassTierDto& dto);

    int Tier() const { return _tier; }
    int RequiredScore() const { return _requiredScore; }
    int GetUnlockGoldPrice() const { return _hardCurrencyUnlockPrice; }
    // Null for a side that is empty.
    const std::shared_ptr<Reward>& FreeReward() const { return _freeRewardData.GetReward(); }
    const std::shared_ptr<Reward>& PremiumReward() const { return _premiumRewardData.GetReward(); }

    bool WasUnlocked(int achievedScore) const;
    bool IsFreeRewardClaimed() const { return _data.IsFreeRewardClaimed; }
    bool IsPremiumRewardClaimed() const { return _data.IsPremiumRewardClaimed; }
    bool IsAvailableThroughGoldPurchase() const { return _data.IsAvailableThroughGoldPurchase; }
    bool HasUnclaimedFreeReward() const { return FreeReward() && !IsFreeRewardClaimed(); }
    bool HasUnclaimedPremiumReward() const { return PremiumReward() && !IsPremiumRewardClaimed(); }

    // The caller checks that the reward is due, and takes the gold.
    void ClaimFree(bool animate);
    void ClaimPremium(bool animate);
    void UnlockUsingGold();

    SeasonPassScoreRewardData Save() const { return _data; }
    void Load(SeasonPassScoreRewardData data) { _data = data; }
    void ClearData() { _data = {}; }

private:
    void Claim(RewardData& side, bool& claimed, bool animate, const char* title, AwardSource source);

    int _tier = 0;
    int _requiredScore = 0;
    RewardData _freeRewardData;
    RewardData _premiumRewardData;
    int _hardCurrencyUnlockPrice = 0;
    SeasonPassScoreRewardData _data;
};

using SeasonTierPtr = std::shared_ptr<MedalsBasedRewardContainer>;
// First tier first.
using SeasonLadder = std::vector<SeasonTierPtr>;
