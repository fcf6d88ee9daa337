#pragma once

#include <set>

#include "sdk/crosspromo/ClickTargets.h"
#include "sdk/crosspromo/TrackingEvents.h"

// The cross-promotion's pieces of the phone's platform: the filter of installed games, the click target that opens
// the store page or the promoted game itself, and the tracking macros that need the device's advertising id.
namespace Helvanta::CrossPromo {

// The stores' pages and the plug-in's store calls.
struct AndroidStore {
    static void OpenStore(const IAdInfo& adInfo);
    static void OpenStore(const std::string& bundleId, const std::string& vendorBundleId, const std::string& utmSource);
    static void OpenStore(const std::string& vendorBundleId, const std::string& deeplink, bool overlayMode);
    static void OpenAppDirectly(const std::string& bundleId);
    // Throws std::invalid_argument for a store this build does not know.
    static std::string GetStoreLink(const std::string& bundleId, const std::string& vendorBundleId,
                                    const std::string& utmSource);
};

namespace Android {

// Which promoted games the device has. Nothing is installed on this build's stand-in device, so only the games added to
// the filter count as installed.
class AdFilterAndroid final : public IAdFilter {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    bool IsTargetAppNotInstalled(const IAdFilterArgs& args) override;
    void AddToFilter(const IAdFilterArgs& args) override;
    std::string GetIosSchema(const IAdFilterArgs&) override { return {}; }
    [[deprecated("Use IsTargetAppNotInstalled")]] bool CanShowAd(const IAdFilterArgs&) override { return false; }

private:
    std::set<std::pair<std::string, std::string>> _additionalFilter;
};

}  // namespace Android

// Opens a promoted game's store page (or the game, when it is installed), after its click tracking.
class ClickTargetAndroid final : public ClickTarget {
public:
    int Priority() const override { return 100; }
    Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo) override;
    Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo, std::string appId,
                            std::vector<std::string> trackingEndpoints) override;
    bool MatchStoreUrl(const std::string& url) const override;
};

// The tracking macros of the phone: its advertising id, zeros while the player does not allow it, and its system.
class TrackingEventsAndroid final : public TrackingEvents {
public:
    static constexpr std::string_view GaidKey = "{GAID}";

    using TrackingEvents::TrackingEvents;
    ReplaceMap BuildReplaceMap() const override;
};

}  // namespace Helvanta::CrossPromo
