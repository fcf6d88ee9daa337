/*
 * Adds the crane counts to what the base calculator loads from the balance, and describes them
 * next to the base fields.
 */
#include "economy/calculators/AssemblyCraneCalculator.h"

#include "config/RemoteConfigDto.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(AssemblyCraneCalculator) {
    type.Base<TransportCalculator>().Field("workers", &AssemblyCraneCalculator::workers);
}

void AssemblyCraneCalculator::LoadRemoteConfig(const RemoteConfigDto& remoteConfig) {
    workers = remoteConfig.WorkerAmount;
    TransportCalculator::LoadRemoteConfig(remoteConfig);
}
