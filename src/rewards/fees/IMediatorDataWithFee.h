#pragma once

class IRewardFee;

// The data of a window that offers its reward for a fee, as those who follow offers (the analytics) see it.
class IMediatorDataWithFee {
public:
    virtual ~IMediatorDataWithFee() = default;

    // May be null while the window has no offer.
    virtual IRewardFee* RewardFee() = 0;
    // The watch-a-video button is on show.
    virtual bool IsAdVisible() const = 0;
};
