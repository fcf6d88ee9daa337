/*
 * Lets the advertising module show cross-promotion ads through its provider interface. Prepare
 * either takes an ad from CrossPromoService at once or starts a task that polls until one is
 * available; Show fetches the ad anew, hands it the tracking parameters and shows it. From then on
 * the ad's events move the provider's state and fill the result that CurrentResult gives out. The
 * subclasses supply the result object and add what their ad type needs, such as hiding or a
 * reward. MoreGamesController works a level above them and takes the list away while a full-screen
 * ad is up.
 */
#include "sdk/crosspromo/providers/CrossPromoProviders.h"

#include "engine/app/Application.h"
#include "sdk/ads/AdProviderCatalog.h"
#include "sdk/ads/AdvertisementsService.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/crosspromo/CrossPromoService.h"

namespace Helvanta::CrossPromo::AdvertisementsProvider {

using namespace Advertisements;

namespace {

Ref<CrossPromoService> Service() { return Core::GetService<CrossPromoService>(); }

// Each ad type asks the service to prepare its queues once a run.
std::map<std::string, bool>& DownloadStarted() {
    static std::map<std::string, bool> started;
    return started;
}

}  // namespace

CrossPromoProviderBase::CrossPromoProviderBase(AdUnit unit, std::string resultType, std::string className)
    : _unit(unit), _resultType(std::move(resultType)), _className(std::move(className)) {}

CrossPromoProviderBase::~CrossPromoProviderBase() {
    EndLife();
    Unsubscribe();
}

// Makes the result when it is first asked for and then gives out the same one, so that the
// handlers of one show write to one object. Show drops it at its start, and OnShowFailed once the
// failure has been announced.
AdResult CrossPromoProviderBase::CurrentResult() {
    if (!_currentResult) {
        Log::InfoFormat("[{0}] Creating result", _className);
        _currentResult = CreateResult(_currentPlacement);
    }
    return _currentResult;
}

// An empty placement asks about the ad unit as a whole. The answer hangs on _currentPlacement, so
// Prepare sets that before it asks.
bool CrossPromoProviderBase::IsReady() const {
    const Ref<CrossPromoService> service = Service();
    if (!service) {
        Log::Error("[Advertisements:CrossPromoProvider] No Cross-Promotion service found.");
        return false;
    }
    return _currentPlacement.empty() ? service->IsAdAvailable(_unit) : service->IsAdAvailable(_unit, _currentPlacement);
}

void CrossPromoProviderBase::Prepare(const std::string& placement) {
    const Ref<CrossPromoService> service = Service();
    if (!service) {
        Log::Error("[" + LogPrefix() + ":Prepare] No cross promo service sound, aborting");
        return;
    }
    // operator[] gives false for a result type not seen before. The map is static, so providers of
    // one type share the flag. It is set only when the service was found: a Prepare without one
    // leaves the request to a later call.
    if (bool& started = DownloadStarted()[_resultType]; !started) {
        started = true;
        service->PrepareQueues();
    }
    if (State() == AdState::PreInitialization) SetState(AdState::Preparing);
    Log::Info("[" + LogPrefix() + ":Prepare] placement : " + placement);
    if (!_currentPlacement.empty() && _currentPlacement != placement)
        Log::InfoFormat("[{0}:{1}] CrossPromo Placement changed", _className, "Prepare");
    // Set before IsReady and GetAndSubscribeAd, which both read it. A wait already under way reads
    // it on each pass as well, so a Prepare with another placement redirects that wait instead of
    // starting a second.
    _currentPlacement = placement;
    if (IsReady()) {
        GetAndSubscribeAd();
        // The service may give no ad although it reported one available, so the state follows the
        // ad itself.
        SetState(_currentAd ? AdState::Ready : AdState::PrepareFailed);
        return;
    }
    // The source is made for the first wait and kept for later ones, so the deinitialize and quit
    // subscriptions are added once. They hold a copy of it rather than `this`.
    if (!_token) {
        _token.emplace();
        const CancellationSource token = *_token;
        _lifetime.push_back(Core::WillDeinitialize().Subscribe([token] { token.Cancel(); }));
        _lifetime.push_back(Application::OnQuit([token] { token.Cancel(); }));
    }
    if (!IsWaiting()) {
        _waitTask = StartWaitTask();
    } else {
        Log::Info("[" + LogPrefix() + ":" + _className + ":Prepare] Wait for Ad task was not null (still waiting).");
    }
}

// Runs the wait and ends its exceptions here: a cancellation passes silently, as the expected end
// at shutdown, and any other std::exception is logged.
Task<> CrossPromoProviderBase::StartWaitTask() {
    Log::Info("[" + LogPrefix() + ":" + _className + ":StartWaitTask] Starting task.");
    try {
        co_await WaitForAdReady();
    } catch (const OperationCanceled&) {
    } catch (const std::exception& error) {
        Log::ErrorFormat("[{0}:{1}] exception: {2}", LogPrefix(), "StartWaitTask", std::string(error.what()));
    }
}

// Waits for the core to be initialized, then asks IsReady every 500 / 1000.0 = 0.5 seconds until
// an ad is there or the token is cancelled.
Task<> CrossPromoProviderBase::WaitForAdReady() {
    const CancellationToken token = *_token;
    while (!Core::IsInitialized() && !token.IsCancellationRequested()) co_await Delay(0.02, TimeKind::Real, token);
    Log::InfoFormat("[{0}:{1}] Starting wait for ad, state is {2}, isReady={3}", LogPrefix(), "WaitForAdReady",
                    Enum::Name(State()), IsReady());
    SetState(AdState::Preparing);
    for (int pass = 1; !IsReady() && !token.IsCancellationRequested(); ++pass) {
        // A cancelled delay does not throw here; the loop's condition and the check after it end
        // the wait and leave the state at Preparing. The log line comes after passes 2 and 4
        // alone, about one and two seconds in, so that a long wait does not fill the log.
        co_await Delay(RetryDelayMs / 1000.0, TimeKind::Real, token).SuppressCancellation();
        if (pass == 2 || pass == 4) Log::Info("[" + LogPrefix() + ":WaitForAdReady] Waiting for ad.");
    }
    if (token.IsCancellationRequested()) co_return;
    GetAndSubscribeAd();
    if (_currentAd) {
        Log::InfoFormat("[{0}:{1}] WaitForAdReady completed, ad is ready. isReady= {2}", LogPrefix(), "WaitForAdReady",
                        IsReady());
        SetState(AdState::Ready);
    } else {
        SetState(AdState::PrepareFailed);
    }
}

void CrossPromoProviderBase::AddTrackingParameter(const std::string& key, const std::string& value) {
    _trackingParams[key] = value;
}

void CrossPromoProviderBase::Show(const std::string& placement) {
    if (_currentPlacement != placement)
        Log::InfoFormat("[{0}:{1}] CrossPromo Placement changed : was {2} new {3}", _className, "Show",
                        _currentPlacement, placement);
    _currentPlacement = placement;
    Log::InfoFormat("[{0}:{1}] CrossPromo showing ad", _className, "Show");
    // A new show needs a new result, or the success or click of the last one would carry over.
    _currentResult.reset();
    GetAndSubscribeAd();
    if (!placement.empty()) CurrentResult()->Placement = placement;
    if (!_currentAd) {
        Log::Error("[" + LogPrefix() + ":" + _className + ":Show] No ad to show");
        SetState(AdState::ShowFailed);
        return;
    }
    SetState(AdState::WillShow);
    // The parameters go to one ad and are then forgotten. A Show that found no ad has already
    // returned, so they stay for the next one.
    for (const auto& [key, value] : _trackingParams) _currentAd->AddTrackingParam(key, value);
    _trackingParams.clear();
    _currentAd->Show();
}

void CrossPromoProviderBase::Unsubscribe() { _adEvents.clear(); }

void CrossPromoProviderBase::GetAndSubscribeAd() {
    // Show usually follows Prepare and may get the same ad again. If the old subscriptions were
    // not dropped first, one click would then run OnClicked twice.
    Unsubscribe();
    const Ref<CrossPromoService> service = Service();
    _currentAd = service ? service->GetAd(_unit, _currentPlacement) : nullptr;
    Log::InfoFormat("[{0}] Getting and subscribing ad. New ad exists ? {1}", _className, _currentAd != nullptr);
    if (!_currentAd) return;
    _adEvents.push_back(_currentAd->Shown.Subscribe([this] { OnAdShownHandler(); }));
    _adEvents.push_back(_currentAd->ShowFailed.Subscribe([this] { OnShowFailed(); }));
    _adEvents.push_back(_currentAd->Clicked.Subscribe([this] { OnClicked(); }));
    _adEvents.push_back(_currentAd->Hidden.Subscribe([this] { OnHiddenHandler(); }));
}

void CrossPromoProviderBase::OnAdShownHandler() {
    CurrentResult()->WasSuccess = true;
    Log::Info("[" + LogPrefix() + ":" + _className + ":OnAdShownHandler] ");
    SetState(AdState::Showing);
}

void CrossPromoProviderBase::OnClicked() {
    CurrentResult()->WasClicked = true;
    SetState(AdState::Clicked);
}

void CrossPromoProviderBase::OnHiddenHandler() {
    CurrentResult()->WasSuccess = true;
    Unsubscribe();
    // The ad is dropped before the state becomes Finished, so code that reacts to that state finds
    // no current ad. The result stays and can still be read.
    _currentAd.reset();
    SetState(AdState::Finished);
}

void CrossPromoProviderBase::OnShowFailed() {
    Log::Info("[" + LogPrefix() + ":" + _className + ":OnFailedToShowHandler] ");
    const AdResult result = CurrentResult();
    result->WasSuccess = false;
    result->ErrorDescription = "[" + LogPrefix() + "] Failed to show Ad";
    Unsubscribe();
    SetState(AdState::ShowFailed);
    // Dropped only after SetState, so that code reacting to ShowFailed still gets the error from
    // CurrentResult. The next call to CurrentResult makes a new one.
    _currentResult.reset();
}

CrossPromoBannerProvider::CrossPromoBannerProvider()
    : CrossPromoProviderBase(AdUnit::Banner, std::string(AdResultTypes::Banner), "CrossPromoBannerProvider") {}

AdResult CrossPromoBannerProvider::CreateResult(const std::string& placement) const {
    return std::make_shared<BannerAdResult>(placement);
}

// A banner without an ad stays failed: it is not reported as shown.
void CrossPromoBannerProvider::Show(const std::string& placement) {
    CrossPromoProviderBase::Show(placement);
    _hideRequested = false;
    if (!CurrentAd()) return;
    CurrentResult()->WasSuccess = true;
    SetState(AdState::Showing);
}

// Hide may have been called while the banner was still coming up. The remembered request is
// carried out once the ad says that it is shown.
void CrossPromoBannerProvider::OnAdShownHandler() {
    CrossPromoProviderBase::OnAdShownHandler();
    if (_hideRequested && CurrentAd()) CurrentAd()->Hide();
}

void CrossPromoBannerProvider::Hide() {
    Log::InfoFormat("[{0}] Hiding banner (current ad exists? {1})", ClassName(), CurrentAd() != nullptr);
    if (CurrentAd()) CurrentAd()->Hide();
    _hideRequested = true;
}

void CrossPromoBannerProvider::Destroy() {
    Log::InfoFormat("[{0}] Destroying banner (current ad exists? {1})", ClassName(), CurrentAd() != nullptr);
    if (CurrentAd()) CurrentAd()->Destroy();
}

CrossPromoInterstitialProvider::CrossPromoInterstitialProvider()
    : CrossPromoProviderBase(AdUnit::Interstitial, std::string(AdResultTypes::Interstitial),
                             "CrossPromoInterstitialProvider") {}

AdResult CrossPromoInterstitialProvider::CreateResult(const std::string& placement) const {
    return std::make_shared<InterstitialAdResult>(placement);
}

CrossPromoRewardedProvider::CrossPromoRewardedProvider()
    : CrossPromoProviderBase(AdUnit::Rewarded, std::string(AdResultTypes::Rewarded), "CrossPromoRewardedProvider") {}

AdResult CrossPromoRewardedProvider::CreateResult(const std::string& placement) const {
    return std::make_shared<RewardedAdResult>(placement);
}

void CrossPromoRewardedProvider::OnHiddenHandler() {
    // The reward is read before the base handler runs, because that handler drops the ad. If the
    // ad or the result is of another kind, WasRewarded is left as it was.
    if (const auto* rewarded = dynamic_cast<const IRewardedAd*>(CurrentAd().get()))
        if (auto* result = dynamic_cast<RewardedAdResult*>(CurrentResult().get()))
            result->WasRewarded = rewarded->GrantReward();
    CrossPromoProviderBase::OnHiddenHandler();
}

CrossPromoMoreGamesProvider::CrossPromoMoreGamesProvider()
    : CrossPromoProviderBase(AdUnit::MoreGames, std::string(MoreGamesResultType), "CrossPromoMoreGamesProvider") {}

AdResult CrossPromoMoreGamesProvider::CreateResult(const std::string& placement) const {
    return std::make_shared<MoreGamesResult>(placement);
}

void CrossPromoMoreGamesProvider::Hide() {
    if (CurrentAd()) CurrentAd()->Hide();
}

Ref<ICrossPromoMoreGamesController> MoreGamesAdvertisementServiceExtensions::GetCrossPromoMoreGamesController(
    const Advertisements::IAdvertisementsService& service) {
    return service.GetAdUnitController(MoreGamesResultType).As<ICrossPromoMoreGamesController>();
}

AdResult MoreGamesController::GetDefaultResult() const { return std::make_shared<MoreGamesResult>(_currentPlacement); }

void MoreGamesController::OnAdEvent(const FullscreenAdShownEvent&) {
    // Noted before Hide, since hiding changes the state. If the list was not showing, the flag is
    // cleared, and the end of the full-screen ad does not bring up a list that was not there.
    _wasShown = State() == AdState::Showing;
    if (!_wasShown) return;
    if (auto* hideable = dynamic_cast<IHideableAdProvider*>(CurrentProvider().get())) hideable->Hide();
}

void MoreGamesController::OnAdEvent(const FullscreenAdHiddenEvent&) {
    if (_wasShown) Show(_currentPlacement);
}

// The names given here match the class names that the constructors pass to the base. The
// more-games type is this module's own, so unlike the other three it also gets an ad unit name and
// a controller factory.
void RegisterProviders() {
    AdProviderCatalog& providers = AdProviderCatalog::Current();
    providers.Add<CrossPromoInterstitialProvider>("CrossPromoInterstitialProvider",
                                                  std::string(AdResultTypes::Interstitial));
    providers.Add<CrossPromoRewardedProvider>("CrossPromoRewardedProvider", std::string(AdResultTypes::Rewarded));
    providers.Add<CrossPromoBannerProvider>("CrossPromoBannerProvider", std::string(AdResultTypes::Banner));
    providers.Add<CrossPromoMoreGamesProvider>("CrossPromoMoreGamesProvider", std::string(MoreGamesResultType));
    AdResultTypes::NameAdUnit(std::string(MoreGamesResultType), "CrossPromoMoreGames");
    AdvertisementsService::AddController(std::string(MoreGamesResultType),
                                         [] { return std::make_shared<MoreGamesController>(); });
}

}  // namespace Helvanta::CrossPromo::AdvertisementsProvider
