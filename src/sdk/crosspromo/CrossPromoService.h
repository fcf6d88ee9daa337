#pragma once

#include "sdk/core/collections/SimplePriorityQueue.h"
#include "sdk/core/services/CoreService.h"
#include "sdk/crosspromo/AdUnitControllers.h"

namespace Helvanta::CrossPromo {

// Shows ads for the maker's other games: one controller per ad unit, a waterfall source that fills their queues, and
// the platform's filter, click and impression targets, all taken from CrossPromoPlugins.
class CrossPromoService final : public CoreService {
    REFLECTED(CrossPromoService);

public:
    static constexpr std::string_view ZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";

    CrossPromoService();
    ~CrossPromoService() override { EndLife(); }

    IWaterfallsSource* WaterfallsSource() const { return _waterfallsSource.get(); }
    void SetWaterfallsSource(std::shared_ptr<IWaterfallsSource> source) { _waterfallsSource = std::move(source); }
    IAdFilter* AdFilter() const { return _adFilter.get(); }
    void SetAdFilter(std::shared_ptr<IAdFilter> filter) { _adFilter = std::move(filter); }
    const std::string& CachedAdvertisingId() const { return _cachedAdvertisingId; }
    void SetCachedAdvertisingId(std::string id) { _cachedAdvertisingId = std::move(id); }
    AssetsDownloadManager& Downloads() { return *_assetsDownloadManager; }

    bool IsAdAvailable(AdUnit adUnit);
    bool IsAdAvailable(AdUnit adUnit, const std::string& placement);
    AdPtr GetAd(AdUnit adUnit);
    AdPtr GetAd(AdUnit adUnit, const std::string& placement);
    template <class T>
    std::shared_ptr<T> GetAd(AdUnit adUnit, const std::string& placement) {
        return std::dynamic_pointer_cast<T>(GetAd(adUnit, placement));
    }
    // `count` ads of the unit's default placement; those missing are null.
    std::vector<AdPtr> GetAdsInBulk(AdUnit adUnit, int count);

    bool IsFullscreenAdCurrentlyDisplayed() const;
    void PrepareQueues();
    // The device's advertising id while the player allows it, else zeros.
    Task<std::string> GetAdvertisingId();
    static bool IsAppOffline();

    bool CanShowAd(const AdFilterArgs& args);
    bool CanShowAd(const AdData& adData);

    Task<bool> ExecuteClickAsync(AdUnit adUnit, AdInfoPtr info);
    Task<bool> ExecuteClickAsync(AdUnit adUnit, AdInfoPtr adInfo, std::string appId,
                                 std::vector<std::string> eventEndpoints);
    // Started and not awaited; a failure of a target never reaches the caller.
    void ExecuteImpression(AdUnit adUnit, AdInfoPtr info, bool doAdvanceQueue);
    void ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints, bool processUrls = true);

    // Null for a unit without a controller in this build. Throws std::out_of_range for a value outside the units.
    IAdUnitController* GetAdUnitController(AdUnit adUnit) const;
    AdUnitConfiguration GetAdUnitConfiguration(AdUnit adUnit) const;
    const std::shared_ptr<CrossPromoConfigNode>& ConfigNode() const { return _configNode; }
    const std::vector<std::shared_ptr<IImpressionTarget>>& ImpressionTargets() const { return _impressionTargets; }
    std::vector<std::shared_ptr<IClickTarget>> ClickTargets() const { return _clickTargets.Items(); }

private:
    // The placement itself, or the offline queue while the service cannot be reached.
    static std::string QueueToServe(const std::string& placement);
    void OnInitialize() override;
    void OnDeinitialize() override;
    bool Start();

    Task<> RunImpression(AdUnit adUnit, AdInfoPtr info);
    Task<> RunImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints, bool processUrls);

    std::shared_ptr<CrossPromoConfigNode> _configNode;
    std::map<AdUnit, AdUnitControllerPtr> _controllers;
    std::shared_ptr<IWaterfallsSource> _waterfallsSource;
    std::shared_ptr<IAdFilter> _adFilter;
    std::string _cachedAdvertisingId = std::string(ZeroAdvertisingId);
    std::vector<std::shared_ptr<IImpressionTarget>> _impressionTargets;
    SimplePriorityQueue<std::shared_ptr<IClickTarget>, int> _clickTargets;
    bool _areQueuesPrepared = false;
    bool _started = false;
    std::shared_ptr<AssetsDownloadManager> _assetsDownloadManager;
};

}  // namespace Helvanta::CrossPromo
