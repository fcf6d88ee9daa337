#pragma once

#include <limits>

#include "engine/core/Object.h"
#include "rewards/fees/IRewardFee.h"
#include "store/purchases/IInApp.h"

// One purchase, blocked by the store's activity window once the player has said yes. The result is told once: false
// also when the store stays silent for too long.
class TryBuyInAppCommand {
public:
    static constexpr float TimeoutSeconds = 180;

    TryBuyInAppCommand(Ref<IInApp> inApp, std::function<void(bool)> resultCallback)
        : _inApp(std::move(inApp)), _resultCallback(std::move(resultCallback)) {}

    void Execute();

private:
    Ref<IInApp> _inApp;
    std::function<void(bool)> _resultCallback;
};

// The same; a subscription grants itself, so the callback need not.
class TryBuySubscriptionCommand {
public:
    TryBuySubscriptionCommand(Ref<ISubscription> subscription, std::function<void(bool)> resultCallback)
        : _subscription(std::move(subscription)), _resultCallback(std::move(resultCallback)) {}

    void Execute();

private:
    Ref<ISubscription> _subscription;
    std::function<void(bool)> _resultCallback;
};

// Money. What the success callback grants is saved before the purchase is finished.
class RewardFeeInApp : public IRewardFee {
public:
    explicit RewardFeeInApp(Ref<IInApp> inApp) : _inApp(std::move(inApp)) {}

    const Ref<IInApp>& GetInApp() const { return _inApp; }

    double RawValue() const override { return std::numeric_limits<float>::max(); }
    RewardFeeType FeeType() const override { return RewardFeeType::InApp; }
    std::string ButtonDescription() const override { return _inApp->FormattedPrice(); }
    void TryToPayFee(Callback successCallback, Callback failCallback = {}) override;

private:
    Ref<IInApp> _inApp;
};

class RewardFeeSubscription : public IRewardFee {
public:
    explicit RewardFeeSubscription(Ref<ISubscription> subscription) : _subscription(std::move(subscription)) {}

    double RawValue() const override { return 0; }
    RewardFeeType FeeType() const override { return RewardFeeType::InApp; }
    std::string ButtonDescription() const override { return {}; }
    void TryToPayFee(Callback successCallback, Callback failCallback = {}) override;

private:
    Ref<ISubscription> _subscription;
};
