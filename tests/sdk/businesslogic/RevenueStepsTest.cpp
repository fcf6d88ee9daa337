#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "sdk/businesslogic/AdImpressionTracking.h"
#include "sdk/businesslogic/IapRevenueTracking.h"
#include "support/EngineFixture.h"

using namespace Helvanta::BusinessLogic;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class RevenueStepsTest : public EngineFixture {
protected:
    // The steps that the walk reports as the stored total goes from `from` to `to`.
    std::vector<float> Reported(std::vector<float> thresholds, double from, double to) {
        Engine::Get<KeyValueStore>().SetString("total", fmt::format("{}", from));
        auto revenue = std::make_shared<LifetimeRevenue>("total");
        auto steps = std::make_shared<ThresholdCalculatorConfiguration>();
        steps->thresholds = std::move(thresholds);
        ThresholdCalculator calculator(revenue, steps);
        revenue->Increase(to - from);
        std::vector<float> reported;
        calculator.CalculateThreshold([&](float step) { reported.push_back(step); });
        return reported;
    }
};

TEST_F(RevenueStepsTest, EachStepIsReportedOnceInListOrderFromWhereTheStoredTotalStood) {
    const std::vector<float> firebase{0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1, 2};
    EXPECT_THAT(Reported(firebase, 0.05, 0.65), ElementsAre(0.1f, 0.2f, 0.3f, 0.4f, 0.5f));
    EXPECT_THAT(Reported(firebase, 0.55, 1.05), ElementsAre(1));
    EXPECT_THAT(Reported(firebase, 0, 0.5), ElementsAre(0.1f, 0.2f, 0.3f, 0.4f, 0.5f));
    // The single-precision step 0.1 lies just above 0.1.
    EXPECT_THAT(Reported(firebase, 0, 0.1), IsEmpty());
    // A list is walked in its own order.
    EXPECT_THAT(Reported({0, 10, 5}, 7, 12), ElementsAre(10, 5));
}

TEST_F(RevenueStepsTest, AStoredTotalThatIsNoNumberCountsFromZero) {
    Engine::Get<KeyValueStore>().SetString("total", "abc");
    EXPECT_EQ(LifetimeRevenue("total").Revenue(), 0);
    Engine::Get<KeyValueStore>().SetString("total", " 1,234.5 ");
    EXPECT_EQ(LifetimeRevenue("total").Revenue(), 1234.5);
}

TEST_F(RevenueStepsTest, StepNamesAndRemoteListsKeepTheirFixedForms) {
    EXPECT_EQ(StepName(0.1f), "0_1");
    EXPECT_EQ(StepName(1), "1");
    EXPECT_EQ(ThresholdToStringAcceptableAsEventName(5), "5");
    EXPECT_EQ(ThresholdToStringAcceptableAsEventName(4.99f), "4_990");
    EXPECT_EQ(ThresholdToStringAcceptableAsEventName(0.25f), "0_250");
    EXPECT_TRUE(AdImpressionTracking::IsWhitelisted("unknown", {}, {}));
    EXPECT_FALSE(AdImpressionTracking::IsWhitelisted("net", {"net"}, {"net"}));
    EXPECT_FALSE(AdImpressionTracking::IsWhitelisted("other", {"net"}, {}));

    const BusinessLogicConfigNode node;
    IapRevenueTracking purchases(node);
    const RemoteValues remote{{"IAP_REVENUE_MMP_THRESHOLD_LIST", "5, 10,abc,-1,20"}};
    purchases.SetConfiguration(node, &remote);
    purchases.TrackPurchase("4.99");
    purchases.TrackPurchase("4.99");
    purchases.TrackPurchase("15");
    purchases.TrackPurchase("not a price");
    EXPECT_NEAR(purchases.LifetimePurchaseRevenue(), 24.98, 1e-9);
}

TEST_F(RevenueStepsTest, ValidationSortsTheStepsAndPutsZeroFirst) {
    BusinessLogicConfigNode node;
    node.mmpAdRevenueThresholds->thresholds = {0.5f, 0.1f};
    node.facebookIapRevenueThresholds->thresholds = {};
    node.firebaseAdRevenueThresholds->thresholds = {0, 2, 1};
    node.Validate();
    EXPECT_THAT(node.mmpAdRevenueThresholds->thresholds, ElementsAre(0, 0.1f, 0.5f));
    EXPECT_THAT(node.facebookIapRevenueThresholds->thresholds, ElementsAre(0));
    EXPECT_THAT(node.firebaseAdRevenueThresholds->thresholds, ElementsAre(0, 1, 2));
}

}  // namespace
