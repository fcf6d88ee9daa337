#pragma once

#include "config/abtest/AbTestEntry.h"
#include "rewards/kinds/EntitlementRewards.h"

// Puts the player in a group of an A/B test until it is released, as a redeem code may; a group below 0 releases it.
class ABTestReward : public EntitlementReward {
    REFLECTED(ABTestReward);

    // An id that names no test leaves the type at 0, which no test has.
    static std::shared_ptr<ABTestReward> CreateReward(int group, std::string_view id);

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    std::string Name() const override;
    std::string ItemId() const override { return "ab_test"; }
    ItemCategory Category() const override { return ItemCategory::AbTest; }

    int AbTestGroup = AbTest::NoGroup;
    AbTest::AbTestType AbTestType = static_cast<AbTest::AbTestType>(0);
};
