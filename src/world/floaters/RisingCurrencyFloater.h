#pragma once

#include "engine/core/tween/Tween.h"
#include "world/floaters/CurrencyFloater.h"

// The plain floaters: a short, even rise, and larger when highlighted.
class RisingCurrencyFloater : public CurrencyFloater {
    REFLECTED(RisingCurrencyFloater);

protected:
    // What is appended to the result plays before the floater goes.
    TweenSequence Rise(const FloaterEmission& emission, float highlightedScale, float seconds);
};

// For a sale.
class CurrencyFloaterLineVault : public RisingCurrencyFloater {
    REFLECTED(CurrencyFloaterLineVault);

    void Emit(const FloaterEmission& emission) override;

private:
    bool _useFade = false;
};

// For a shipment.
class CurrencyFloaterShipCargo : public RisingCurrencyFloater {
    REFLECTED(CurrencyFloaterShipCargo);

    void Emit(const FloaterEmission& emission) override { Rise(emission, 2, 0.5f); }
};
