/*
 * Runs the cross-promotion from start to shutdown and passes requests for ads, clicks and
 * impressions on to the pieces that CrossPromoPlugins makes. The controllers are made once, in the
 * constructor; Start makes the source, the filter and the targets, and OnDeinitialize winds them
 * down. After PrepareQueues the source fills the controllers' queues, and IsAdAvailable and GetAd
 * ask the controllers about them, switching to the offline queue when there is no connection.
 * Clicks and impressions are offered to their targets by descending priority until one returns
 * true.
 */
#include "sdk/crosspromo/CrossPromoService.h"

#include <algorithm>

#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/info/Platform.h"
#include "sdk/core/log/Log.h"
#include "sdk/crosspromo/NetworkHandler.h"
#include "sdk/privacy/AdvertisingIdService.h"

namespace Helvanta::CrossPromo {

namespace {

// More games and interactive icons are left out because Start initialises them after these four:
// more games must be given its click target first.
constexpr AdUnit InitialisationOrder[] = {AdUnit::EmbeddedSquare, AdUnit::Banner, AdUnit::Interstitial,
                                          AdUnit::Rewarded};

// Tells a bad value from a unit that merely has no controller: a number cast to AdUnit, such as 6,
// throws, while a valid unit without a controller gives null in GetAdUnitController.
void CheckUnit(AdUnit adUnit) {
    if (std::ranges::find(AllAdUnits, adUnit) == std::end(AllAdUnits)) throw std::out_of_range("adUnit");
}

}  // namespace

// Controllers are made here and not in Start, so they outlive a deinitialisation and are
// initialised again by the next Start. A factory registered after this point has no effect on this
// service.
CrossPromoService::CrossPromoService() : _assetsDownloadManager(std::make_shared<AssetsDownloadManager>()) {
    for (const AdUnit unit : AllAdUnits)
        if (AdUnitControllerPtr controller = CrossPromoPlugins::Current().MakeController(unit)) {
            // Must come before the move into the map, which leaves the local pointer null. The
            // configuration node is not loaded yet at this point.
            controller->Attach(*this);
            _controllers.emplace(unit, std::move(controller));
        }
}

void CrossPromoService::OnInitialize() { _started = Start(); }

// Returns false before any target or controller is initialised if the configuration is missing,
// the source name is empty or no source is registered under it. A missing ad filter or an empty
// list of click targets is only logged.
bool CrossPromoService::Start() {
    _configNode = Core::Config().GetConfigNode<CrossPromoConfigNode>();
    if (!_configNode) {
        Log::ErrorFormat("Config {0} was null. This breaks {1} initialization.", "CrossPromoConfigNode",
                         "CrossPromoService");
        return false;
    }
    _assetsDownloadManager->SetMaximumActiveDownloads(_configNode->maximumConcurrentDownloads);
    if (_configNode->waterfallsSource.empty()) {
        Log::Error("Could not initialize Cross-Promotion service. The waterfall source is not set!");
        return false;
    }
    const CrossPromoPlugins& plugins = CrossPromoPlugins::Current();
    _adFilter = plugins.MakeAdFilter();
    // The service goes on without a filter; CanShowAd then lets every ad through.
    if (!_adFilter) Log::Error("Could not find IAdFilter type in cross promotion service.");
    _waterfallsSource = plugins.MakeWaterfallSource(_configNode->waterfallsSource);
    if (!_waterfallsSource) {
        Log::Error(
            "Could not initialize Cross-Promotion service. The waterfall source instance type is not assignable to "
            "IWaterfallsSource!");
        return false;
    }
    for (std::shared_ptr<IImpressionTarget> target : plugins.MakeImpressionTargets()) {
        target->Initialize();
        _impressionTargets.push_back(std::move(target));
    }
    // Highest priority first; the stable sort keeps targets of equal priority in registration
    // order.
    std::ranges::stable_sort(_impressionTargets, std::greater<>(), &IImpressionTarget::Priority);
    if (_adFilter) _adFilter->Initialize();
    const std::vector<std::shared_ptr<IClickTarget>> clickTargets = plugins.MakeClickTargets();
    // The priority is negated because the queue puts the smallest key first: the web target's 99
    // becomes -99 and comes ahead of a target with priority 0.
    for (const std::shared_ptr<IClickTarget>& target : clickTargets) _clickTargets.Enqueue(target, -target->Priority());
    if (clickTargets.empty())
        Log::ErrorFormat("The platform {0} does not have a proper implementation of IClickTarget!",
                         std::string(Platform::CurrentPlatformName()));
    for (const std::shared_ptr<IClickTarget>& target : _clickTargets.Items()) target->Initialize();

    for (const AdUnit unit : InitialisationOrder)
        if (IAdUnitController* controller = GetAdUnitController(unit)) controller->Initialize();
    if (IAdUnitController* moreGames = GetAdUnitController(AdUnit::MoreGames)) {
        // More games gets a single target, the one with the highest priority, and gets it before
        // its own initialisation. With no click targets the setter is not called.
        if (auto* withTarget = dynamic_cast<IMoreGamesController*>(moreGames))
            if (const std::optional<std::shared_ptr<IClickTarget>> first = _clickTargets.TryFirst())
                withTarget->SetClickTarget(*first);
        moreGames->Initialize();
    }
    if (IAdUnitController* icons = GetAdUnitController(AdUnit::InteractiveIcon)) icons->Initialize();

    // Cleared so that a start after a deinitialisation can prepare the queues again.
    _areQueuesPrepared = false;
    if (_configNode->prepareQueuesOnInit) {
        Log::Info("[CP] Initialized.");
        // OnInitialize stores the result only once Start has returned, so the flag is raised early
        // here: a deinitialisation that happens during the preparation would otherwise stop at its
        // `_started` check.
        _started = true;
        PrepareQueues();
    } else {
        Log::Info("[CP] Initialized without queues.");
    }
    return true;
}

void CrossPromoService::OnDeinitialize() {
    // The source goes before the controllers that it fills.
    if (_waterfallsSource) _waterfallsSource->Deinitialize();
    if (!_started) return;
    for (const std::shared_ptr<IImpressionTarget>& target : _impressionTargets) target->Deinitialize();
    _impressionTargets.clear();
    for (const std::shared_ptr<IClickTarget>& target : _clickTargets.Items()) target->Deinitialize();
    // The condition does all the work, removing one target per turn until the queue is empty.
    // Targets left behind would be queued beside the new ones at the next start.
    while (_clickTargets.TryDequeue()) {
    }
    for (const AdUnit unit : {AdUnit::EmbeddedSquare, AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded,
                              AdUnit::MoreGames, AdUnit::InteractiveIcon})
        if (IAdUnitController* controller = GetAdUnitController(unit)) controller->Deinitialize();
    if (_adFilter) _adFilter->Deinitialize();
    _assetsDownloadManager->StopAllDownloads();
    _configNode.reset();
    _started = false;
}

void CrossPromoService::PrepareQueues() {
    // Repeated calls do nothing, so this can be called by hand when `prepareQueuesOnInit` is off.
    // The flag is raised before the source is called, which stops a nested call as well.
    if (!_waterfallsSource || _waterfallsSource->IsInitialized() || _areQueuesPrepared) return;
    Log::Info("[CP] Queues preparation has been requested...");
    _areQueuesPrepared = true;
    _waterfallsSource->Initialize([self = Ref(this)](AdUnit unit) -> IAdUnitController* {
        return self ? self->GetAdUnitController(unit) : nullptr;
    });
    std::vector<std::string> seen;
    for (const std::string& name : _configNode ? _configNode->additionalQueues.value_or(std::vector<std::string>{})
                                               : std::vector<std::string>{}) {
        // A name listed twice is requested once, in the order of first appearance: a, b, a asks
        // for a and then b.
        if (std::ranges::count(seen, name)) continue;
        seen.push_back(name);
        _waterfallsSource->PrepareQueueByName(name, false);
    }
    // This is the queue that QueueToServe switches to, hence the request to keep its reply on the
    // device.
    _waterfallsSource->PrepareQueueByName(std::string(CrossPromoConfigNode::OfflineQueueName), true);
    if (auto* moreGames = dynamic_cast<IMoreGamesWaterfallSource*>(_waterfallsSource.get())) {
        // The cast passes a null controller through, so the source receives null when more games
        // has no controller or one without this interface.
        moreGames->AttachMoreGamesController(
            dynamic_cast<IMoreGamesController*>(GetAdUnitController(AdUnit::MoreGames)));
    } else {
        Log::Info("[CP] current waterfallSource does not support MoreGames.");
    }
}

// Without a connection, or with the service out of reach, ads come from the queue kept on the device. Asking whether
// an ad is there and taking it look at the same queue, so that an ad said to be there can be shown.
std::string CrossPromoService::QueueToServe(const std::string& placement) {
    const bool offline = NetworkHandler::Offline() || NetworkHandler::IsNetworkNotReachable();
    return offline ? std::string(CrossPromoConfigNode::OfflineQueueName) : placement;
}

bool CrossPromoService::IsAdAvailable(AdUnit adUnit) {
    return IsAdAvailable(adUnit, GetAdUnitConfiguration(adUnit).defaultPlacementIdentifier);
}

bool CrossPromoService::IsAdAvailable(AdUnit adUnit, const std::string& placement) {
    // An empty name is answered before the controller or the connection is looked at.
    if (placement.empty()) return false;
    IAdUnitController* controller = GetAdUnitController(adUnit);
    if (!controller) return false;
    return controller->IsAdAvailableForPlacement(QueueToServe(placement));
}

AdPtr CrossPromoService::GetAd(AdUnit adUnit) {
    return GetAd(adUnit, GetAdUnitConfiguration(adUnit).defaultPlacementIdentifier);
}

AdPtr CrossPromoService::GetAd(AdUnit adUnit, const std::string& placement) {
    IAdUnitController* controller = GetAdUnitController(adUnit);
    if (!controller) return nullptr;
    return controller->GetAdForPlacement(QueueToServe(placement));
}

std::vector<AdPtr> CrossPromoService::GetAdsInBulk(AdUnit adUnit, int count) {
    std::vector<AdPtr> ads;
    // The result always has `count` entries, some perhaps null: a count of 3 with no ad ready
    // gives three null pointers. Zero or a negative count gives an empty list.
    for (int i = 0; i < count; ++i) ads.push_back(GetAd(adUnit));
    return ads;
}

bool CrossPromoService::IsFullscreenAdCurrentlyDisplayed() const {
    return std::ranges::any_of(_controllers, [](const auto& entry) {
        // Not every controller has this interface; those without it fail the cast and count as not
        // displaying.
        const auto* fullscreen = dynamic_cast<const IFullscreenAdController*>(entry.second.get());
        return fullscreen && fullscreen->IsCurrentlyDisplayingFullscreenAd();
    });
}

// The id stays only while the player allows it: without that consent, zeros again.
Task<std::string> CrossPromoService::GetAdvertisingId() {
    const Ref<AdvertisingId::IAdvertisingIdService> service = Core::GetService<AdvertisingId::IAdvertisingIdService>();
    if (!service) {
        Log::Info("[CP] Advertisement service was not available.");
        co_return _cachedAdvertisingId;
    }
    const AdvertisingId::AdvertisingIdInfo info = co_await service->GetAdvertisingIdInfoAsync();
    // Any status other than these two counts as consent. If consent is there but the lookup
    // reports an error or an empty id, neither branch below runs and the id cached earlier is
    // returned.
    const bool allowed = info.ConsentStatus != Privacy::ConsentStatus::Denied &&
                         info.ConsentStatus != Privacy::ConsentStatus::Unavailable;
    if (info.IsSupported && info.ErrorMessage.empty() && !info.Id.empty() && allowed)
        _cachedAdvertisingId = info.Id;
    else if (!allowed)
        _cachedAdvertisingId = std::string(ZeroAdvertisingId);
    co_return _cachedAdvertisingId;
}

bool CrossPromoService::IsAppOffline() { return NetworkHandler::Offline(); }

bool CrossPromoService::CanShowAd(const AdFilterArgs& args) {
    // With a filter present, only the installed check decides; the filter's own CanShowAd is not
    // consulted here.
    return !_adFilter || _adFilter->IsTargetAppNotInstalled(args);
}

bool CrossPromoService::CanShowAd(const AdData& adData) {
    if (adData.ignoreWhitelist) return true;
    return CanShowAd(AdFilterArgs(adData.internalIdentifier, adData.internalIdentifier, adData.name));
}

Task<bool> CrossPromoService::ExecuteClickAsync(AdUnit adUnit, AdInfoPtr info) {
    for (const std::shared_ptr<IClickTarget>& target : _clickTargets.Items()) {
        try {
            // All targets share the caller's record, so what one target changes in it is seen by
            // the next and by the caller. A target that throws is logged and the next one is
            // tried.
            if (co_await target->ExecuteClick(adUnit, info)) co_return true;
        } catch (const std::exception& error) {
            Log::WarningFormat("[CP] Click aborted with error: {0}", std::string(error.what()));
        }
    }
    co_return false;
}

Task<bool> CrossPromoService::ExecuteClickAsync(AdUnit adUnit, AdInfoPtr adInfo, std::string appId,
                                                std::vector<std::string> eventEndpoints) {
    const ITrackingEvents* events = adInfo->TrackingEvents();
    // The addresses are processed once, before the loop, so each target receives the same list. An
    // ad without tracking events uses them as they were given.
    const std::vector<std::string> endpoints = events ? events->ProcessUrls(eventEndpoints) : eventEndpoints;
    for (const std::shared_ptr<IClickTarget>& target : _clickTargets.Items()) {
        try {
            // Each target works on its own copy, so changes to the record do not reach the next
            // target or the caller; tracking events are still shared.
            if (co_await target->ExecuteClick(adUnit, adInfo->Copy(), appId, endpoints)) co_return true;
        } catch (const std::exception& error) {
            Log::WarningFormat("[CP] Click aborted with error: {0}", std::string(error.what()));
        }
    }
    co_return false;
}

void CrossPromoService::ExecuteImpression(AdUnit adUnit, AdInfoPtr info, bool doAdvanceQueue) {
    // The queue moves on before delivery starts and whether or not it succeeds. It must also come
    // before the record is moved away below.
    if (doAdvanceQueue)
        if (IAdUnitController* controller = GetAdUnitController(adUnit))
            controller->AdvanceQueue(info->PlacementIdentifier());
    RunImpression(adUnit, std::move(info)).Forget();
}

void CrossPromoService::ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints,
                                          bool processUrls) {
    RunImpression(std::move(adInfo), std::move(impressionEndpoints), processUrls).Forget();
}

