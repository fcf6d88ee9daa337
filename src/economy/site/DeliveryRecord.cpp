#include "economy/site/DeliveryRecord.h"

#include <cmath>

void DeliveryRecord::Tick(BigValue expectedPerSecond, float seconds) {
    if (_expected <= 0) {
        // Taken at its word until the carriers have had the time to show otherwise.
        _expected = _delivered = expectedPerSecond.mainValue * AveragingSeconds;
        return;
    }
    const double fade = std::exp(-seconds / AveragingSeconds);
    _expected = _expected * fade + expectedPerSecond.mainValue * seconds;
    _delivered *= fade;
}

double DeliveryRecord::Efficiency() const { return _expected > 0 ? _delivered / _expected : 1; }
