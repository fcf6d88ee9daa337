/*
 * Gives the cross-promotion's records their field keys and enters its parts in the program's
 * registries. Each DESCRIBE block ties string keys to members by hand, so a key need not match the
 * member's name. RegisterCrossPromoTypes adds the two config nodes, lists the service with the
 * services it comes after, and fills CrossPromoPlugins, mostly with factories. The config node
 * joins the two halves: the source name that OnValidate falls back to is the one under which the
 * waterfall factory is registered.
 */
#include "sdk/crosspromo/CrossPromoTypes.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/info/ApplicationMetadataService.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/crosspromo/ClickTargets.h"
#include "sdk/crosspromo/CrossPromoService.h"
#include "sdk/crosspromo/TrackingEvents.h"
#include "sdk/crosspromo/providers/CrossPromoProviders.h"
#include "sdk/crosspromo/waterfall/CrossPromoWaterfallSource.h"
#include "sdk/privacy/AdvertisingIdService.h"

namespace Helvanta::CrossPromo {

DESCRIBE(AdUnitConfiguration) {
    type.Field("defaultPlacementIdentifier", &AdUnitConfiguration::defaultPlacementIdentifier)
        .Field("adsDownloadedInAdvance", &AdUnitConfiguration::adsDownloadedInAdvance);
}

// The two fields it has in common with AdUnitConfiguration are listed again, since this record is
// described without a Base. ConfigurationOf copies the same two by hand, so a further common field
// has to be added in both blocks and there.
DESCRIBE(EmbeddedSquareAdUnitConfiguration) {
    using C = EmbeddedSquareAdUnitConfiguration;
    type.Field("defaultPlacementIdentifier", &C::defaultPlacementIdentifier)
        .Field("adsDownloadedInAdvance", &C::adsDownloadedInAdvance)
        .Field("behaviourOnClick", &C::behaviourOnClick)
        .Field("nextVideoDelay", &C::nextVideoDelay);
}

// Nothing here picks up members by itself: a new setting of the node needs its own line, and a
// setting for a new ad unit also needs a case in ConfigurationOf.
DESCRIBE(CrossPromoConfigNode) {
    using N = CrossPromoConfigNode;
    type.Base<ConfigNode>()
        .Field("waterfallsSource", &N::waterfallsSource)
        .Field("prepareQueuesOnInit", &N::prepareQueuesOnInit)
        .Field("embeddedSquareConfiguration", &N::embeddedSquareConfiguration)
        .Field("bannerConfiguration", &N::bannerConfiguration)
        .Field("interstitialConfiguration", &N::interstitialConfiguration)
        .Field("rewardedConfiguration", &N::rewardedConfiguration)
        .Field("moreGamesConfiguration", &N::moreGamesConfiguration)
        .Field("interactiveIconsConfiguration", &N::interactiveIconsConfiguration)
        .Field("iosSchemaTranslationUrl", &N::iosSchemaTranslationUrl)
        .Field("maximumConcurrentDownloads", &N::maximumConcurrentDownloads)
        .Field("editorEventBehaviour", &N::editorEventBehaviour)
        .Field("additionalQueues", &N::additionalQueues);
}

DESCRIBE(AssetInfo) {
    type.Field("adUnitFormat", &AssetInfo::adUnitFormat)
        .Field("assetId", &AssetInfo::assetId)
        .Field("originalName", &AssetInfo::originalName)
        .Field("size", &AssetInfo::size)
        .Field("isSplitScreen", &AssetInfo::isSplitScreen);
}

DESCRIBE(Asset) {
    // The last key is "AssetInfo" although the member is Info. These keys start with a capital,
    // unlike those of the AssetInfo record, so they have to be kept letter for letter when a
    // member is renamed.
    type.Field("LocalUri", &Asset::LocalUri).Field("RemoteUri", &Asset::RemoteUri).Field("AssetInfo", &Asset::Info);
}

DESCRIBE(Content) { type.Field("Assets", &Content::Assets); }

DESCRIBE(WaterfallEntry) {
    using E = WaterfallEntry;
    type.Field("internalId", &E::internalId)
        .Field("targetPlacement", &E::targetPlacement)
        .Field("hostAssetUrl", &E::hostAssetUrl)
        .Field("contentAssetsUrl", &E::contentAssetsUrl)
        .Field("contents", &E::contents)
        .Field("displayName", &E::displayName)
        .Field("creationId", &E::creationId)
        .Field("mediaType", &E::mediaType)
        .Field("appStoreProductPageId", &E::appStoreProductPageId)
        .Field("appStoreId", &E::appStoreId)
        .Field("alternativeClickUrl", &E::alternativeClickUrl)
        .Field("bundleId", &E::bundleId)
        .Field("vendorBundleId", &E::vendorBundleId)
        .Field("useDefaultPage", &E::useDefaultPage)
        .Field("storeUrl", &E::storeUrl)
        .Field("webUrl", &E::webUrl)
        .Field("utmSource", &E::utmSource)
        .Field("impressionUrls", &E::impressionUrls)
        .Field("clickUrls", &E::clickUrls)
        .Field("adUnit", &E::adUnit)
        .Field("campaignId", &E::campaignId)
        .Field("creativeId", &E::creativeId)
        .Field("creativeName", &E::creativeName)
        .Field("ignoreWhitelist", &E::ignoreWhitelist);
}

DESCRIBE(CrossPromoAppStoreClickTarget) {
    using T = CrossPromoAppStoreClickTarget;
    type.Field("url", &T::url)
        .Field("useDefaultPage", &T::useDefaultPage)
        .Field("appleId", &T::appleId)
        .Field("productPageId", &T::productPageId)
        .Field("ignoreWhitelist", &T::ignoreWhitelist);
}

DESCRIBE(CrossPromoWebTarget) {
    type.Field("url", &CrossPromoWebTarget::url).Field("ignoreWhitelist", &CrossPromoWebTarget::ignoreWhitelist);
}

DESCRIBE(CrossPromoAndroidTarget) {
    using T = CrossPromoAndroidTarget;
    type.Field("url", &T::url)
        .Field("useDefaultPage", &T::useDefaultPage)
        .Field("bundleId", &T::bundleId)
        .Field("utmSource", &T::utmSource)
        .Field("ignoreWhitelist", &T::ignoreWhitelist);
}

DESCRIBE(CrossPromoClickTarget) {
    using T = CrossPromoClickTarget;
    type.Field("appStore", &T::appStore)
        .Field("web", &T::web)
        .Field("googlePlay", &T::googlePlay)
        .Field("amazonStore", &T::amazonStore)
        .Field("samsungStore", &T::samsungStore);
}

// Only the base is described. The controllers, targets and flags of the service are runtime state
// and get no key.
DESCRIBE(CrossPromoService) { type.Base<CoreService>(); }

// An empty source name becomes the default type, which RegisterCrossPromoTypes gives a factory;
// any other name is kept as it is, even if nothing is registered under it.
void CrossPromoConfigNode::OnValidate() {
    if (waterfallsSource.empty()) waterfallsSource = std::string(DefaultCrossPromoWaterfallSourceType);
}

// Returns a copy, so changing the result does not change the node.
AdUnitConfiguration CrossPromoConfigNode::ConfigurationOf(AdUnit unit) const {
    switch (unit) {
        // The embedded square has a wider record, so its two common fields are copied in the order
        // of AdUnitConfiguration's members. Its behaviourOnClick and nextVideoDelay are left out
        // and must be read from embeddedSquareConfiguration itself.
        case AdUnit::EmbeddedSquare:
            return {embeddedSquareConfiguration.defaultPlacementIdentifier,
                    embeddedSquareConfiguration.adsDownloadedInAdvance};
        case AdUnit::Banner: return bannerConfiguration;
        case AdUnit::Interstitial: return interstitialConfiguration;
        case AdUnit::Rewarded: return rewardedConfiguration;
        case AdUnit::MoreGames: return moreGamesConfiguration;
        case AdUnit::InteractiveIcon: return interactiveIconsConfiguration;
    }
    // Reached only by a value that matches no case, such as a number cast to AdUnit. The switch
    // has no default, which lets a compiler warn when a new unit is not handled.
    throw std::out_of_range("adUnit");
}

}  // namespace Helvanta::CrossPromo

