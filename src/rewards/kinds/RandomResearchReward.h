#pragma once

#include "framework/values/RangeInt.h"
#include "rewards/kinds/CurrencyRewards.h"

// Research points whose amount is drawn at the first claim and kept until ResetState.
class RandomResearchReward : public ResearchReward {
    REFLECTED(RandomResearchReward);

    struct Range {
        REFLECTED_RECORD(Range);

        // Shown, but never drawn.
        int End() const { return start + length; }

        int start = 0;
        int length = 0;
    };

    std::string Quantity() const override;
    void ResetState() override { _claimed = false; }

    Range RewardValueRange;

protected:
    void Grant(GainType gainType) override;

private:
    bool _claimed = false;
};

// The research points that a closed chest promises.
class RandomResearchPointsRewardVisuals : public IRewardDisplayData {
public:
    explicit RandomResearchPointsRewardVisuals(RangeInt range) : RewardValueRange(range) {}

    // A text key.
    std::string Name() const override { return "research_points"; }
    std::string Quantity() const override;
    bool HasQuantity() const override { return true; }
    RewardLook Look() const override;
    Sprite TryGetSpecificIcon(IconType type) const override;

    const RangeInt RewardValueRange;
};
