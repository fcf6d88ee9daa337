#include "economy/site/DeliveryRecord.h"

#include <cmath>

void DeliveryRecord::Tick(BigValue expectedPerSecond, float seconds) {
    if (_expected <= 0) {
        // Taken at its word, or at the last one's, until the carriers have had the time to show otherwise.
        _expected = expectedPerSecond.mainValue * AveragingSeconds;
        _delivered = _expected * _start;
        return;
    }
    const double fade = std::exp(-seconds / AveragingSeconds);
    _expected = _expected * fade + expectedPerSecond.mainValue * seconds;
    _delivered *= fade;
}

double DeliveryRecord::Efficiency() const { return _expected > 0 ? _delivered / _expected : _start; }

void DeliveryRecord::Clear() {
    _expected = _delivered = 0;
    _start = 1;
}

void DeliveryRecord::Restore(double efficiency) {
    // Far beyond what waiters or guards ever manage: a damaged save.
    constexpr double Plausible = 1000;
    Clear();
    if (std::isfinite(efficiency) && efficiency > 0 && efficiency < Plausible) _start = efficiency;
}
