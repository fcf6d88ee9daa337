#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "sdk/ads/AdResults.h"
#include "sdk/ads/AdState.h"

namespace Helvanta::Advertisements {

// One source of ads of one result type: a mediation network or the maker's cross-promotion. It is made with no
// arguments, reports what happens through StateChanged, and is owned by its ad unit's controller.
class IAdUnitProvider : public Object, public IAdState {
public:
    // The result type it serves, one of AdResultTypes.
    virtual std::string_view ResultType() const = 0;
    virtual std::string ClassName() const = 0;

    // The result of the ad being shown, made on first use.
    virtual AdResult CurrentResult() = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual void Prepare(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;
    virtual bool IsReady() const = 0;
    // US dollars per impression of the loaded ad.
    virtual double ExpectedRevenue() const = 0;
};

using ProviderPtr = std::shared_ptr<IAdUnitProvider>;

// Marks the maker's cross-promotion provider.
class ICrossPromoProvider {
public:
    virtual ~ICrossPromoProvider() = default;
    // Kept until the next ad this provider shows, which carries every pair in its tracking; a later value replaces
    // an earlier one of the same key.
    virtual void AddTrackingParameter(const std::string& key, const std::string& value) = 0;
};

// Marks a provider that only stands in for a real one in tests on a device.
class IDummyProvider {
public:
    virtual ~IDummyProvider() = default;
};

// A provider that limits how often it shows at one placement.
class IPlacementCap {
public:
    virtual ~IPlacementCap() = default;
    virtual bool IsCapped(const std::string& placement) const = 0;
};

// Providers that can take a shown banner away, or drop a loaded one.
class IHideableAdProvider {
public:
    virtual ~IHideableAdProvider() = default;
    virtual void Hide() = 0;
};

class IDestroyableAdProvider {
public:
    virtual ~IDestroyableAdProvider() = default;
    virtual void Destroy() = 0;
};

inline bool IsCrossPromo(const IAdUnitProvider& provider) {
    return dynamic_cast<const ICrossPromoProvider*>(&provider) != nullptr;
}

// Holds a provider's state and announces each change.
class StateEventBase : public IAdUnitProvider {
public:
    AdState State() const override { return _state; }
    const Event<AdState>& StateChanged() const override { return _stateChanged; }

protected:
    void SetState(AdState state);

private:
    AdState _state = AdState::PreInitialization;
    Event<AdState> _stateChanged;
};

}  // namespace Helvanta::Advertisements
