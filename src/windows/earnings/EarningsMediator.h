#pragma once

#include "framework/values/CurrencyContract.h"
#include "rewards/fees/IMediatorDataWithFee.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "ui/binding/Mediator.h"
#include "windows/earnings/EarningsWindow.h"

// Cash that waits to be collected. Saving is off until it is paid, so a window that is closed or dropped from its queue
// without a collection pays it as it stands.
struct EarningsData : MediatorData, IMediatorDataWithFee {
    explicit EarningsData(std::shared_ptr<::CurrencyContract<BigValue>> contract)
        : CurrencyContract(std::move(contract)) {}
    EarningsData(const EarningsData&) = delete;
    ~EarningsData() override;

    std::shared_ptr<::CurrencyContract<BigValue>> CurrencyContract;
    RewardFeeAdd VideoAdFee{VideoPlacement::Video_OfflineCoinsMultiplier, AdRewardType::CoinsMultiplier};
    // The coins are in flight, and pay when they land.
    bool Collected = false;

    IRewardFee* RewardFee() override { return &VideoAdFee; }
    bool IsAdVisible() const override { return true; }
};

// Collects the cash of an EarningsWindow and closes it. A failed video leaves it open.
class EarningsMediatorBase : public MediatorBase {
protected:
    void AddListeners() override;
    virtual void OnCollected(BigValue amount, bool afterVideo) {}

private:
    void Collect(int multiplier);
    void PlayAndClose(EarningsData& data, int multiplier);
};
