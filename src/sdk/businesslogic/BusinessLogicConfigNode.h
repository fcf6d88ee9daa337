#pragma once

#include <vector>

#include "sdk/core/config/ConfigNode.h"

namespace Helvanta::BusinessLogic {

// Revenue steps, in US dollars, and whether reaching one sends its outlet's event.
struct ThresholdCalculatorConfiguration {
    REFLECTED_RECORD(ThresholdCalculatorConfiguration);

    std::vector<float> thresholds;
    bool eventsEnabled = true;
};

// "businessLogic": the revenue rules' steps and switches.
class BusinessLogicConfigNode : public ConfigNode {
    REFLECTED(BusinessLogicConfigNode);

    static constexpr std::string_view Key = "businessLogic";

    BusinessLogicConfigNode();
    // Sorts each step list and puts the step 0 in front where it is missing.
    bool Validate();

    bool importFirebaseConfig = true;
    bool facebookMediationClickedEvents = false;
    bool mmpMediationClickedEvents = false;
    bool facebookCrossPromotionClickedEvents = false;
    bool mmpCrossPromotionClickedEvents = false;
    // Shared with the trackers, which may switch their events on.
    std::shared_ptr<ThresholdCalculatorConfiguration> firebaseAdRevenueThresholds;
    std::shared_ptr<ThresholdCalculatorConfiguration> mmpAdRevenueThresholds;
    std::shared_ptr<ThresholdCalculatorConfiguration> facebookAdRevenueThresholds;
    std::shared_ptr<ThresholdCalculatorConfiguration> mmpIapRevenueThresholds;
    std::shared_ptr<ThresholdCalculatorConfiguration> facebookIapRevenueThresholds;
    bool debugMode = false;
};

}  // namespace Helvanta::BusinessLogic
