/*
 * Describes the revenue step lists and event switches for reflection, gives them defaults and
 * brings the lists into the form the threshold calculators rely on. The constructor sets the
 * defaults, and Validate then repairs whatever the node holds, so it has to run before a tracker
 * takes a list.
 */
#include "sdk/businesslogic/BusinessLogicConfigNode.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"

namespace Helvanta::BusinessLogic {

DESCRIBE(ThresholdCalculatorConfiguration) {
    type.Field("thresholds", &ThresholdCalculatorConfiguration::thresholds)
        .Field("eventsEnabled", &ThresholdCalculatorConfiguration::eventsEnabled);
}

DESCRIBE(BusinessLogicConfigNode) {
    using Node = BusinessLogicConfigNode;
    type.Base<ConfigNode>()
        .Field("importFirebaseConfig", &Node::importFirebaseConfig)
        .Field("facebookMediationClickedEvents", &Node::facebookMediationClickedEvents)
        .Field("mmpMediationClickedEvents", &Node::mmpMediationClickedEvents)
        .Field("facebookCrossPromotionClickedEvents", &Node::facebookCrossPromotionClickedEvents)
        .Field("mmpCrossPromotionClickedEvents", &Node::mmpCrossPromotionClickedEvents)
        .Field("firebaseAdRevenueThresholds", &Node::firebaseAdRevenueThresholds)
        .Field("mmpAdRevenueThresholds", &Node::mmpAdRevenueThresholds)
        .Field("facebookAdRevenueThresholds", &Node::facebookAdRevenueThresholds)
        .Field("mmpIapRevenueThresholds", &Node::mmpIapRevenueThresholds)
        .Field("facebookIapRevenueThresholds", &Node::facebookIapRevenueThresholds)
        .Field("debugMode", &Node::debugMode);
}

namespace {

// Makes a new object at each call, so that switching the events of one outlet on leaves the other
// outlets' settings alone.
std::shared_ptr<ThresholdCalculatorConfiguration> Steps(std::vector<float> thresholds, bool eventsEnabled) {
    auto configuration = std::make_shared<ThresholdCalculatorConfiguration>();
    configuration->thresholds = std::move(thresholds);
    configuration->eventsEnabled = eventsEnabled;
    return configuration;
}

}  // namespace

// The two purchase lists hold only the step 0, which a sum starting at 0 has already reached, so
// purchases send no step events until other lists take their place.
BusinessLogicConfigNode::BusinessLogicConfigNode()
    : firebaseAdRevenueThresholds(Steps({0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1, 2}, true)),
      mmpAdRevenueThresholds(Steps({0, 0.3f, 0.4f, 0.5f, 0.7f, 1, 2}, false)),
      facebookAdRevenueThresholds(Steps(
          {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 10, 20, 50},
          true)),
      mmpIapRevenueThresholds(Steps({0}, false)),
      facebookIapRevenueThresholds(Steps({0}, false)) {}

// Walks over the addresses of the five pointers, so that a null one can be replaced in the node
// itself. The list {0.5, 0.1} is sorted to {0.1, 0.5} and ends as {0, 0.1, 0.5}.
bool BusinessLogicConfigNode::Validate() {
    for (auto* steps : {&firebaseAdRevenueThresholds, &mmpAdRevenueThresholds, &facebookAdRevenueThresholds,
                        &mmpIapRevenueThresholds, &facebookIapRevenueThresholds}) {
        // A null entry ends up as the single step 0 with its events on; the reference taken below
        // needs an object to point into.
        if (!*steps) *steps = Steps({}, true);
        std::vector<float>& thresholds = (*steps)->thresholds;
        std::ranges::sort(thresholds);
        if (thresholds.empty() || thresholds.front() != 0) thresholds.insert(thresholds.begin(), 0);
    }
    return false;
}

}  // namespace Helvanta::BusinessLogic
