/*
 * Turns one item of a service reply into the entry that an ad unit's controller can queue, or into
 * nothing when the item cannot be shown. ConvertToWaterfallEntry drives the work: it picks assets
 * by format name, builds the contents, then adds tracking addresses and the store that a click
 * opens. The store depends on the platform name, which comes from the shared Device or, in editor
 * and development runs, from the config's emulated store. The lookups by unit and by format return
 * pointers into the caller's data, so that data must outlive them and stay unchanged meanwhile.
 */
#include <algorithm>

#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/json/Json.h"
#include "sdk/core/log/Log.h"
#include "sdk/crosspromo/waterfall/CrossPromoWaterfallSource.h"

namespace Helvanta::CrossPromo::WaterfallSource::CrossPromoWaterfallSourceUtils {

namespace {

std::string Prefix() { return std::string(CrossPromoWaterfallSource::LogPrefix); }

// Keeps the order of the reply, which decides how pages and videos are paired later. The
// comparison is case-sensitive, unlike the one in GetFromAssets. The pointers refer to elements of
// `assets`, so the vector must not be changed while they are in use.
std::vector<const QueueAsset*> OfFormat(const std::vector<QueueAsset>& assets, std::string_view format) {
    std::vector<const QueueAsset*> found;
    for (const QueueAsset& asset : assets)
        if (asset.adUnitFormat == format) found.push_back(&asset);
    return found;
}

// An empty list is fine and gives no addresses; an absent one throws, and the exception leaves
// ConvertToWaterfallEntry as well.
std::vector<std::string> Uris(const std::optional<std::vector<TrackingUri>>& list) {
    if (!list) throw std::invalid_argument("a tracking list is missing in the analytics");
    std::vector<std::string> uris;
    for (const TrackingUri& entry : *list) uris.push_back(entry.uri);
    return uris;
}

// Pages and videos of a fullscreen unit: landscape ones on a landscape screen where there are any.
void FullscreenContents(const std::vector<QueueAsset>& assets, std::string_view html, std::string_view video,
                        std::string_view htmlLandscape, std::string_view videoLandscape, bool landscape,
                        std::vector<Content>& contents) {
    std::vector<const QueueAsset*> pages;
    std::vector<const QueueAsset*> videos;
    if (landscape) {
        pages = OfFormat(assets, htmlLandscape);
        videos = OfFormat(assets, videoLandscape);
    }
    // Pages and videos fall back separately, so landscape pages can be paired with videos of the
    // general format when no landscape video came.
    if (pages.empty()) pages = OfFormat(assets, html);
    if (videos.empty()) videos = OfFormat(assets, video);
    // Pairs by position and stops at the shorter list: three pages and two videos give two
    // contents, and the third page is left out here.
    for (std::size_t i = 0; i < std::min(pages.size(), videos.size()); ++i)
        contents.emplace_back(CreateFromQueueModel(*pages[i]), CreateFromQueueModel(*videos[i]));
    // A split-screen page also stands on its own, without a video. This runs over all the pages,
    // so one that was paired above yields a second content.
    for (const QueueAsset* page : pages)
        if (page->isSplitScreen) contents.emplace_back(CreateFromQueueModel(*page), std::nullopt);
}

}  // namespace

Device& CurrentDevice() {
    static Device device;
    return device;
}

// Emulation needs an editor or development run, a node and the node's flag; otherwise the device
// decides. A null node is therefore allowed and just means no emulation.
std::string GetPlatformID(const CrossPromoWaterfallSourceConfigNode* node) {
    const Device& device = CurrentDevice();
    if (device.editorOrDevelopment && node && node->emulateTargetStore) {
        switch (node->emulatedTargetStore) {
            case EmulatedStore::GooglePlay: return "android";
            case EmulatedStore::AmazonApps: return "amazon";
            case EmulatedStore::SamsungGalaxy: return "samsung";
        }
        // Reached only when the stored number is no named store; a value of 7 would give "Could
        // not match store 7."
        throw std::invalid_argument(
            Strings::Format("Could not match store {0}.", static_cast<int>(node->emulatedTargetStore)));
    }
    if (device.iPhone) return "ios";
    if (device.installerPackage == AmazonAppStoreBundleId) return "amazon";
    return "android";
}

// Goes from the device's system to the store platform to the web. A game installed from the Amazon
// store gives android, amazon, web; an iPhone without emulation gives ios, web, because the check
// below keeps the same name from being added twice.
std::vector<std::string> GetSupportedClickTargets(const CrossPromoWaterfallSourceConfigNode* node) {
    std::vector<std::string> targets{CurrentDevice().iPhone ? "ios" : "android"};
    if (const std::string platform = GetPlatformID(node); !std::ranges::count(targets, platform))
        targets.push_back(platform);
    targets.push_back("web");
    return targets;
}

// GetQueueForAdUnit compares these names exactly with the ones in the reply, so a changed spelling
// here would leave that unit without its queue.
std::string GetAdUnitTypeString(AdUnit unit) {
    switch (unit) {
        case AdUnit::EmbeddedSquare: return "embedded";
        case AdUnit::Banner: return "banner";
        case AdUnit::Interstitial: return "interstitial";
        case AdUnit::Rewarded: return "rewarded";
        case AdUnit::InteractiveIcon: return "interactiveIcons";
        default: return "unknown";
    }
}

// The first queue with the unit's name wins. Null means that the reply has no queues or none for
// this unit; the pointer is valid only as long as `response` is.
const CrossPromoQueue* GetQueueForAdUnit(const CrossPromoWaterfallResponse& response, AdUnit unit) {
    if (!response.queues) return nullptr;
    const std::string name = GetAdUnitTypeString(unit);
    for (const CrossPromoQueue& queue : *response.queues)
        if (queue.adUnit == name) return &queue;
    return nullptr;
}

Asset CreateFromQueueModel(const QueueAsset& asset) {
    Asset made;
    made.RemoteUri = asset.url;
    made.Info = AssetInfo{asset.adUnitFormat, asset.assetId, asset.originalName, asset.size, asset.isSplitScreen};
    return made;
}

const QueueAsset* GetFromAssets(const std::vector<QueueAsset>& assets, std::string_view format) {
    for (const QueueAsset& asset : assets)
        if (Strings::EqualsIgnoreCase(asset.adUnitFormat, format)) return &asset;
    return nullptr;
}

std::optional<StoreTarget> GetAndroidStoreTarget(const std::string& platformId, const std::string& bundleId,
                                                 const std::optional<CrossPromoClickTarget>& clickTarget,
                                                 std::string_view logPrefix) {
    if (clickTarget) {
        // A store's own target is taken only when the reply includes it; without it, control falls
        // through to Google Play below.
        if (platformId == "amazon" && clickTarget->amazonStore)
            return StoreTarget{*clickTarget->amazonStore, std::string(AmazonAppStoreBundleId)};
        if (platformId == "samsung" && clickTarget->samsungStore)
            return StoreTarget{*clickTarget->samsungStore, std::string(SamsungGalaxyStoreBundleId)};
        if (clickTarget->googlePlay) {
            if (platformId != "android")
                Log::InfoFormat(
                    "{0} Source platform is {1}, but click targets for this platform were not included. "
                    "Defaulting to Google Play Store.",
                    std::string(logPrefix), platformId);
            return StoreTarget{*clickTarget->googlePlay, std::string(GooglePlayStoreBundleId)};
        }
    }
    (void)bundleId;
    return std::nullopt;
}

// The checks run in stages, and a failed one drops the whole item, never just a part of it.
// Exceptions from the platform lookup and the tracking lists are not caught here, so a caller that
// goes through several items must expect them.
std::optional<WaterfallEntry> ConvertToWaterfallEntry(const std::optional<QueueItem>& item, AdUnit adUnit,
                                                      const std::string& campaignId, const std::string& queueName,
                                                      const CrossPromoWaterfallSourceConfigNode* node) {
    if (!item) {
        Log::WarningFormat("{0} Malformed ad during processing. Queue returned missing element.", Prefix());
        return std::nullopt;
    }
    WaterfallEntry entry;
    entry.targetPlacement = queueName;
    entry.displayName = item->productName;
    entry.adUnit = adUnit;
    entry.campaignId = campaignId;
    entry.creativeId = item->creativeId;
    entry.creativeName = item->creativeName;
    if (!item->assets || item->assets->empty()) {
        Log::WarningFormat(
            "{0} Malformed ad during processing id: {1}. The ad does not contain assets, therefore it "
            "cannot be displayed and will be skipped.",
            Prefix(), item->productId);
        return std::nullopt;
    }
    const std::vector<QueueAsset>& assets = *item->assets;
    // Declared outside the switch because `node` may point into it, and GetPlatformID reads `node`
    // again after the switch.
    std::shared_ptr<CrossPromoWaterfallSourceConfigNode> fallbackNode;
    switch (adUnit) {
        case AdUnit::EmbeddedSquare:
            for (const QueueAsset* video : OfFormat(assets, EmbeddedVideoFormat))
                entry.contents.emplace_back(std::nullopt, CreateFromQueueModel(*video));
            break;
        case AdUnit::Banner:
        case AdUnit::InteractiveIcon: {
            if (!node) {
                fallbackNode = Core::Config().GetConfigNode<CrossPromoWaterfallSourceConfigNode>();
                node = fallbackNode.get();
            }
            if (!node) return std::nullopt;
            std::vector<const QueueAsset*> pictures;
            // Formats are tried from the preferred one down and not mixed: with no GIF, two big
            // and three small icons, only the two big ones are used.
            if (adUnit == AdUnit::Banner) {
                pictures = OfFormat(assets, HdBannerFormat);
                if (pictures.empty()) pictures = OfFormat(assets, SdBannerFormat);
            } else {
                for (const std::string_view format :
                     {GifInteractiveIconsFormat, BigInteractiveIconsFormat, SmallInteractiveIconsFormat})
                    if (pictures.empty()) pictures = OfFormat(assets, format);
            }
            // The first picture's address tells BannerHtmlContainer which service served the
            // creative. All pictures of the item share the resulting page.
            const std::string container = node->BannerHtmlContainer(pictures.empty() ? "" : pictures.front()->url);
            if (adUnit == AdUnit::Banner) entry.creationId = container;
            for (const QueueAsset* picture : pictures) {
                Asset page;
                page.RemoteUri = container;
                entry.contents.emplace_back(std::move(page), CreateFromQueueModel(*picture));
            }
            break;
        }
        case AdUnit::Interstitial:
            FullscreenContents(assets, HtmlInterstitialFormat, VideoInterstitialFormat, HtmlInterstitialFormatLandscape,
                               VideoInterstitialFormatLandscape, CurrentDevice().landscape, entry.contents);
            break;
        case AdUnit::Rewarded:
            FullscreenContents(assets, HtmlRewardedFormat, VideoRewardedFormat, HtmlRewardedFormatLandscape,
                               VideoRewardedFormatLandscape, CurrentDevice().landscape, entry.contents);
            break;
        // Other units get no contents, so the check below skips them.
        default: break;
    }
    if (entry.contents.empty()) {
        Log::WarningFormat(
            "{0} The entry does not have video content! The entry will be skipped. ProductName: {1}. "
            "ProductId: {2} ",
            Prefix(), item->productName, item->productId);
        return std::nullopt;
    }
    // One invalid content is enough to reject the entry, even if the others could be shown.
    if (!std::ranges::all_of(entry.contents, &Content::IsValid)) {
        Log::WarningFormat(
            "{0} The entry has malformed data. The entry will be skipped. ProductName: {1}. ProductId: "
            "{2}",
            Prefix(), item->productName, item->productId);
        return std::nullopt;
    }
    // These two are extras: an item with only a web or App Store target still fails the store
    // check further down.
    if (item->clickTargets) {
        if (item->clickTargets->appStore) entry.appStoreProductPageId = item->clickTargets->appStore->productPageId;
        if (item->clickTargets->web) entry.webUrl = item->clickTargets->web->url;
    }
    // Analytics may be absent as a whole, but once present it must carry both lists, or Uris
    // throws.
    if (item->analytics) {
        entry.impressionUrls = Uris(item->analytics->onImpression);
        entry.clickUrls = Uris(item->analytics->onClick);
    }
    const std::optional<StoreTarget> store =
        GetAndroidStoreTarget(GetPlatformID(node), {}, item->clickTargets, Prefix());
    if (!store) {
        Log::ErrorFormat(
            "{0} There is missing a click target. The entry will be skipped! ProductName: {1}. "
            "ProductId: {2}",
            Prefix(), item->productName, item->productId);
        return std::nullopt;
    }
    entry.useDefaultPage = store->target.useDefaultPage;
    entry.storeUrl = store->target.url;
    // An empty source in the reply is replaced, so the entry's `utmSource` is never empty.
    entry.utmSource = store->target.utmSource.empty() ? std::string(DefaultUtm) : store->target.utmSource;
    // Both ids name the promoted game, while `vendorBundleId` names the store app that opens it.
    entry.bundleId = store->target.bundleId;
    entry.internalId = store->target.bundleId;
    entry.ignoreWhitelist = store->target.ignoreWhitelist;
    entry.vendorBundleId = store->vendor;
    entry.mediaType = "app";
    Log::InfoFormat("{0} converted waterfall entry {1}.", Prefix(), Json::SerializeToString(entry, true));
    return entry;
}

}  // namespace Helvanta::CrossPromo::WaterfallSource::CrossPromoWaterfallSourceUtils
