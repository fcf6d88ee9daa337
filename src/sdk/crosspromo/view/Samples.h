#pragma once

#include "engine/scene/Component.h"
#include "sdk/crosspromo/view/EmbeddedSquare.h"

class Button;
class Image;

// Ready-made scene pieces of the cross-promotion; a scene that holds them is what uses them.
namespace Helvanta::CrossPromo::Samples {

// Plays the embedded-square creatives of a placement on an image, and forwards taps on it to the ad.
class NativeAdVideoPlayer : public Component {
    REFLECTED(NativeAdVideoPlayer);

public:
    ~NativeAdVideoPlayer() override { EndLife(); }

    // "default" when no placement is set.
    std::string Placement() const { return placement.empty() ? "default" : placement; }
    bool IsShowingAd() const { return _isShowingAd; }
    const std::shared_ptr<EmbeddedSquare>& CurrentAd() const { return _currentAd; }

    std::string placement;
    Ref<Image> rawImage;
    Ref<Button> button;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowAd();
    void OnHide();

    bool _isShowingAd = false;
    bool _isInOnDestroy = false;
    std::shared_ptr<EmbeddedSquare> _currentAd;
    Subscription _shown;
    Subscription _tap;
};

}  // namespace Helvanta::CrossPromo::Samples

namespace Helvanta::CrossPromo::MockUI {

// A stand-alone full-screen page with one button that reports a click and closes the page.
class FullScreenHideMoreGamesMock : public Component {
    REFLECTED(FullScreenHideMoreGamesMock);

public:
    Event<> Clicked;

protected:
    void Awake() override;

private:
    Subscription _click;
};

}  // namespace Helvanta::CrossPromo::MockUI
