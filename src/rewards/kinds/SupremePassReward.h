#pragma once

#include "rewards/kinds/EntitlementRewards.h"

// The texts with which the store presents a subscription or a pass.
class IRewardDescription {
public:
    virtual ~IRewardDescription() = default;

    virtual std::string Description() const = 0;
    virtual std::string DescriptionMovingText() const = 0;
};

class ISubscriptionCarouselParser {
public:
    virtual ~ISubscriptionCarouselParser() = default;

    virtual std::string LocalizeCarouselEntry(const std::string& entry) const = 0;
};

// The subscription's reward. It removes interstitials; the other benefits it only describes, and the store grants.
class SupremePassReward : public EntitlementReward, public IRewardDescription, public ISubscriptionCarouselParser {
    REFLECTED(SupremePassReward);

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    // A text key.
    std::string Name() const override { return "supreme_pass_title"; }
    std::string ItemId() const override { return "supreme_pass"; }
    ItemCategory Category() const override { return ItemCategory::Bundle; }

    std::string Description() const override;
    std::string DescriptionMovingText() const override;
    std::string LocalizeCarouselEntry(const std::string& entry) const override;
    // Fills in MULTIPLIER, WARPTIME, REGENERATION and GOLD.
    std::string GetTranslatedDescription(const std::string& key) const;
    // The multiplier under the booster variant in use.
    int MultiplierWithTest() const;

    int multiplier = 0;
    int warpLengthInHours = 0;
    int regenerationMultiplier = 0;
    int gold = 0;
};
