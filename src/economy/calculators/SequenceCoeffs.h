#pragma once

#include <cmath>

#include "engine/core/Object.h"

// initialValue * geometricCoef^n: how prices, values, capacities and loading rates grow.
struct GeometricSequenceCoeffs {
    REFLECTED_RECORD(GeometricSequenceCoeffs);

    double Term(int n) const { return initialValue * std::pow(geometricCoef, n); }

    double initialValue = 1;
    double geometricCoef = 1.04;
};

// initialValue + n * linearCoef: how walking speeds grow.
struct LinearSequenceCoeffs {
    REFLECTED_RECORD(LinearSequenceCoeffs);

    double Term(int n) const { return initialValue + n * linearCoef; }

    double initialValue = 1;
    double linearCoef = 1.04;
};

using UpgradeCostCoeffs = GeometricSequenceCoeffs;
using UnitValueCoeffs = GeometricSequenceCoeffs;
using CapacityValueCoeffs = GeometricSequenceCoeffs;
using LoadingSpeedCoeffs = GeometricSequenceCoeffs;
using MovementSpeedCoeffs = LinearSequenceCoeffs;
