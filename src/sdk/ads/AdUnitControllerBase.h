#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/async/Cancellation.h"
#include "engine/core/async/Task.h"
#include "sdk/ads/AdvertisementsConfigNode.h"
#include "sdk/ads/IAdUnitProvider.h"
#include "sdk/ads/ISelector.h"

namespace Helvanta::Advertisements {

// The core of one ad unit: its providers, its selector, the provider serving it now, and how a preparation runs.
// The unit's state is that provider's. The advertising service makes one per result type.
class AdUnitControllerBase : public Object {
public:
    static constexpr const char* Advertisements = "Advertisements";
    using PrepareCallback = std::function<void(bool ready)>;
    using ResultCallback = std::function<void(const AdResult&)>;

    explicit AdUnitControllerBase(std::string resultType) : _resultType(std::move(resultType)) {}
    ~AdUnitControllerBase() override { EndLife(); }

    virtual std::string ClassName() const = 0;
    const std::string& ResultType() const { return _resultType; }
    // A new result of the unit's type at the current placement, not a success.
    virtual AdResult GetDefaultResult() const = 0;

    // The service hands over the unit's selector.
    void Initialize(std::shared_ptr<ISelector> selector);
    void Deinitialize();

    const std::vector<ProviderPtr>& Providers() const { return _providers; }
    const ProviderPtr& CurrentProvider() const { return _currentProvider; }
    // The current provider's, or Default without one.
    AdState State() const;
    ISelector* Selector() const { return _currentSelector.get(); }
    const std::string& CurrentPlacement() const { return _currentPlacement; }
    bool PrepareOnFinished() const { return _prepareOnFinished; }

    // Every outcome of a hand-over of prepare callbacks.
    Event<bool> AvailabilityChanged;
    // Every state the unit goes through.
    Event<AdState> StateChanged;

protected:
    virtual void StateChangedHandler(AdState newState) = 0;
    virtual void HandleFinish(AdResult result) = 0;
    virtual void HandleShowFailed(const std::string& reason) = 0;

    // Ends when the preparation has; troubles of the selector and providers are handled inside.
    Task<> PrepareInternal(std::string placement, bool immediate);
    Task<> DelayedPrepare(std::string placement, bool delay);
    void SendPrepareCallback(bool result);
    void SendResultCallback(const AdResult& result);
    AdResult GetFailedResult(const std::string& reason) const;
    void SetCurrentProvider(ProviderPtr provider);
    void UnsubscribeFromProvider() { _providerStates.Dispose(); }
    // "[Advertisements:RewardedController:operation] "
    std::string Prefix(std::string_view operation) const;
    void EndShowing() { _isCurrentlyShowing = _showUnderWay = false; }
    bool IsPrepareCancelled() const { return _cancelTokenSource && _cancelTokenSource->IsCancellationRequested(); }

    std::vector<PrepareCallback> _prepareResultCallbacks;
    std::vector<ResultCallback> _finishedCallbacks;
    Task<> _prepareTask;
    Task<> _showTask;
    bool _isCurrentlyShowing = false;
    // From asking the provider to show until the show's end. A preparation in between would take the unit away from
    // the ad on its way to the screen, and nobody would hear how that ad ended.
    bool _showUnderWay = false;
    std::string _currentPlacement;
    std::shared_ptr<AdvertisementsConfigNode> _configNode;

private:
    std::vector<ProviderPtr> GetProviders();
    CancellationToken RenewCancellation();

    std::string _resultType;
    std::vector<ProviderPtr> _providers;
    bool _prepareOnFinished = false;
    std::optional<CancellationSource> _cancelTokenSource;
    ProviderPtr _currentProvider;
    Subscription _providerStates;
    std::shared_ptr<ISelector> _currentSelector;
};

}  // namespace Helvanta::Advertisements
