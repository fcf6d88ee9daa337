/*
 * Gives reflection the fields of the ads configuration records, looks up one unit's settings in
 * them, and fills the catalogs from which the ads module is built. RegisterSdkAdsTypes has to run
 * before the advertising service initializes, because the service makes its controllers from what
 * is registered by then. The result type is the common key of a controller, its providers and its
 * configuration entry.
 */
#include "sdk/ads/AdsTypes.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/ads/AdProviderCatalog.h"
#include "sdk/ads/AdUnitControllers.h"
#include "sdk/ads/AdvertisementsService.h"
#include "sdk/ads/almax/AlMaxProviderBase.h"
#include "sdk/ads/selectors/FirstReadySelector.h"
#include "sdk/ads/selectors/ZyvikSelector.h"
#include "sdk/attribution/AttributionService.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/privacy/Consent.h"

using namespace Helvanta;
using namespace Helvanta::Advertisements;
using namespace Helvanta::Advertisements::Selectors;

// GetConfigForAdUnit searches by adUnitResultType; adUnitName plays no part in that search.
DESCRIBE(AdvertisementsAdUnitConfiguration) {
    using Entry = AdvertisementsAdUnitConfiguration;
    type.Field("adUnitName", &Entry::adUnitName)
        .Field("adUnitResultType", &Entry::adUnitResultType)
        .Field("selectorType", &Entry::selectorType)
        .Field("autoPrepare", &Entry::autoPrepare);
}

DESCRIBE(AdvertisementsConfigNode) {
    using Node = AdvertisementsConfigNode;
    type.Field("adUnitConfigs", &Node::adUnitConfigs)
        .Field("timeoutPrepareAfterMs", &Node::timeoutPrepareAfterMs)
        .Field("bannerRefreshTimeMs", &Node::bannerRefreshTimeMs)
        .Field("useDummyProvidersOnDevice", &Node::useDummyProvidersOnDevice)
        .Field("debugProviderStateChanges", &Node::debugProviderStateChanges);
}

DESCRIBE(AlmaxConfigNode) {
    using Node = AlmaxConfigNode;
    type.Field("sdkKey", &Node::sdkKey)
        .Field("videoId", &Node::videoId)
        .Field("interstitialId", &Node::interstitialId)
        .Field("bannerId", &Node::bannerId)
        .Field("appOpenAdId", &Node::appOpenAdId)
        .Field("verboseLogging", &Node::verboseLogging)
        .Field("waitForAdvertisingIdConsent", &Node::waitForAdvertisingIdConsent)
        .Field("waitForAttribution", &Node::waitForAttribution);
}

DESCRIBE(ZyvikSelectorAdUnitConfig) {
    using Entry = ZyvikSelectorAdUnitConfig;
    type.Field("mediationTimeout", &Entry::mediationTimeout)
        .Field("retryCount", &Entry::retryCount)
        .Field("cpAdInterval", &Entry::cpAdInterval)
        .Field("crossPromoMaxNumber", &Entry::crossPromoMaxNumber)
        .Field("crossPromoPossibleFirst", &Entry::crossPromoPossibleFirst)
        .Field("revenueThreshold", &Entry::revenueThreshold)
        .Field("crossPromoAdMode", &Entry::crossPromoAdMode);
}

DESCRIBE(ZyvikSelectorConfigNode) {
    using Node = ZyvikSelectorConfigNode;
    type.Field("importFirebaseConfig", &Node::importFirebaseConfig)
        .Field("firebaseConfigWaitTimeoutMs", &Node::firebaseConfigWaitTimeoutMs)
        .Field("interstitialConfiguration", &Node::interstitialConfiguration)
        .Field("rewardedVideoConfiguration", &Node::rewardedVideoConfiguration)
        .Field("bannerConfiguration", &Node::bannerConfiguration)
        .Field("waitBeforeRetry", &Node::waitBeforeRetry);
}

