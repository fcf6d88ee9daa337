#pragma once

#include "sdk/crosspromo/AdUnitControllers.h"
#include "sdk/crosspromo/view/IconDisplay.h"

namespace Helvanta::CrossPromo {

class InteractiveIconsController;

// A small, perhaps animated picture of a promoted game that the player can tap. It keeps its game until a screen
// replaces it; the only timing inside it is its animation.
class InteractiveIcon final : public IAd {
public:
    InteractiveIcon(std::string identifier, std::string assetUrl, std::shared_ptr<CrossPromo::DisplayedAdInfo> adInfo,
                    InteractiveIconsController* controller);
    ~InteractiveIcon() override;

    AdInfoPtr DisplayedAdInfo() const override { return _adInfo->Copy(); }
    // Makes a new display of the icon's picture; a screen calls it once.
    void Show() override;
    void Click() override;
    void Hide() override;
    // Lets the controller give the same game out again, and drops the picture.
    void Destroy() override;
    void Impress() override;
    void AddTrackingParam(const std::string& key, const std::string& value) override;
    void OnIconDisplayed(bool success);

    const std::string& Id() const { return _id; }
    bool IsVisible() const { return _isVisible; }
    bool IsUnloaded() const { return _isUnloaded; }
    IconDisplay* Display() const { return _iconDisplay.get(); }
    // The picture to draw now, once the display is ready.
    std::shared_ptr<Texture> Tex() const;
    bool IsReady() const { return Tex() != nullptr; }

private:
    Task<> RunClick();

    std::string _id;
    std::string _asset;
    std::shared_ptr<CrossPromo::DisplayedAdInfo> _adInfo;
    std::unique_ptr<IconDisplay> _iconDisplay;
    bool _impressionTracked = false;
    Ref<InteractiveIconsController> _controller;
    bool _isVisible = false;
    bool _isUnloaded = false;
};

}  // namespace Helvanta::CrossPromo
