#pragma once

#include "world/floaters/CurrencyFloater.h"

// The club's floater: it pops up, drifts, and fades on the way.
class LurvanCurrencyFloater : public CurrencyFloater {
    REFLECTED(LurvanCurrencyFloater);

    void Emit(const FloaterEmission& emission) override;

private:
    float _moveDuration = 2;
    float _scaleDuration = 0.1f;
    // When the fade begins, and how long it takes.
    float _colorAtPosition = 0.8f;
    float _colorDuration = 1;
};
