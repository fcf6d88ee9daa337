/*
 * Carries one promoted icon from its picture to its impression and click. Show starts an
 * IconDisplay, whose callback either reports failure or marks the icon visible, records the
 * impression and raises Shown. Clicks run on their own through the service, and Destroy tells the
 * controller that the icon is free again.
 */
#include "sdk/crosspromo/view/InteractiveIcon.h"

#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/crosspromo/CrossPromoService.h"

namespace Helvanta::CrossPromo {

// A missing ad info becomes an empty one, so the other methods use _adInfo without a null check.
InteractiveIcon::InteractiveIcon(std::string identifier, std::string assetUrl,
                                 std::shared_ptr<CrossPromo::DisplayedAdInfo> adInfo,
                                 InteractiveIconsController* controller)
    : _id(std::move(identifier)),
      _asset(std::move(assetUrl)),
      _adInfo(adInfo ? std::move(adInfo) : std::make_shared<CrossPromo::DisplayedAdInfo>()),
      _controller(controller) {}

InteractiveIcon::~InteractiveIcon() {
    // The display's callback holds a bare pointer to this icon, so its routines must be stopped
    // before the icon goes.
    if (_iconDisplay) _iconDisplay->Dispose();
    EndLife();
}

void InteractiveIcon::Show() {
    if (_iconDisplay) _iconDisplay->Dispose();
    _iconDisplay = std::make_unique<IconDisplay>(Core::GetService<IUpdateHostService>(), _id, _asset,
                                                 [this](bool success) { OnIconDisplayed(success); });
}

// A display counts as ready once it has frames, even with no current texture yet, so this can
// still return null.
std::shared_ptr<Texture> InteractiveIcon::Tex() const {
    return _iconDisplay && _iconDisplay->IsReady() ? _iconDisplay->Tex() : nullptr;
}

void InteractiveIcon::OnIconDisplayed(bool success) {
    _isVisible = success;
    if (!success) return ShowFailed();
    Impress();
    Shown();
}

// Only the flag and the event change; the picture stays loaded. Hiding twice raises Hidden once.
void InteractiveIcon::Hide() {
    if (!_isVisible) return;
    _isVisible = false;
    Hidden();
}

void InteractiveIcon::Destroy() {
    _isVisible = false;
    _isUnloaded = true;
    if (_controller) _controller->OnAdUnloaded(_id);
    if (_iconDisplay) _iconDisplay->Dispose();
}

void InteractiveIcon::Impress() {
    // Each successful load calls this, so a second Show must not count the same icon again.
    if (_impressionTracked) return;
    _impressionTracked = true;
    // The icons' controller moves its queue on itself, when it gives an icon out.
    if (const Ref<CrossPromoService> service = Core::GetService<CrossPromoService>())
        service->ExecuteImpression(AdUnit::InteractiveIcon, _adInfo->Copy(), false);
}

void InteractiveIcon::AddTrackingParam(const std::string& key, const std::string& value) {
    if (ITrackingEvents* events = _adInfo->TrackingEvents()) events->AddParameter(key, value);
}

// Returns without waiting for the click to be handled.
void InteractiveIcon::Click() { RunClick().Forget(); }

Task<> InteractiveIcon::RunClick() {
    Log::InfoFormat("CP Interactive icon {0} has been clicked.", _id);
    const Ref<CrossPromoService> service = Core::GetService<CrossPromoService>();
    if (!service) co_return;
    try {
        const bool clicked = co_await service->ExecuteClickAsync(AdUnit::InteractiveIcon, _adInfo->Copy());
        _adInfo->SetAlreadyClicked(clicked);
        // Raised when the service has answered, whether or not it accepted the click; an exception
        // skips it.
        Clicked();
    } catch (const std::exception& error) {
        Log::WarningFormat("[CP] Exception during click: {0}.", std::string(error.what()));
    }
}

}  // namespace Helvanta::CrossPromo
