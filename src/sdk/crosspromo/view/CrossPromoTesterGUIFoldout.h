#pragma once

#include <memory>

#include "sdk/crosspromo/CrossPromoContracts.h"
#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta::CrossPromo {

// The tester panel's cross-promotion tool: pick a placement, show each kind of the maker's ads directly through the
// cross-promotion service, show and hide a banner, and ask which kinds are available.
class CrossPromoTesterGUIFoldout final : public TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "Cross-Promotion"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;

    const std::string& Placement() const { return _placement; }
    // The dropdown's choices: "default", "offline", then the configured extra queues.
    static std::vector<std::string> PlacementChoices();

private:
    void ShowAd(AdUnit unit);
    void ShowBanner();
    void HideBanner();
    void IsAvailable(AdUnit unit);
    void Subscribe(IAd& ad, const std::string& unitName);
    void Line(const std::string& text);

    std::string _placement = "default";
    AdPtr _banner;
    std::unique_ptr<TesterGUI::IElementFactory> _section;
    Ref<SceneObject> _content;
    std::vector<Subscription> _subscriptions;
};

}  // namespace Helvanta::CrossPromo
