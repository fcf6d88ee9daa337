#pragma once

#include <optional>

#include "engine/core/reflection/Enum.h"
#include "sdk/core/config/ConfigNode.h"

namespace Helvanta::Advertisements::Selectors {

// Kept in the configuration; the selection follows cpAdInterval.
enum class CrossPromoAdMode { Disabled = 0, NoFillOnly = 1, Interval = 2 };
DESCRIBE_ENUM(CrossPromoAdMode, Disabled, NoFillOnly, Interval);

// How one ad unit paces cross-promotion against the mediation.
struct ZyvikSelectorAdUnitConfig {
    REFLECTED_RECORD(ZyvikSelectorAdUnitConfig);

    // Milliseconds for one preparation attempt.
    int mediationTimeout = 15000;
    int retryCount = 3;
    // -1: no cross-promotion; 0: only when the mediation has nothing; n: once after every n mediation ads.
    int cpAdInterval = 0;
    // Below 1: no limit.
    int crossPromoMaxNumber = 0;
    // Cross-promotion may come before the first mediation ad.
    bool crossPromoPossibleFirst = true;
    // The least revenue per thousand impressions of a preferred mediation ad; 0 or less: no floor.
    double revenueThreshold = 0;
    CrossPromoAdMode crossPromoAdMode = CrossPromoAdMode::NoFillOnly;
};

struct ZyvikSelectorConfigNode : ConfigNode {
    REFLECTED(ZyvikSelectorConfigNode);
    static constexpr std::string_view Key = "ZyvikSelectorConfigNode";

    // The unit's entry, or null when it has none.
    ZyvikSelectorAdUnitConfig* ConfigFor(std::string_view resultType);

    bool importFirebaseConfig = true;
    int firebaseConfigWaitTimeoutMs = 10000;
    std::optional<ZyvikSelectorAdUnitConfig> interstitialConfiguration;
    std::optional<ZyvikSelectorAdUnitConfig> rewardedVideoConfiguration;
    std::optional<ZyvikSelectorAdUnitConfig> bannerConfiguration;
    int waitBeforeRetry = 100;
};

}  // namespace Helvanta::Advertisements::Selectors
