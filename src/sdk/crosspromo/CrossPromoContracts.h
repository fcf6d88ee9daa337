#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/async/Task.h"
#include "engine/core/reflection/Enum.h"
#include "engine/core/rx/Event.h"
#include "sdk/core/config/ConfigNode.h"

// What every piece of the cross-promotion of the maker's other games shares: the ad units, the "CrossPromo"
// configuration, the records in which a waterfall source delivers its ads, and the interfaces through which the
// service reaches its plug-ins (waterfall source, ad filter, click and impression targets), its ad-unit controllers
// and the ad objects they build. Everything here lives on the main thread.
namespace Helvanta::CrossPromo {

enum class AdUnit : std::int32_t {
    EmbeddedSquare = 0,
    Banner = 1,
    Interstitial = 2,
    Rewarded = 3,
    MoreGames = 4,
    InteractiveIcon = 5,
};
DESCRIBE_ENUM(AdUnit, EmbeddedSquare, Banner, Interstitial, Rewarded, MoreGames, InteractiveIcon);
inline constexpr AdUnit AllAdUnits[] = {AdUnit::EmbeddedSquare, AdUnit::Banner,    AdUnit::Interstitial,
                                        AdUnit::Rewarded,       AdUnit::MoreGames, AdUnit::InteractiveIcon};

enum class EditorEventBehaviour { SendSuccessEvents = 0, SendFailedEvents = 1, DoNotSendEvents = 2 };
DESCRIBE_ENUM(EditorEventBehaviour, SendSuccessEvents, SendFailedEvents, DoNotSendEvents);

// What a click on an embedded square does after the click has been handled.
enum class EmbeddedSquareBehaviourOnClick { DoNothing = 0, ShowNextVideo = 1, Hide = 2 };
DESCRIBE_ENUM(EmbeddedSquareBehaviourOnClick, DoNothing, ShowNextVideo, Hide);

// One ad unit's settings. Banner, interstitial, rewarded, more games and interactive icons use it as it stands.
struct AdUnitConfiguration {
    REFLECTED_RECORD(AdUnitConfiguration);

    // The placement used when a caller names none, or one without a queue.
    std::string defaultPlacementIdentifier = "default";
    // How many ads of each queue get their files downloaded ahead.
    int adsDownloadedInAdvance = 1;
};
using BannerAdUnitConfiguration = AdUnitConfiguration;
using InterstitialConfiguration = AdUnitConfiguration;
using RewardedConfiguration = AdUnitConfiguration;
using MoreGamesConfiguration = AdUnitConfiguration;
using InteractiveIconsConfiguration = AdUnitConfiguration;

struct EmbeddedSquareAdUnitConfiguration {
    REFLECTED_RECORD(EmbeddedSquareAdUnitConfiguration);

    std::string defaultPlacementIdentifier = "default";
    int adsDownloadedInAdvance = 2;
    EmbeddedSquareBehaviourOnClick behaviourOnClick = EmbeddedSquareBehaviourOnClick::ShowNextVideo;
    // Seconds.
    float nextVideoDelay = 0.5f;
};

struct CrossPromoConfigNode : ConfigNode {
    REFLECTED(CrossPromoConfigNode);
    static constexpr std::string_view Key = "CrossPromo";
    static constexpr std::string_view ConfigKey = Key;
    static constexpr std::string_view ConfigNodeKey = Key;
    static constexpr std::string_view OfflineQueueName = "offline";
    static constexpr std::string_view VideoPauseJsCallString = "document.getElementById('main_video').pause();";
    static constexpr std::string_view DefaultCrossPromoWaterfallSourceType =
        "Helvanta.CrossPromo.WaterfallSource.CrossPromoWaterfallSource";

    // Puts the default source back in place of an empty name.
    void OnValidate();
    // The record of that unit; its `defaultPlacementIdentifier` and `adsDownloadedInAdvance` whatever its kind.
    AdUnitConfiguration ConfigurationOf(AdUnit unit) const;

    std::string waterfallsSource = std::string(DefaultCrossPromoWaterfallSourceType);
    bool prepareQueuesOnInit = true;
    EmbeddedSquareAdUnitConfiguration embeddedSquareConfiguration;
    BannerAdUnitConfiguration bannerConfiguration;
    InterstitialConfiguration interstitialConfiguration;
    RewardedConfiguration rewardedConfiguration;
    MoreGamesConfiguration moreGamesConfiguration;
    InteractiveIconsConfiguration interactiveIconsConfiguration;
    // Nothing reads it; kept so that shipped configurations keep their shape.
    std::string iosSchemaTranslationUrl;
    int maximumConcurrentDownloads = 3;
    EditorEventBehaviour editorEventBehaviour = EditorEventBehaviour::SendSuccessEvents;
    std::optional<std::vector<std::string>> additionalQueues;
};

struct AssetInfo {
    REFLECTED_RECORD(AssetInfo);

