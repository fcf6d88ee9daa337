#pragma once

#include "rewards/kinds/EntitlementRewards.h"

// Makes the running season premium, and ends interstitials for good.
class PremiumSeasonPassReward : public EntitlementReward {
    REFLECTED(PremiumSeasonPassReward);

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    // A text key, which the store translates.
    std::string Name() const override { return "season_pass_premium_title"; }
    std::string Description() const;
    std::string DescriptionMovingText() const;
    RewardLook Look() const override { return {.Portrait = _icon, .Icon = _icon, .Color = _color}; }
    std::string ItemId() const override { return "season_pass_premium"; }
    ItemCategory Category() const override { return ItemCategory::Bundle; }

private:
    Sprite _icon;
    Color _color{1, 1, 1, 1};
};
