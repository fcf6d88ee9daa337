#pragma once

#include "rewards/fees/RewardFeeAdd.h"
#include "rewards/recurring/RecurringRewardType.h"

// One ready use of a free reward that comes back on a timer.
class RecurringRewardFee : public IRewardFee {
public:
    explicit RecurringRewardFee(RecurringRewardType type, bool showDefaultFailPopup = true)
        : showDefaultFailPopup(showDefaultFailPopup), _recurringRewardType(type) {}

    double RawValue() const override { return 0; }
    RewardFeeType FeeType() const override { return RewardFeeType::Free; }
    std::string ButtonDescription() const override { return "claim"; }
    void TryToPayFee(Callback successCallback, Callback failCallback = {}) override;

    bool showDefaultFailPopup;

private:
    RecurringRewardType _recurringRewardType;
};

// The same and a video. The use is taken only when the video has been watched.
class RecurringRewardFeeWithAd : public IRewardFee {
public:
    RecurringRewardFeeWithAd(RecurringRewardType type, VideoPlacement placement, AdRewardType rewardType,
                             bool showDefaultFailPopup = true)
        : showDefaultFailPopup(showDefaultFailPopup), _recurringRewardType(type), _adFee(placement, rewardType) {}

    double RawValue() const override { return _adFee.RawValue(); }
    RewardFeeType FeeType() const override { return _adFee.FeeType(); }
    std::string ButtonDescription() const override { return _adFee.ButtonDescription(); }
    void TryToPayFee(Callback successCallback, Callback failCallback = {}) override;

    bool showDefaultFailPopup;

private:
    RecurringRewardType _recurringRewardType;
    RewardFeeAdd _adFee;
};