    std::string adUnitFormat;
    std::string assetId;
    std::string originalName;
    std::string size;
    bool isSplitScreen = false;
};

// One file of a creative: where it is on the server, and where it lies once downloaded.
struct Asset {
    REFLECTED_RECORD(Asset);

    std::string LocalUri;
    std::string RemoteUri;
    std::optional<AssetInfo> Info;

    bool HasRemote() const { return !RemoteUri.empty(); }
};

// One creative: the page that shows it (the host asset) and the video or picture it shows (the content asset).
struct Content {
    REFLECTED_RECORD(Content);
    static constexpr std::string_view HtmlAssetKey = "Html";
    static constexpr std::string_view VideoAssetKey = "video";

    Content() = default;
    Content(std::optional<Asset> html, std::optional<Asset> video);

    Asset* HtmlAsset();
    const Asset* HtmlAsset() const;
    Asset* VideoAsset();
    const Asset* VideoAsset() const;
    // A page that shows several games at once.
    bool IsSplitAd() const;
    // Something that can be shown: a split page with an address, or a video with an address and, if there is a page,
    // a page with one.
    bool IsValid() const;
    std::map<std::string, std::string> RemoteAssets() const;

    std::map<std::string, Asset> Assets;
};

// One ad as a waterfall source delivers it to its unit's controller.
struct WaterfallEntry {
    REFLECTED_RECORD(WaterfallEntry);

    // The promoted game's bundle id.
    std::string internalId;
    // The queue (placement) it belongs to.
    std::string targetPlacement;
    // The older form of a single creative, for entries without contents.
    std::string hostAssetUrl;
    std::map<std::string, std::string> contentAssetsUrl;
    std::vector<Content> contents;
    std::string displayName;
    std::string creationId;
    std::string mediaType;
    std::string appStoreProductPageId;
    std::string appStoreId;
    std::string alternativeClickUrl;
    std::string bundleId;
    std::string vendorBundleId;
    bool useDefaultPage = false;
    std::string storeUrl;
    std::string webUrl;
    std::string utmSource;
    // Tracking addresses, perhaps with macros.
    std::optional<std::vector<std::string>> impressionUrls;
    std::optional<std::vector<std::string>> clickUrls;
    AdUnit adUnit = AdUnit::EmbeddedSquare;
    std::string campaignId;
    std::string creativeId;
    std::string creativeName;
    // The ad passes by the ad filter.
    bool ignoreWhitelist = false;
};

class ITrackingEvents {
public:
    virtual ~ITrackingEvents() = default;
    // The addresses as they are called: macros filled in, the creative's parameters appended.
    virtual std::vector<std::string> ProcessUrls(const std::vector<std::string>& urls) const = 0;
    virtual void AddParameter(const std::string& key, const std::string& value) = 0;
    virtual std::vector<std::string> Clicks() const = 0;
    virtual std::vector<std::string> Impressions() const = 0;
};

// What an ad shown to the player is: the promoted game, its links and tracking, and what has happened to it.
class IAdInfo {
public:
    virtual ~IAdInfo() = default;
    // A copy of the record; tracking events are shared between copies.
    virtual std::shared_ptr<IAdInfo> Copy() const = 0;

    virtual std::set<std::string>& AlreadyClickedSplit() = 0;
    virtual bool IsInstalled() const = 0;
    virtual void SetIsInstalled(bool installed) = 0;
    virtual std::string WebUrl() const = 0;
    virtual std::string StoreUrl() const = 0;
    virtual std::vector<std::string> Clicks() const = 0;
    virtual std::vector<std::string> Impressions() const = 0;
    virtual bool AlreadyClicked() const = 0;
    virtual void SetAlreadyClicked(bool clicked) = 0;
    // Null when the ad has none.
    virtual ITrackingEvents* TrackingEvents() const = 0;
    virtual std::string PlacementIdentifier() const = 0;
    virtual std::string AppStoreId() const = 0;
    virtual std::string SchemaUri() const = 0;
    virtual void SetSchemaUri(std::string uri) = 0;
    virtual bool AlreadyImpressed() const = 0;
    virtual void SetAlreadyImpressed(bool impressed) = 0;
    virtual std::string PromotedAppId() const = 0;
    virtual std::string BundleId() const = 0;
    virtual std::string VendorBundleId() const = 0;
    virtual std::string UtmSource() const = 0;
    virtual std::string AppStoreProductPageId() const = 0;
};
using AdInfoPtr = std::shared_ptr<IAdInfo>;

// One ad object, built by its unit's controller for one show.
class IAd : public Object {
public:
    Event<> Shown;
    Event<> Hidden;
    Event<> ShowFailed;
    Event<> Clicked;