Task<> CrossPromoService::RunImpression(AdUnit adUnit, AdInfoPtr info) {
    // The list is copied because OnDeinitialize may clear the member while a delivery is
    // suspended; the copy also keeps the targets alive until the loop ends.
    const std::vector<std::shared_ptr<IImpressionTarget>> targets = _impressionTargets;
    // The try encloses the whole loop, so an exception ends this delivery, while a plain false
    // moves on to the next target.
    try {
        for (const std::shared_ptr<IImpressionTarget>& target : targets)
            if (co_await target->ExecuteImpression(adUnit, info)) break;
    } catch (const std::exception& error) {
        Log::WarningFormat("[cp] Error when processing impression: {0}.", std::string(error.what()));
    }
}

Task<> CrossPromoService::RunImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints,
                                        bool processUrls) {
    const std::vector<std::shared_ptr<IImpressionTarget>> targets = _impressionTargets;
    for (const std::shared_ptr<IImpressionTarget>& target : targets) {
        // Here the try is inside the loop: a target that throws is logged and the next one still
        // gets its turn.
        try {
            if (co_await target->ExecuteImpression(adInfo, impressionEndpoints, processUrls)) break;
        } catch (const std::exception& error) {
            Log::WarningFormat("[CP] Error when processing impression: {0}.", std::string(error.what()));
        }
    }
}

IAdUnitController* CrossPromoService::GetAdUnitController(AdUnit adUnit) const {
    CheckUnit(adUnit);
    const auto found = _controllers.find(adUnit);
    return found == _controllers.end() ? nullptr : found->second.get();
}

AdUnitConfiguration CrossPromoService::GetAdUnitConfiguration(AdUnit adUnit) const {
    CheckUnit(adUnit);
    const std::shared_ptr<CrossPromoConfigNode> node =
        _configNode ? _configNode : Core::Config().GetConfigNode<CrossPromoConfigNode>();
    return node->ConfigurationOf(adUnit);
}

}  // namespace Helvanta::CrossPromo
