#pragma once

#include <limits>
#include <optional>

#include "framework/systems/GameSystem.h"
#include "ui/currency/AnimatedCurrencyContainer.h"

// Turns every change of a currency into an update of its counters.
class AnimatedCurrencySystem : public GameSystem {
    REFLECTED(AnimatedCurrencySystem);

    using CurrencyType = AnimatedCurrencyContainer::CurrencyType;

    // What the player owns now; nothing while its owner is not loaded.
    static std::optional<double> ModelValue(CurrencyType currency);
    // Send that to the counters.
    static void ShowCurrency(CurrencyType currency, bool playFeedbackAnimation);
    static void ShowAllCurrencies();

    void AwakeSystem() override;
    void RemoveSystem() override;
    int RemoveOrder() const override { return std::numeric_limits<int>::max(); }

private:
    void FollowCurrencies();

    DisposableGroup _events;
    DisposableGroup _currencies;
};
