/*
 * Counts a train's cars and stretches the inherited load time by that count.
 */
#include "economy/calculators/AssemblyTrainCalculator.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(AssemblyTrainCalculator) { type.Base<TransportCalculator>(); }

// One car comes before any upgrade, so two upgrades make three.
int AssemblyTrainCalculator::GetCarNum(int, int level) const {
    return upgradeSchedule.GetNumCarriagesUpgradesOnLevel(level) + 1;
}

float AssemblyTrainCalculator::GetTotalLoadTime(int factoryIdx, int level) const {
    return TransportCalculator::GetTotalLoadTime(factoryIdx, level) * static_cast<float>(GetCarNum(factoryIdx, level));
}
