#pragma once

#include <functional>
#include <string>

#include "economy/inventory/GainType.h"

enum class RewardFeeStatus { NotYetPaid = 0, PaidWithSuccess = 1, PaidWithFail = 2 };

// What the player gives for a reward. A fee takes the payment and reports; its holder grants the reward.
class IRewardFee {
public:
    using Callback = std::function<void()>;

    virtual ~IRewardFee() = default;

    // The price as a number, for comparing offers.
    virtual double RawValue() const = 0;
    virtual RewardFeeType FeeType() const = 0;
    // A text key or ready text: pass it through Localize.
    virtual std::string ButtonDescription() const = 0;
    // Calls at most one of the two, either of which may be empty. Videos, purchases and popups answer later.
    virtual void TryToPayFee(Callback successCallback, Callback failCallback = {}) = 0;

protected:
    static void Report(const Callback& callback) {
        if (callback) callback();
    }
};
