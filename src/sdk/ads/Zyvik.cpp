/*
 * Turns the SDK's ad units into a small set of events and show calls for the game. Calls go down
 * through the advertisements service to the rewarded or interstitial controller; the outcome comes
 * back through that controller's Finished event and is sorted here into success, cancel, close or
 * fail. Both directions share a single Facade object taken from the engine, which holds the
 * events, the disabled flag and two groups of subscriptions. StartZyvik has to run before outcomes
 * can be heard, because it arranges the listening to the units.
 */
#include "sdk/ads/Zyvik.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "sdk/ads/AdUnitController.h"
#include "sdk/ads/IAdvertisementsService.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"

using namespace Helvanta;
using namespace Helvanta::Advertisements;

namespace {

struct Facade {
    bool started = false;
    bool disabled = false;
    Event<> videoSuccess, videoCancel, videoFail, interstitialClose, interstitialFail, initializationStart;
    // Lives on through a core shutdown, so the next successful core start calls ListenToUnits
    // again. The unit group below is emptied on shutdown.
    DisposableGroup coreListeners;
    DisposableGroup unitListeners;
};

Facade& TheFacade() { return Engine::Get<Facade>(); }

Ref<IAdvertisementsService> Service() { return Core::GetService<IAdvertisementsService>(); }

// Failure is tested first, so a rewarded ad that did not end with success raises fail even if its
// reward flag is set. With WasSuccess true, WasRewarded true gives success and WasRewarded false
// gives cancel. A null result counts as a failure, and the cast before the check is harmless
// because dynamic_cast of a null pointer yields null.
void OnRewardedFinished(const AdResult& result) {
    Facade& facade = TheFacade();
    const auto* rewarded = dynamic_cast<const RewardedAdResult*>(result.get());
    if (!result || !result->WasSuccess) return facade.videoFail();
    if (rewarded && rewarded->WasRewarded) return facade.videoSuccess();
    facade.videoCancel();
}

void OnInterstitialFinished(const AdResult& result) {
    // Whatever ended it, the caller hears of it once: an interstitial that did not close well has failed.
    if (result && result->WasSuccess) return TheFacade().interstitialClose();
    Log::Info("Interstitial did not finish with success, invoking the fail event");
    TheFacade().interstitialFail();
}

void ListenToUnits() {
    Facade& facade = TheFacade();
    // Dropping the old subscriptions first keeps a repeated run from subscribing twice, which
    // would raise two events for one finished show.
    facade.unitListeners.Clear();
    const Ref<IAdvertisementsService> service = Service();
    if (!service) return;
    if (const Ref<AdUnitController> rewarded = service->GetRewardedController())
        facade.unitListeners += rewarded->Finished.Subscribe(&OnRewardedFinished);
    if (const Ref<AdUnitController> interstitial = service->GetInterstitialController())
        facade.unitListeners += interstitial->Finished.Subscribe(&OnInterstitialFinished);
}

}  // namespace

namespace Zyvik {

void StartZyvik() {
    Facade& facade = TheFacade();
    // The flag is set before anything is raised, so a second call, even from a listener of the
    // start event, returns here. It is not reset, hence the core listeners are added once.
    if (std::exchange(facade.started, true)) return;
    facade.initializationStart();
    facade.coreListeners += Core::InitializationSucceeded().Subscribe(&ListenToUnits);
    facade.coreListeners += Core::WillDeinitialize().Subscribe([] { TheFacade().unitListeners.Clear(); });
    // The core may already be up, in which case its start event has passed and the units must be
    // hooked up here.
    if (Core::IsInitialized()) ListenToUnits();
}

bool InitializationComplete() { return Core::IsInitialized(); }

// The show calls and StartCachingInterstitial read this flag; the readiness queries do not.
void DisableAds(bool disabled) { TheFacade().disabled = disabled; }
bool AdsDisabled() { return TheFacade().disabled; }

void ShowRewarded(const std::string& placement) {
    // With ads disabled the call ends here without raising any event. A missing service or unit,
    // in contrast, raises the fail event before the call returns.
    if (AdsDisabled()) return;
    if (const Ref<IAdvertisementsService> service = Service())
        if (const Ref<AdUnitController> unit = service->GetRewardedController()) return unit->Show(placement);
    TheFacade().videoFail();
}

void ShowInterstitial(const std::string& placement) {
    if (AdsDisabled()) return;
    if (const Ref<IAdvertisementsService> service = Service())
        if (const Ref<AdUnitController> unit = service->GetInterstitialController()) return unit->Show(placement);
    TheFacade().interstitialFail();
}

namespace {

bool IsReady(const Ref<AdUnitController>& unit, const std::string& placement) {
    if (!unit) return false;
    // The provider is read again after Prepare, and null counts as not ready both times. A load
    // that takes a while therefore answers false now and can answer true on a later call.
    if (unit->CurrentProvider() && unit->CurrentProvider()->IsReady()) return true;
    unit->Prepare(placement);
    return unit->CurrentProvider() && unit->CurrentProvider()->IsReady();
}

}  // namespace

// The unnamed second argument has no effect on the answer.
bool IsRewardedReady(const std::string& placement, bool) {
    const Ref<IAdvertisementsService> service = Service();
    return service && IsReady(service->GetRewardedController(), placement);
}

bool IsInterstitialReady(const std::string& placement) {
    const Ref<IAdvertisementsService> service = Service();
    return service && IsReady(service->GetInterstitialController(), placement);
}

void StartCachingInterstitial() {
    if (AdsDisabled()) return;
    if (const Ref<IAdvertisementsService> service = Service())
        if (const Ref<AdUnitController> unit = service->GetInterstitialController())
            unit->Prepare("StartCachingInterstitial");
}

// These accessors hand out references to the facade's own events, so a subscription lands on the
// very object that the handlers above raise.
Event<>& VideoSuccessEvent() { return TheFacade().videoSuccess; }
Event<>& VideoCancelEvent() { return TheFacade().videoCancel; }
Event<>& VideoFailEvent() { return TheFacade().videoFail; }
Event<>& InterstitialCloseEvent() { return TheFacade().interstitialClose; }
Event<>& InterstitialFailEvent() { return TheFacade().interstitialFail; }
Event<>& InitializationStartEvent() { return TheFacade().initializationStart; }

std::string GetParameter(const std::string&) {
    throw std::logic_error("Configuration from ZYVIK is no longer supported. Use Core.Config instead.");
}

}  // namespace Zyvik
