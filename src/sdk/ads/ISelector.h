#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/async/Cancellation.h"
#include "engine/core/async/Task.h"
#include "sdk/ads/IAdUnitProvider.h"

namespace Helvanta::Advertisements {

// Chooses which of an ad unit's providers serves the next ad. One per ad unit, made by the advertising service.
class ISelector : public Object {
public:
    virtual std::string ClassName() const = 0;
    // Null when no provider will do. `immediate`: a show follows at once.
    virtual Task<ProviderPtr> SelectProvider(std::vector<ProviderPtr> providers, std::string placement, bool immediate,
                                             CancellationToken token) = 0;
    // After every show of the unit.
    virtual void OnFinished(const AdResultBase& result) = 0;
};

}  // namespace Helvanta::Advertisements
