#pragma once

#include <mutex>

#include "engine/core/Math.h"
#include "sdk/core/collections/SimplePriorityQueue.h"
#include "sdk/crosspromo/CrossPromoPlugins.h"

namespace Helvanta::CrossPromo {

// Downloads the files of creatives, each address once while it lives, a few at a time.
class AssetsDownloadManager : public Object {
public:
    struct AssetRequest {
        std::string remoteUrl;
        std::string localUrl;
        // The video or picture, rather than the page.
        bool isContent = false;
        bool isBeingDownloaded = false;
        std::vector<AdDataPtr> elements;
    };
    using Succeeded = std::function<void(const std::string& localPath)>;
    using Failed = std::function<void(const std::string& error, int status)>;
    // Fetches one file into the device's storage and answers on the main thread on a later frame.
    using Downloader = std::function<void(const std::string& remoteUrl, Succeeded, Failed)>;

    AssetsDownloadManager();
    ~AssetsDownloadManager() override { EndLife(); }

    void QueueAssetDownload(const std::string& remoteUrl, bool isContent, const AdDataPtr& element, float priority);
    // Empties the queue; downloads under way finish.
    void StopAllDownloads();
    bool IsQueued(const std::string& assetUrl) const;
    int MaximumActiveDownloads() const { return _maximumActiveDownloads; }
    void SetMaximumActiveDownloads(int count) { _maximumActiveDownloads = count; }
    int ActiveDownloads() const { return _activeDownloads; }
    // Null while nothing asked for that address.
    const AssetRequest* Request(const std::string& remoteUrl) const;
    void SetDownloader(Downloader downloader) { _downloader = std::move(downloader); }

private:
    void StartNextDownload();
    void OnDownloaded(const std::string& remoteUrl, const std::string& localPath);
    void OnFailed(const std::string& remoteUrl, const std::string& error, int status);

    mutable std::recursive_mutex _requestLock;
    std::map<std::string, std::shared_ptr<AssetRequest>> _requests;
    SimplePriorityQueue<std::shared_ptr<AssetRequest>, float> _queue;
    int _activeDownloads = 0;
    int _maximumActiveDownloads = 3;
    Downloader _downloader;
};

// The ads of one placement in waterfall order, with a cursor at the next one to show.
class AdQueue {
public:
    // Whether the service lets the ad be shown.
    using Permission = std::function<bool(const AdData&)>;

    AdQueue(std::string placementId, Permission canShow, AssetsDownloadManager* downloads);

    const std::string& PlacementId() const { return _placementId; }
    int Size() const;
    int CurrentAdIndex() const;
    void Add(AdDataPtr ad);
    // The ad under the cursor turns to its next creative, and the cursor moves on.
    void Advance();
    // Queues the files of n different ads that are not ready yet, starting at the cursor.
    void StartDownloadingAssets(int adsDownloadedInAdvance);
    bool IsNextAdAvailable(bool requireHostContent, bool requireAssetContent);
    void QueueNextAdForDownload();
    // Null when none is ready.
    AdDataPtr GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent);
    std::vector<AdDataPtr> Ads() const;

private:
    bool IsReady(int index, bool requireHostContent, bool requireAssetContent, bool noteMiss);
    // Allowed, and some file of it is not there yet.
    bool NeedsFiles(int index) const;
    // True when a file of that ad was queued now.
    bool QueueFilesOf(int index);

    std::string _placementId;
    Permission _canShow;
    AssetsDownloadManager* _downloads;
    mutable std::recursive_mutex _queueLock;
    std::vector<AdDataPtr> _queue;
    int _currentAdIndex = 0;
    std::vector<int> _notReadyElements;
    bool _isAnyAdReady = false;
};

// The common controller: the unit's queues by placement, filled by the waterfall source.
class AdUnitControllerBase : public IAdUnitController {
public:
    explicit AdUnitControllerBase(AdUnit unit) : _unit(unit) {}
    ~AdUnitControllerBase() override { EndLife(); }

