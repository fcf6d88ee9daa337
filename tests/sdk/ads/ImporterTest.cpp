/*
 * Checks how the text values of a remote configuration become the settings of one ad unit, and
 * when they are written. Most tests pass a map straight to the importer through Imported. The last
 * one lets a scripted service answer from another thread and runs a frame before it expects the
 * value. The tests write into the live configuration node of the core.
 */
#include <thread>

#include "sdk/ads/AdsFixture.h"
#include "sdk/ads/selectors/ZyvikFirebaseConfigurationImporter.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"

namespace {

using namespace AdsTesting;
using namespace Helvanta::Advertisements::Selectors;

class ImporterTest : public AdsFixture {
protected:
    ImporterTest() {
        node = Core::Config().GetConfigNode<ZyvikSelectorConfigNode>();
        // Emplacing replaces what the shipped JSON set, so both sections exist and hold the
        // defaults of their type.
        node->interstitialConfiguration.emplace();
        node->bannerConfiguration.emplace();
    }

    // Returns a reference into the shared node, so another call for the same unit changes what an
    // earlier reference shows. The unit must have a section, as the pointer is used unchecked.
    ZyvikSelectorAdUnitConfig& Imported(std::string_view unit, const std::map<std::string, std::string>& values) {
        ZyvikSelectorAdUnitConfig& config = *node->ConfigFor(unit);
        // Starting from defaults keeps one import from passing on the values of the one before.
        config = {};
        ZyvikFirebaseConfigurationImporter importer{std::string(unit)};
        // This has to precede Apply, which is given only the values and no node to write them to.
        importer.ImportConfig(node);
        importer.Apply(values);
        return config;
    }

    std::shared_ptr<ZyvikSelectorConfigNode> node;
};

}  // namespace

TEST_F(ImporterTest, TheFirstKeyOfAPairWinsEvenWhenItCannotBeRead) {
    EXPECT_EQ(
        Imported(AdResultTypes::Rewarded, {{"CPRewardedInterval", "3"}, {"XpigRewardedInterval", "5"}}).cpAdInterval,
        3);
    // A key that is present but empty still wins: it reads as 0, and the 5 under the second key is
    // not used.
    EXPECT_EQ(
        Imported(AdResultTypes::Rewarded, {{"CPRewardedInterval", ""}, {"XpigRewardedInterval", "5"}}).cpAdInterval, 0);
    EXPECT_EQ(Imported(AdResultTypes::Rewarded, {{"CPRewardedInterval", " 4 "}}).cpAdInterval, 4);
    EXPECT_EQ(Imported(AdResultTypes::Interstitial, {{"XpigInterstitialMaxNumber", "2"}}).crossPromoMaxNumber, 2);
    // A fraction is not cut down to 2; text that is no whole number reads as 0.
    EXPECT_EQ(Imported(AdResultTypes::Interstitial, {{"CPInterstitialMaxNumber", "2.5"}}).crossPromoMaxNumber, 0);
}

TEST_F(ImporterTest, SwitchesAndFloorsAreReadAsTheyStand) {
    for (const auto& [text, expected] : std::vector<std::pair<std::string, bool>>{
             {"true", true}, {"TRUE", true}, {"TrUe", true}, {"1", false}, {"yes", false}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(
            Imported(AdResultTypes::Interstitial, {{"CpInterstitialPossibleFirst", text}}).crossPromoPossibleFirst,
            expected);
    }
    EXPECT_TRUE(Imported(AdResultTypes::Banner,
                         {{"CpInterstitialPossibleFirst", "false"}, {"CpRewardedPossibleFirst", "false"}})
                    .crossPromoPossibleFirst)
        << "banners have no such key";
    EXPECT_DOUBLE_EQ(Imported(AdResultTypes::Banner, {{"MediationBannerRevenueThreshold", "0.75"}}).revenueThreshold,
                     0.75);
    EXPECT_DOUBLE_EQ(Imported(AdResultTypes::Banner, {{"MediationBannerRevenueThreshold", "abc"}}).revenueThreshold, 0);
}

TEST_F(ImporterTest, AnAnswerFromAnotherThreadIsAppliedOnTheMainThread) {
    ZyvikSelectorAdUnitConfig& config = *node->ConfigFor(AdResultTypes::Rewarded);
    config = {};
    const auto remote = std::make_shared<ScriptedRemoteConfig>();
    remote->values = {{"CPRewardedInterval", "7"}};
    const auto importer = std::make_shared<ZyvikFirebaseConfigurationImporter>(std::string(AdResultTypes::Rewarded));
    // The scripted service joins its thread before it returns, so the answer has already arrived
    // when this call ends. The value still being 0 below shows that it is held back until a frame
    // runs.
    importer->ImportConfig(node, remote.get());
    EXPECT_EQ(config.cpAdInterval, 0) << "the selector may be reading on the main thread";
    EXPECT_TRUE(importer->IsWaitingForFirebaseConfig());
    RunFrames(1);
    EXPECT_EQ(config.cpAdInterval, 7);
    EXPECT_FALSE(importer->IsWaitingForFirebaseConfig());
}
