#pragma once

#include "sdk/crosspromo/AdRecords.h"
#include "sdk/crosspromo/waterfall/WireFormat.h"
#include "sdk/privacy/Consent.h"

namespace Helvanta::CrossPromo::WaterfallSource {

enum class EmulatedStore { GooglePlay = 0, AmazonApps = 1, SamsungGalaxy = 2 };
DESCRIBE_ENUM(EmulatedStore, GooglePlay, AmazonApps, SamsungGalaxy);

struct CrossPromoWaterfallSourceConfigNode : ConfigNode {
    REFLECTED(CrossPromoWaterfallSourceConfigNode);
    static constexpr std::string_view Key = "CrossPromoWaterfallSourceConfigNode";

    // The maker's service, or `customServerUrl` when that is not empty; placeholders of ServiceAddress are filled in.
    std::string ServiceUrl() const;
    std::string MoreGamesServiceUrl() const { return ServiceUrl(); }
    // The banner page with its placeholders filled in. In a run without the service (a start without a
    // connection, from a kept reply) the page of the service that served the creative at `creativeUrl`.
    std::string BannerHtmlContainer(const std::string& creativeUrl = {}) const;
    // "banner", "embedded", "rewarded", "interstitial", "interactiveIcons", as far as they are asked for.
    std::vector<std::string> GetSupportedAdUnits() const;

    bool useProductionServer = true;
    std::string customServerUrl;
    // The production address of the service, as this build ships it.
    std::string productionServerUrl = "{service}";
    bool queryForBanners = true;
    bool queryForEmbeddedSquare = true;
    bool queryForInterstitials = true;
    bool queryForRewarded = true;
    bool queryForMoreGames = false;
    bool queryForInteractiveIcons = true;
    bool useDifferentAppIdInEditor = false;
    std::string applicationIdentifier;
    std::string editorIdfa = "11122233-0000-0000-0000-000000000000";
    std::string bannerHtmlContainer = "{service}/templates/banner-container.html";
    bool emulateTargetStore = false;
    EmulatedStore emulatedTargetStore = EmulatedStore::GooglePlay;
};

// Turns the service's replies into the entries that the ad units' controllers queue.
namespace CrossPromoWaterfallSourceUtils {

inline constexpr std::string_view AmazonAppStoreBundleId = "com.amazon.venezia";
inline constexpr std::string_view GooglePlayStoreBundleId = "com.android.vending";
inline constexpr std::string_view SamsungGalaxyStoreBundleId = "com.sec.android.app.samsungapps";
inline constexpr std::string_view HuaweiStoreBundleId = "com.huawei.appmarket";
inline constexpr std::string_view XiaomiStoreBundleId = "com.xiaomi.market";
inline constexpr std::string_view AppleAppStoreBundleId = "com.apple.appstore";

inline constexpr std::string_view EmbeddedVideoFormat = "hdEmbeddedFormat";
inline constexpr std::string_view HdBannerFormat = "hdBannerFormat";
inline constexpr std::string_view SdBannerFormat = "sdBannerFormat";
inline constexpr std::string_view HtmlInterstitialFormat = "htmlInterstitialFormat";
inline constexpr std::string_view VideoInterstitialFormat = "videoInterstitialFormat";
inline constexpr std::string_view HtmlInterstitialFormatLandscape = "htmlInterstitialFormatLandscape";
inline constexpr std::string_view VideoInterstitialFormatLandscape = "videoInterstitialFormatLandscape";
inline constexpr std::string_view HtmlRewardedFormat = "htmlRewardedFormat";
inline constexpr std::string_view VideoRewardedFormat = "videoRewardedFormat";
inline constexpr std::string_view HtmlRewardedFormatLandscape = "htmlRewardedFormatLandscape";
inline constexpr std::string_view VideoRewardedFormatLandscape = "videoRewardedFormatLandscape";
inline constexpr std::string_view GifInteractiveIconsFormat = "gifInteractiveIconFormat";
inline constexpr std::string_view BigInteractiveIconsFormat = "bigInteractiveIconsFormat";
inline constexpr std::string_view SmallInteractiveIconsFormat = "smallInteractiveIconsFormat";
inline constexpr std::string_view DefaultUtm = "tarnwel_crosspromo";

// Where the conversion reads the device from; tests set it.
struct Device {
    bool editorOrDevelopment = false;
    bool iPhone = false;
    std::string installerPackage;
    bool landscape = false;
};
Device& CurrentDevice();

// "android", "amazon", "samsung" or "ios". Throws std::invalid_argument for an emulated store it does not know.
std::string GetPlatformID(const CrossPromoWaterfallSourceConfigNode* node);
std::vector<std::string> GetSupportedClickTargets(const CrossPromoWaterfallSourceConfigNode* node);
std::string GetAdUnitTypeString(AdUnit unit);
const CrossPromoQueue* GetQueueForAdUnit(const CrossPromoWaterfallResponse& response, AdUnit unit);
Asset CreateFromQueueModel(const QueueAsset& asset);
const QueueAsset* GetFromAssets(const std::vector<QueueAsset>& assets, std::string_view format);

struct StoreTarget {
    CrossPromoAndroidTarget target;
    std::string vendor;
};
// The store the promoted game opens in on this platform; none without one (the caller logs why).
std::optional<StoreTarget> GetAndroidStoreTarget(const std::string& platformId, const std::string& bundleId,
                                                 const std::optional<CrossPromoClickTarget>& clickTarget,
                                                 std::string_view logPrefix);

// None for an item that cannot be shown; the reason is logged. Throws for data it does not expect.
std::optional<WaterfallEntry> ConvertToWaterfallEntry(const std::optional<QueueItem>& item, AdUnit adUnit,
                                                      const std::string& campaignId, const std::string& queueName,
                                                      const CrossPromoWaterfallSourceConfigNode* node);

}  // namespace CrossPromoWaterfallSourceUtils

// The list of the maker's other games for the more-games screen, fetched once a run.
class MoreGamesWaterfallSource : public Object {
public:
    static constexpr std::string_view LogPreamble = "[MoreGames Waterfall Source] ";

