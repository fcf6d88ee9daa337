#pragma once

#include <span>

#include "economy/line/ILineLogic.h"

class AssemblyCompany;
class AssemblyLine;
class AssemblySite;

// Runs a long stretch of time in one step: the lines fill their vaults, the train moves what it could have carried,
// and the cranes ship what they could. The rest stays where it lies. Paying the cash is up to the caller.
namespace OfflineSimulation {

// The full amounts move; only the result is scaled by `productionModifier`.
OfflineProduction TotalOfflineGain(float seconds, AssemblyCompany& company, float productionModifier,
                                   bool updateBoosters);
OfflineProduction SiteOfflineGain(AssemblySite& site, float seconds, std::span<const BoosterSpan> preciseBoosterValues,
                                  float approximatedBoosterValue);
// Empties the vaults in order until the capacity is used up.
BigValue TrainTransportedVal(BigValue capacity, std::span<AssemblyLine* const> lines);
BigValue CraneShippedCargo(AssemblySite& site, float seconds, float approximatedBoosterValue);

}  // namespace OfflineSimulation
