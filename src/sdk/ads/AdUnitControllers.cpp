/*
 * Keeps the banner off the screen while a full-screen ad is up. The interstitial and rewarded
 * controllers turn their own WillShow and Finished events into module events, which the
 * advertising service relays to the banner controller. The banner keeps one flag from them and
 * refuses to show while it is set.
 */
#include "sdk/ads/AdUnitControllers.h"

#include "sdk/ads/AdvertisementsService.h"
#include "sdk/core/Core.h"

namespace Helvanta::Advertisements {

namespace {

template <class TEvent>
void Raise() {
    if (const Ref<AdvertisementsService> service = Core::GetService<AdvertisementsService>())
        service->RaiseEvent<TEvent>();
}

}  // namespace

InterstitialController::InterstitialController() : AdUnitController(std::string(AdResultTypes::Interstitial)) {
    Keep(WillShow.Subscribe([] { Raise<FullscreenAdShownEvent>(); }));
    Keep(Finished.Subscribe([] { Raise<FullscreenAdHiddenEvent>(); }));
}

AdResult InterstitialController::GetDefaultResult() const {
    return std::make_shared<InterstitialAdResult>(CurrentPlacement());
}

RewardedController::RewardedController() : AdUnitController(std::string(AdResultTypes::Rewarded)) {
    Keep(WillShow.Subscribe([] { Raise<FullscreenAdShownEvent>(); }));
    Keep(Finished.Subscribe([] { Raise<FullscreenAdHiddenEvent>(); }));
}

AdResult RewardedController::GetDefaultResult() const { return std::make_shared<RewardedAdResult>(CurrentPlacement()); }

AdResult BannerController::GetDefaultResult() const { return std::make_shared<BannerAdResult>(CurrentPlacement()); }

void BannerController::Prepare(const std::string& placement) { AdUnitController::Prepare(placement); }

void BannerController::ShowInternal(const std::string& placement) {
    // The request is dropped, not postponed: the hidden event only clears the flag, so someone has
    // to ask for the banner again.
    if (_coveredByFullscreen) return;
    AdUnitController::ShowInternal(placement);
}

void BannerController::HandleFinish(AdResult result) {
    // Showing ends first, so a result callback that looks at the unit finds the flags already
    // cleared.
    EndShowing();
    if (!result) result = GetDefaultResult();
    SendResultCallback(result);
    InvokeFinished(result);
}

void BannerController::Hide() {
    // A missing provider, or one that cannot hide, makes the cast null and is passed over; the
    // showing flags are cleared all the same.
    if (auto* hideable = dynamic_cast<IHideableAdProvider*>(CurrentProvider().get())) hideable->Hide();
    EndShowing();
}

void BannerController::Destroy() {
    if (auto* destroyable = dynamic_cast<IDestroyableAdProvider*>(CurrentProvider().get())) destroyable->Destroy();
    EndShowing();
}

void BannerController::OnAdEvent(const FullscreenAdShownEvent&) {
    // Set before Hide, so a show requested while the provider hides is already refused.
    _coveredByFullscreen = true;
    Hide();
}

void BannerController::OnAdEvent(const FullscreenAdHiddenEvent&) { _coveredByFullscreen = false; }

}  // namespace Helvanta::Advertisements