    ~MoreGamesWaterfallSource() override { EndLife(); }

    void QueryForMoreGames(std::string appId, std::string idfa, std::string idfv);
    void AttachController(IMoreGamesController* controller);
    bool ContentFetched() const { return _response.has_value(); }
    const std::map<std::string, AdInfoPtr>& AdInfos() const { return _adInfos; }
    // The reply that the service at `serviceUrl` gave, shared by every source. A game started again in the same
    // process reaches its service at another address, and the pages of the old one's reply are gone with it.
    static std::optional<std::string>& CachedResponse(const std::string& serviceUrl);

private:
    Task<> Fetch(std::string serviceUrl);
    void OnContentFetched(const std::string& content);

    IMoreGamesController* _controller = nullptr;
    std::optional<MoreGamesResponse> _response;
    std::map<std::string, AdInfoPtr> _adInfos;
    CrossPromoWaterfallQuery _lastQuery;
};

// Fills the ad units' queues from the maker's service: a query per queue name, the reply kept per queue (in a file
// for the offline queue), and the advertising id only while the player allows it.
class CrossPromoWaterfallSource : public IWaterfallsSource, public IMoreGamesWaterfallSource {
    REFLECTED(CrossPromoWaterfallSource);

public:
    static constexpr std::string_view LogPrefix = "[CPWaterfallSource]";
    static constexpr std::string_view ZeroIdfa = "00000000-0000-0000-0000-000000000000";

    ~CrossPromoWaterfallSource() override { EndLife(); }

    bool IsInitialized() const override { return _isInitialized; }
    void Initialize(ControllerLookup getAdController) override;
    void PrepareQueueByName(const std::string& queueName, bool cache) override;
    void Deinitialize() override;
    Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(std::string promotedAppId, AdUnit adUnit,
                                                                     std::uint16_t fidelityType) override;
    void AttachMoreGamesController(IMoreGamesController* controller) override;

    // The reply text of each queue this run, shared by every source.
    static std::map<std::string, std::optional<std::string>>& CachedResponses();
    static std::filesystem::path CacheFile(const std::string& queueName);
    const std::string& Idfa() const { return _idfa; }
    const std::map<std::string, CrossPromoWaterfallResponse>& LastResponses() const { return _lastResponses; }
    std::optional<CrossPromoWaterfallQuery> GetQuery(const std::string& queueName) const;
    // Reads a reply into the controllers; false when the text holds no reply.
    bool ProcessQueueResponse(const std::string& queueName, const std::string& text);

private:
    void ProcessConsentStatus(Privacy::ConsentStatus status);
    Task<> GetIdfaAndRequestAds();
    void QueryServiceForAds();
    Task<> QueryForAdUnitsQueue(std::optional<CrossPromoWaterfallQuery> query, bool cache);
    void Process(const std::string& queueName, const CrossPromoWaterfallResponse& response);
    void ProcessResponse(AdUnit unit, const CrossPromoQueue& queue, const std::string& campaignId,
                         const std::string& queueName);

    ControllerLookup _getAdController;
    std::shared_ptr<CrossPromoWaterfallSourceConfigNode> _configNode;
    std::string _idfa = std::string(ZeroIdfa);
    std::string _idfv;
    std::string _appId;
    Privacy::ConsentStatus _lastConsentStatus = Privacy::ConsentStatus::Unknown;
    bool _isFirstConsentCallback = true;
    std::shared_ptr<MoreGamesWaterfallSource> _moreGamesWaterfallSource;
    std::map<std::string, CrossPromoWaterfallResponse> _lastResponses;
    bool _isInitialized = false;
    Subscription _consentChanged;
};

}  // namespace Helvanta::CrossPromo::WaterfallSource
