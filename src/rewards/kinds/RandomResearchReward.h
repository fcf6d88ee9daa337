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

// Research points that a closed chest promises, shown as research.
class ResearchPointsVisuals : public IRewardDisplayData {
public:
    // A text key.
    std::string Name() const override { return "research_points"; }
    bool HasQuantity() const override { return true; }
    RewardLook Look() const override;
    Sprite TryGetSpecificIcon(IconType type) const override;
};

// The research points that a closed chest is sure to hold.
class RandomResearchPointsRewardVisuals : public ResearchPointsVisuals {
public:
    explicit RandomResearchPointsRewardVisuals(RangeInt range) : RewardValueRange(range) {}

    std::string Quantity() const override;

    const RangeInt RewardValueRange;
};

// Research points that a closed chest holds only with luck: a card of a rarity that no manager of the rank has yet,
// which the chest pays in research.
class LuckyResearchPointsRewardVisuals : public ResearchPointsVisuals {
public:
    explicit LuckyResearchPointsRewardVisuals(int points) : Points(points) {}

    std::string Quantity() const override { return std::to_string(Points); }

    const int Points;
};
