/*
 * Scene components that use the cross-promotion. The player asks each frame for an embedded-square
 * ad while it shows none, plays it on an image, and starts asking again when the ad hides. The
 * other component is a one-button page that reports its click and removes itself.
 */
#include "sdk/crosspromo/view/Samples.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/crosspromo/CrossPromoService.h"

namespace Helvanta::CrossPromo::Samples {

DESCRIBE(NativeAdVideoPlayer) {
    using C = NativeAdVideoPlayer;
    type.Base<Component>()
        .Field("placement", &C::placement)
        .Field("rawImage", &C::rawImage)
        .Field("button", &C::button);
}

void NativeAdVideoPlayer::Awake() {
    if (button)
        _tap = button->OnClick().Subscribe([this] {
            Log::Info("[CP] Clicked an ad");
            if (_currentAd) _currentAd->Click();
        });
}

void NativeAdVideoPlayer::Update() {
    if (_isShowingAd) return;
    const Ref<CrossPromoService> service = Core::GetService<CrossPromoService>();
    if (service && service->IsAdAvailable(AdUnit::EmbeddedSquare, Placement())) ShowAd();
}

void NativeAdVideoPlayer::ShowAd() {
    Log::Info("[CP] Show Ad");
    // Set first, so Update stops asking while the ad is being fetched and shown.
    _isShowingAd = true;
    if (!_currentAd) {
        const Ref<CrossPromoService> service = Core::GetService<CrossPromoService>();
        _currentAd = std::dynamic_pointer_cast<EmbeddedSquare>(service->GetAd(AdUnit::EmbeddedSquare, Placement()));
        // Without one the player stays as it is, and does not try again.
        if (!_currentAd) return;
    }
    // Subscribed before Show, so that a Shown raised during the call is heard. The image is
    // enabled only then.
    _shown = _currentAd->Shown.Subscribe([this] {
        _shown = {};
        if (rawImage) rawImage->SetEnabled(true);
    });
    _currentAd->Show(rawImage, &Node(), [this](EmbeddedSquare&) { OnHide(); });
}

void NativeAdVideoPlayer::OnHide() {
    // OnDestroy hides the ad itself, and the callback that may follow must not touch a player
    // being torn down.
    if (_isInOnDestroy) return;
    _currentAd = nullptr;
    // Lets Update look for the next ad.
    _isShowingAd = false;
    if (rawImage) rawImage->SetEnabled(false);
}

void NativeAdVideoPlayer::OnDestroy() {
    // Has to come before Hide, because OnHide checks it.
    _isInOnDestroy = true;
    _shown = {};
    if (_currentAd && !_currentAd->IsDestroyed()) _currentAd->Hide();
    _currentAd = nullptr;
    if (rawImage) rawImage->SetSprite(Sprite());
}

}  // namespace Helvanta::CrossPromo::Samples

namespace Helvanta::CrossPromo::MockUI {

DESCRIBE(FullScreenHideMoreGamesMock) { type.Base<Component>(); }

void FullScreenHideMoreGamesMock::Awake() {
    // The page outlives a scene change until its button is clicked.
    Node().KeepAcrossScenes();
    if (const Ref<Button> first = Node().GetComponentInChildren<Button>())
        _click = first->OnClick().Subscribe([this] {
            // Raised before the node is destroyed, while the component that owns the event still
            // exists.
            Clicked();
            Node().Destroy();
        });
}

}  // namespace Helvanta::CrossPromo::MockUI
