#pragma once

#include "sdk/core/services/ServiceCatalog.h"

namespace Helvanta {
struct ServicesFacadeConfigNode;
}

namespace Helvanta::Initialization {

// One service that is to run.
struct PlannedService {
    bool Matches(const std::type_info& type) const { return type == serviceType->Info() || type == *identifyingType; }

    const ClassType* serviceType;
    // Its contract, or the class itself if it has none.
    const std::type_info* identifyingType;
    ServiceRules rules;
};

// Chooses the services and puts them in the order in which they start. Where a required service is missing or
// ambiguous, or services depend on each other in a circle, that is logged and there is no plan.
std::optional<std::vector<PlannedService>> PlanServices(const ServiceCatalog& catalog,
                                                        const ServicesFacadeConfigNode& facade);

// "A.B" for A::B.
std::string DottedName(const std::type_info& type);

}  // namespace Helvanta::Initialization