    void Attach(CrossPromoService& service) override { _service = &service; }
    bool IsAvailable() const override { return _isAvailable; }
    bool IsAdAvailableForPlacement(const std::string& placement) override;
    void AdvanceQueue(const std::string& placement) override;
    void Initialize() override {}
    void Deinitialize() override {}
    AdUnit SupportedAdUnit() const { return _unit; }
    // The unit's default placement in the "CrossPromo" node; empty without the node.
    std::string DefaultPlacement() const;
    AdPtr GetAdForPlacement(const std::string&) override { return nullptr; }
    void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;

    // The placement's queue, else the default placement's; null when neither has one.
    AdQueue* QueueFor(const std::string& placement);
    const std::map<std::string, std::unique_ptr<AdQueue>>& Queues() const { return _queues; }
    // Every queue queues the files of its next ad.
    void QueueNextDownloads();
    CrossPromoService* Service() const { return _service; }

protected:
    // The next ready ad of the placement (or the default one), with the queue it came from.
    std::pair<AdDataPtr, AdQueue*> NextReady(const std::string& placement, bool requireHost, bool requireAsset);
    AdPtr Build(AdBuild build) const;
    static std::string NewIdentifier();

    CrossPromoService* _service = nullptr;

private:
    int AdsDownloadedInAdvance() const;

    AdUnit _unit;
    std::map<std::string, std::unique_ptr<AdQueue>> _queues;
    bool _isAvailable = false;
};

class EmbeddedSquareController final : public AdUnitControllerBase {
public:
    EmbeddedSquareController() : AdUnitControllerBase(AdUnit::EmbeddedSquare) {}
    AdPtr GetAdForPlacement(const std::string& placement) override;
};

// Banners, whose creatives are pictures in the banner page; they never carry videos.
class BannerController final : public AdUnitControllerBase {
public:
    BannerController() : AdUnitControllerBase(AdUnit::Banner) {}

    // The initialised banner controller, if any.
    static BannerController* Current() { return _current; }
    static Vector2 GetSupportedBannerSize();

    void Initialize() override;
    void Deinitialize() override;
    void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;
    AdPtr GetAdForPlacement(const std::string& placement) override;

    // The banners built and not yet unloaded, by id.
    AdPtr Find(const std::string& id) const;
    void Remove(const std::string& id) { _banners.erase(id); }

private:
    static inline BannerController* _current = nullptr;
    static inline Vector2 _supportedBannerSize{};
    std::map<std::string, AdPtr> _banners;
};

// A unit shown over the whole screen: the interstitial, and the rewarded ad, which follows it.
class FullscreenAdUnitController : public AdUnitControllerBase, public IFullscreenAdController {
public:
    explicit FullscreenAdUnitController(AdUnit unit) : AdUnitControllerBase(unit) {}

    bool IsCurrentlyDisplayingFullscreenAd() const override { return _displaying; }
    void SetCurrentlyDisplayingFullscreenAd(bool displaying) { _displaying = displaying; }
    void Deinitialize() override { _displaying = false; }
    AdPtr GetAdForPlacement(const std::string& placement) override;

    // The ads built and not yet hidden, by id.
    AdPtr Find(const std::string& id) const;
    void Remove(const std::string& id) { _activeAds.erase(id); }

private:
    std::map<std::string, AdPtr> _activeAds;
    bool _displaying = false;
};

class InterstitialController final : public FullscreenAdUnitController {
public:
    InterstitialController() : FullscreenAdUnitController(AdUnit::Interstitial) {}

    static InterstitialController* Current() { return _current; }
    void Initialize() override { _current = this; }
    void Deinitialize() override;

private:
    static inline InterstitialController* _current = nullptr;
};

// Icons of promoted games placed in a scene; no two live icons promote the same game.
class InteractiveIconsController final : public AdUnitControllerBase {
public:
    InteractiveIconsController() : AdUnitControllerBase(AdUnit::InteractiveIcon) {}

    AdPtr GetAdForPlacement(const std::string& placement) override;
    void OnAdUnloaded(const std::string& adId);
    const std::map<std::string, AdPtr>& Icons() const { return _icons; }

private:
    std::map<std::string, AdPtr> _icons;
};

}  // namespace Helvanta::CrossPromo