void RegisterCrossPromoTypes(TypeRegistry& types) {
    using namespace Helvanta;
    using namespace Helvanta::CrossPromo;
    types.Add<CrossPromoConfigNode>();
    types.Add<WaterfallSource::CrossPromoWaterfallSourceConfigNode>();

    // The service requires no other service. The three under `after` only set its place in the
    // order: metadata, advertising id and consent come before it.
    ServiceCatalog::Current().AddService<CrossPromoService>(
        {.required = ServicesOf<>(),
         .after = ServicesOf<IApplicationMetadataService, AdvertisingId::IAdvertisingIdService,
                             Privacy::IConsentService>()});

    CrossPromoPlugins& plugins = CrossPromoPlugins::Current();
    // Each controller is passed as a factory, so what is registered is a way to make one and not a
    // shared instance. Rewarded and MoreGames get none here, though ConfigurationOf answers for
    // them too.
    plugins.SetController(AdUnit::EmbeddedSquare, [] { return std::make_shared<EmbeddedSquareController>(); });
    plugins.SetController(AdUnit::Banner, [] { return std::make_shared<BannerController>(); });
    plugins.SetController(AdUnit::Interstitial, [] { return std::make_shared<InterstitialController>(); });
    plugins.SetController(AdUnit::InteractiveIcon, [] { return std::make_shared<InteractiveIconsController>(); });
    // The key is the same constant that OnValidate writes into an empty waterfallsSource. Using
    // another string here would leave default configurations naming a source without a factory.
    plugins.AddWaterfallSource(std::string(CrossPromoConfigNode::DefaultCrossPromoWaterfallSourceType),
                               [] { return std::make_shared<WaterfallSource::CrossPromoWaterfallSource>(); });
    // Nothing of the maker's is installed beside this game until the platform's own filter says otherwise.
    plugins.SetAdFilter<LocalAdFilter>();
    plugins.AddImpressionTarget<DefaultImpressionTarget>();
    plugins.AddClickTarget<ClickTargetWeb>();
    AdvertisementsProvider::RegisterProviders();
    // Each call makes a new TrackingEvents for one ad. The pointer is taken by value and moved on,
    // so the new object shares the ad's data without one more count.
    plugins.SetTrackingEvents([](AdDataPtr adData) { return std::make_shared<TrackingEvents>(std::move(adData)); });
}