    // A copy of the ad's record.
    virtual AdInfoPtr DisplayedAdInfo() const = 0;
    virtual void Show() = 0;
    virtual void Click() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual void Impress() = 0;
    virtual void AddTrackingParam(const std::string& key, const std::string& value) = 0;
};
using AdPtr = std::shared_ptr<IAd>;

// A rewarded ad: whether the player earned the reward, once it is hidden.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual bool GrantReward() const = 0;
};

// An ad whose page shows several games, each clicked and seen on its own.
class ISplitAd {
public:
    virtual ~ISplitAd() = default;
    virtual void Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) = 0;
    virtual void Impress(const std::string& appId, const std::vector<std::string>& impressionEndpoints) = 0;
};

class CrossPromoService;

class IAdUnitController : public Object {
public:
    // The service that owns it, given right after it is made.
    virtual void Attach(CrossPromoService& service) { (void)service; }
    virtual bool IsAvailable() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    // Null when no ad is ready.
    virtual AdPtr GetAdForPlacement(const std::string& placement) = 0;
    virtual void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) = 0;
    virtual bool IsAdAvailableForPlacement(const std::string& placement) = 0;
    virtual void AdvanceQueue(const std::string& placement) = 0;
};
using AdUnitControllerPtr = std::shared_ptr<IAdUnitController>;

class IFullscreenAdController {
public:
    virtual ~IFullscreenAdController() = default;
    virtual bool IsCurrentlyDisplayingFullscreenAd() const = 0;
};

class IClickTarget;

class IMoreGamesController {
public:
    virtual ~IMoreGamesController() = default;
    // adInfos: bundle id -> the promoted game's record.
    virtual void SetMoreGamesData(const std::string& contentUrl, const std::map<std::string, AdInfoPtr>& adInfos) = 0;
    virtual void SetClickTarget(std::shared_ptr<IClickTarget> clickTarget) = 0;
};

class IAdSignature {
public:
    virtual ~IAdSignature() = default;
    virtual std::string Signature() const = 0;
    virtual std::string Nonce() const = 0;
    virtual std::int64_t Timestamp() const = 0;
    virtual std::uint16_t CampaignId() const = 0;
    virtual std::string PromotedAppId() const = 0;
    virtual std::string PromotingAppId() const = 0;
};

// Where the ads come from. It fills a unit's queues through that unit's controller's SetWaterfallsData.
class IWaterfallsSource : public Object {
public:
    using ControllerLookup = std::function<IAdUnitController*(AdUnit)>;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(ControllerLookup getAdController) = 0;
    // `cache`: the queue's last reply is kept on the device, for a start without a connection.
    virtual void PrepareQueueByName(const std::string& queueName, bool cache) = 0;
    virtual void Deinitialize() = 0;
    virtual Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(std::string promotedAppId, AdUnit adUnit,
                                                                             std::uint16_t fidelityType) = 0;
};

class IMoreGamesWaterfallSource {
public:
    virtual ~IMoreGamesWaterfallSource() = default;
    virtual void AttachMoreGamesController(IMoreGamesController* controller) = 0;
};

class IAdFilterArgs {
public:
    virtual ~IAdFilterArgs() = default;
    virtual std::string BundleId() const = 0;
    virtual std::string NumericId() const = 0;
};

// Which promoted games may be shown; a game the player already has is not promoted.
class IAdFilter {
public:
    virtual ~IAdFilter() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual bool CanShowAd(const IAdFilterArgs& args) = 0;
    virtual std::string GetIosSchema(const IAdFilterArgs& args) = 0;
    virtual bool IsTargetAppNotInstalled(const IAdFilterArgs& args) = 0;
    virtual void AddToFilter(const IAdFilterArgs& args) = 0;
};

// What a click on an ad does. True: the click was handled.
class IClickTarget : public Object {
public:
    virtual int Priority() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo) = 0;
    virtual Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo, std::string appId,
                                    std::vector<std::string> trackingEndpoints) = 0;
};

// Delivers an impression. True: it reached the server.
class IImpressionTarget : public Object {
public:
    virtual int Priority() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual Task<bool> ExecuteImpression(AdUnit adUnit, AdInfoPtr adInfo) = 0;
    virtual Task<bool> ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints) = 0;
    virtual Task<bool> ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints,
                                         bool processUrls) = 0;
};

}  // namespace Helvanta::CrossPromo
