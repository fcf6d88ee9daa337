#pragma once

#include "economy/calculators/TransportCalculator.h"

// The transport figures of cranes, which grow in number at milestones.
class AssemblyCraneCalculator : public TransportCalculator {
    REFLECTED(AssemblyCraneCalculator);

    AssemblyCraneCalculator() : TransportCalculator(AssemblyType::Crane) {}

    void LoadRemoteConfig(const RemoteConfigDto& remoteConfig) override;

    // The number of cranes from each milestone on; there is one before the first.
    std::vector<int> workers;
};
