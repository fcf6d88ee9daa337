#pragma once

#include <string>
#include <vector>

#include "sdk/core/config/ConfigNode.h"

namespace Helvanta::Advertisements {

// One ad unit: its result type, the selector that serves it, and whether it prepares by itself.
struct AdvertisementsAdUnitConfiguration {
    REFLECTED_RECORD(AdvertisementsAdUnitConfiguration);

    std::string adUnitName;
    std::string adUnitResultType;
    std::string selectorType = "ZyvikSelector";
    // Prepares at start, after a failed preparation and after every finished show.
    bool autoPrepare = true;
};

struct AdvertisementsConfigNode : ConfigNode {
    REFLECTED(AdvertisementsConfigNode);
    static constexpr std::string_view Key = "AdvertisementsConfigNode";

    // The first entry for the result type; a default one, with a log line, when there is none.
    AdvertisementsAdUnitConfiguration GetConfigForAdUnit(std::string_view resultType) const;

    std::vector<AdvertisementsAdUnitConfiguration> adUnitConfigs;
    int timeoutPrepareAfterMs = 10000;
    int bannerRefreshTimeMs = 25000;
    bool useDummyProvidersOnDevice = false;
    bool debugProviderStateChanges = false;
};

// The mediation's ad units, by format.
struct AlmaxConfigNode : ConfigNode {
    REFLECTED(AlmaxConfigNode);
    static constexpr std::string_view Key = "AlmaxConfigNode";

    std::string sdkKey;
    std::string videoId;
    std::string interstitialId;
    std::string bannerId;
    std::string appOpenAdId;
    bool verboseLogging = false;
    // The mediation starts only once the player has answered about the advertising id, and attribution has started.
    bool waitForAdvertisingIdConsent = true;
    bool waitForAttribution = true;
};

}  // namespace Helvanta::Advertisements