// Compares the result type exactly and takes the first match, so a second entry for the same type
// has no effect. The caller gets a copy, which later changes to the node do not reach.
AdvertisementsAdUnitConfiguration AdvertisementsConfigNode::GetConfigForAdUnit(std::string_view resultType) const {
    for (const AdvertisementsAdUnitConfiguration& entry : adUnitConfigs)
        if (entry.adUnitResultType == resultType) return entry;
    Log::Info("[AdvertisementsConfigNode] No config found for " + std::string(resultType) + ", default will be used.");
    // The members' own defaults fill the rest: ZyvikSelector as the selector and autoPrepare on.
    AdvertisementsAdUnitConfiguration fallback;
    fallback.adUnitResultType = std::string(resultType);
    return fallback;
}

// Points into the node, so writes through the result change the configuration itself, and the
// pointer holds only while the node lives and the entry is not reset. Null means either a result
// type other than these three or an entry that is not set.
ZyvikSelectorAdUnitConfig* ZyvikSelectorConfigNode::ConfigFor(std::string_view resultType) {
    std::optional<ZyvikSelectorAdUnitConfig>* entry =
        resultType == AdResultTypes::Interstitial ? &interstitialConfiguration
        : resultType == AdResultTypes::Rewarded   ? &rewardedVideoConfiguration
        : resultType == AdResultTypes::Banner     ? &bannerConfiguration
                                                  : nullptr;
    return entry && *entry ? &**entry : nullptr;
}

void RegisterSdkAdsTypes(TypeRegistry&) {
    ServiceCatalog& services = ServiceCatalog::Current();
    // The service requires no other service; the second list only orders it after the update host,
    // attribution and consent services.
    services.AddContract<IAdvertisementsService>(
        {.typeKey = "advertsServiceType", .defaultType = "Helvanta.Advertisements.AdvertisementsService"});
    // The selectors take up the remote pacing whenever the remote configuration comes.
    services.AddService<AdvertisementsService>(
        {.required = ServicesOf<>(),
         .after = ServicesOf<IUpdateHostService, Attribution::IAttributionService, Privacy::IConsentService>()});

    // The order of these three calls is the order in which the service makes, initializes and
    // deinitializes the controllers, and in which they receive events.
    AdvertisementsService::AddController(std::string(AdResultTypes::Interstitial),
                                         [] { return std::make_shared<InterstitialController>(); });
    AdvertisementsService::AddController(std::string(AdResultTypes::Rewarded),
                                         [] { return std::make_shared<RewardedController>(); });
    AdvertisementsService::AddController(std::string(AdResultTypes::Banner),
                                         [] { return std::make_shared<BannerController>(); });

    // These names are matched against the part of selectorType after its last dot, so they are
    // registered without a namespace. ZyvikSelector is the default selectorType; without this
    // entry, units that keep the default would fall back to FirstReadySelector. Of the four
    // factories, only this one passes the result type on.
    AdvertisementsService::AddSelector("ZyvikSelector",
                                       [](const std::string& type) { return std::make_shared<ZyvikSelector>(type); });
    AdvertisementsService::AddSelector("FirstReadySelector",
                                       [](const std::string&) { return std::make_shared<FirstReadySelector>(); });
    AdvertisementsService::AddSelector("CrossPromoFirstSelector",
                                       [](const std::string&) { return std::make_shared<CrossPromoFirstSelector>(); });
    AdvertisementsService::AddSelector("CrossPromoLastSelector",
                                       [](const std::string&) { return std::make_shared<CrossPromoLastSelector>(); });

    AdProviderCatalog& providers = AdProviderCatalog::Current();
    using namespace AlMax;
    providers.Add<AlMaxInterstitialProvider>("AlMaxInterstitialProvider", std::string(AdResultTypes::Interstitial));
    providers.Add<AlMaxRewardedProvider>("AlMaxRewardedProvider", std::string(AdResultTypes::Rewarded));
    providers.Add<AlMaxBannerProvider>("AlMaxBannerProvider", std::string(AdResultTypes::Banner));
    // Uses a literal result type that none of the AddController calls above names, so
    // GetAdUnitController finds no unit for it unless one is added elsewhere.
    providers.Add<AlmaxAppOpenProvider>("AlmaxAppOpenProvider", "IAppOpenAdResult");
}
