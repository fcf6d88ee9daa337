#pragma once

#include "economy/calculators/TransportCalculator.h"

// The transport figures of trains, which also gain cars.
class AssemblyTrainCalculator : public TransportCalculator {
    REFLECTED(AssemblyTrainCalculator);

    AssemblyTrainCalculator() : TransportCalculator(AssemblyType::Train) {}

    int GetCarNum(int factoryIdx, int level) const;
    float GetTotalLoadTime(int factoryIdx, int level) const override;
};
