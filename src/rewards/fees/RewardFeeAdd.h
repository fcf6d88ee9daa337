#pragma once

#include <memory>

#include "ads/VideoPlacement.h"
#include "engine/core/Object.h"
#include "rewards/fees/IRewardFee.h"

// A watched video. The answer comes even if the fee is gone by then, and a success is followed by a save.
// A failure without a callback of the holder's tells the player so.
class RewardFeeAdd : public Object, public IRewardFee {
public:
    // How many rewarded interstitials to show for each rewarded video, over all fees; 0 at the start.
    static float InterstitialRewardedRatio();
    static void SetInterstitialRewardedRatio(float ratio);

    RewardFeeAdd(VideoPlacement placement, AdRewardType rewardType) : _placement(placement), _rewardType(rewardType) {}

    // Of the last attempt that ended.
    RewardFeeStatus FeeStatus() const { return _feeStatus; }
    VideoPlacement Placement() const { return _placement; }
    void SetPlacement(VideoPlacement placement) { _placement = placement; }
    AdRewardType RewardType() const { return _rewardType; }

    double RawValue() const override { return 0; }
    RewardFeeType FeeType() const override { return RewardFeeType::AdRequired; }
    std::string ButtonDescription() const override;
    void TryToPayFee(Callback successCallback, Callback failCallback = {}) override;

private:
    struct Attempt;

    VideoPlacement _placement;
    AdRewardType _rewardType;
    RewardFeeStatus _feeStatus = RewardFeeStatus::NotYetPaid;
};
