#include "sdk/ads/AdUnitControllerBase.h"

#include <fmt/format.h>

#include "engine/core/reflection/Enum.h"
#include "sdk/ads/AdProviderCatalog.h"
#include "sdk/ads/PrepareAsync.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Advertisements {

using AdvertisementsExtensions::PrepareAsync;

std::string AdUnitControllerBase::Prefix(std::string_view operation) const {
    return fmt::format("[{}:{}:{}]", Advertisements, ClassName(), operation);
}

AdState AdUnitControllerBase::State() const { return _currentProvider ? _currentProvider->State() : AdState::Default; }

void AdUnitControllerBase::Initialize(std::shared_ptr<ISelector> selector) {
    _providers.clear();
    _currentSelector = std::move(selector);
    _configNode = Core::Config().GetConfigNode<AdvertisementsConfigNode>();
    if (!_currentSelector) Log::Error(Prefix("Initialize") + " Selector returned from service was null.");
    _providers = GetProviders();
}

std::vector<ProviderPtr> AdUnitControllerBase::GetProviders() {
    std::vector<ProviderPtr> providers;
    const AdProviderCatalog& catalog = AdProviderCatalog::Current();
    const bool useDummies = catalog.HasDummies() && _configNode->useDummyProvidersOnDevice;
    _prepareOnFinished = _configNode->GetConfigForAdUnit(_resultType).autoPrepare;
    for (const AdProviderCatalog::Entry* entry : catalog.Serving(_resultType)) {
        if (entry->dummy && !useDummies) continue;
        try {
            ProviderPtr provider = entry->make();
            if (!provider || provider->ResultType() != _resultType) {
                Log::Error(
                    fmt::format("[{}:AdUnitController]: Failed to create instance of {} (Possibly not "
                                "implementing IAdsProviderAsync<{}>).",
                                Advertisements, entry->className, _resultType));
                continue;
            }
            provider->Initialize();
            providers.push_back(std::move(provider));
        } catch (...) {
            // A provider that cannot start is left out; the others still serve.
        }
    }
    if (_prepareOnFinished) DelayedPrepare("initialPlacement", true).Forget();
    return providers;
}

Task<> AdUnitControllerBase::DelayedPrepare(std::string placement, bool delay) {
    // Lets Initialize keep the providers before the preparation reads them.
    if (delay) co_await NextFrame();
    co_await PrepareInternal(placement, false);
}

CancellationToken AdUnitControllerBase::RenewCancellation() {
    if (_cancelTokenSource) _cancelTokenSource->Cancel();
    _cancelTokenSource = CancellationSource();
    return _cancelTokenSource->Token();
}

Task<> AdUnitControllerBase::PrepareInternal(std::string placement, bool immediate) {
    const std::string prefix = Prefix("PrepareInternal");
    UnsubscribeFromProvider();
    if (_providers.empty()) {
        Log::Info(prefix + " No providers were found.");
        StateChangedHandler(AdState::PrepareFailed);
        co_return;
    }

    ProviderPtr provider;
    try {
        _currentPlacement = placement;
        const CancellationToken token = RenewCancellation();
        const AdState state = State();
        if (state == AdState::PreInitialization || state == AdState::Finished || state == AdState::Default)
            StateChangedHandler(AdState::Preparing);
        if (!_currentSelector) throw std::logic_error("no selector");
        provider = co_await _currentSelector->SelectProvider(_providers, placement, immediate, token);
        SetCurrentProvider(provider);
    } catch (const OperationCanceled&) {
        Log::Info(prefix + " Prepare was cancelled, aborting");
        co_return;
    } catch (const std::exception& exception) {
        Log::Error(fmt::format("{} Selector {} threw an exception {}.", prefix,
                               _currentSelector ? _currentSelector->ClassName() : "null", exception.what()));
        StateChangedHandler(AdState::PrepareFailed);
        co_return;
    }

    const std::string selectorName = _currentSelector->ClassName();
    if (!provider) {
        Log::Info(fmt::format("{} Selector {} returned null.", prefix, selectorName));
        StateChangedHandler(AdState::PrepareFailed);
        co_return;
    }
    Log::Info(fmt::format("{} Selector {} returned {}, it's state is {}.", prefix, selectorName, provider->ClassName(),
                          Enum::Name(provider->State())));
    _providerStates = provider->StateChanged().Subscribe([this](AdState state) { StateChangedHandler(state); });

    if (!provider->IsReady()) {
        Log::Info(prefix + " Provider was not ready, trying to prepare async.");
        const CancellationToken token = RenewCancellation();
        try {
            std::ignore = co_await PrepareAsync(provider, placement, token);
        } catch (const std::exception& exception) {
            Log::Error(fmt::format("{} Provider {} threw an exception on prepare {}. Stack:", prefix,
                                   provider->ClassName(), exception.what()));
        }
        // A finish, or a newer selection that found nothing, may have cleared the provider meanwhile; then this
        // preparation has nothing left to speak for.
        if (!_currentProvider) {
            Log::Info(prefix + " The provider was cleared while preparing, ending.");
            co_return;
        }
        Log::Info(fmt::format("{} Finished awaiting prepare, state is {}, isReady={}", prefix,
                              Enum::Name(_currentProvider->State()), _currentProvider->IsReady() ? "True" : "False"));
    }

    if (!_currentProvider->IsReady()) {
        Log::Info(fmt::format("[{}:{}:PrepareInternal Provider failed to get ready.", Advertisements, ClassName()));
        if (_currentProvider->State() != AdState::PrepareFailed) StateChangedHandler(AdState::PrepareFailed);
    } else if (!immediate) {
        StateChangedHandler(AdState::Ready);
    }
}

void AdUnitControllerBase::SetCurrentProvider(ProviderPtr provider) {
    if (_configNode && _configNode->debugProviderStateChanges && provider != _currentProvider)
        Log::Info("[" + ClassName() + "] Changing current provider to " + (provider ? provider->ClassName() : "null"));
    _currentProvider = std::move(provider);
}

void AdUnitControllerBase::SendPrepareCallback(bool result) {
    const std::vector<PrepareCallback> callbacks = std::exchange(_prepareResultCallbacks, {});
    for (const PrepareCallback& callback : callbacks)
        if (callback) callback(result);
    AvailabilityChanged(result);
}

void AdUnitControllerBase::SendResultCallback(const AdResult& result) {
    const std::vector<ResultCallback> callbacks = std::exchange(_finishedCallbacks, {});
    for (const ResultCallback& callback : callbacks)
        if (callback) callback(result);
}

AdResult AdUnitControllerBase::GetFailedResult(const std::string& reason) const {
    AdResult result = GetDefaultResult();
    result->WasSuccess = false;
    result->ErrorDescription = reason;
    return result;
}

void AdUnitControllerBase::Deinitialize() {
    for (const ProviderPtr& provider : _providers) provider->Deinitialize();
    _providers.clear();
    if (_cancelTokenSource) _cancelTokenSource->Cancel();
    _prepareOnFinished = false;
}

}  // namespace Helvanta::Advertisements
