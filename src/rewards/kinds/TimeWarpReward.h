#pragma once

#include "rewards/Reward.h"

// What the company would earn over a span of time, paid now. With visuals it plays its own sequence and pays only
// when the player collects in the income window; OnFinished runs then.
class TimeWarpReward : public Reward, public ISeasonPassReward {
    REFLECTED(TimeWarpReward);

    static std::shared_ptr<TimeWarpReward> CreateReward(float warpTime, bool enableDoubleIncome);

    // In seconds.
    float WarpTime() const { return _warpTime; }
    bool EnableDoubleIncome() const { return _enableDoubleIncome; }

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    std::string Name() const override;
    std::string Quantity() const override;
    bool HasQuantity() const override { return false; }
    RewardLook Look() const override;
    std::string ItemId() const override;
    ItemCategory Category() const override { return ItemCategory::TimeWarp; }
    std::string SeasonPassQuantityText() const override { return "x1"; }
    Color SeasonPassQuantityColor() const override { return {1, 0.85f, 0.27f, 1}; }

private:
    float _warpTime = 0;
    bool _enableDoubleIncome = false;
};
