/*
 * Follows an ad through its records, from a waterfall entry to the queued ad and on to the record
 * of a displayed one, and checks the tracking addresses built on the way. Placeholders take their
 * values from the ad, while the parameters added behind them describe the creative in use. A table
 * of cases settles which pairs of page and video make a valid content.
 */
#include <gmock/gmock.h>

#include "sdk/SdkFixture.h"
#include "sdk/core/info/SystemLocaleProvider.h"
#include "sdk/crosspromo/AdUnitControllers.h"
#include "sdk/crosspromo/TrackingEvents.h"

namespace {

using namespace Helvanta::CrossPromo;
using testing::ElementsAre;

Asset Remote(std::string url, std::optional<AssetInfo> info = {}) {
    Asset asset;
    asset.RemoteUri = std::move(url);
    asset.Info = std::move(info);
    return asset;
}

class CrossPromoRecordsTest : public SdkFixture {};

TEST_F(CrossPromoRecordsTest, TrackingAddressesGetTheAdsValuesAndTheCreativesParameters) {
    auto ad = std::make_shared<AdData>();
    ad->campaignId = "42";
    TrackingEvents events(ad);
    events.AddParameter("af_ad_id", "7");
    events.AddParameter("af_ad", "x.gif");
    // A second value under the same name replaces the first, so only "v.mp4" may appear, and it
    // keeps its place behind af_ad_id.
    events.AddParameter("af_ad", "v.mp4");
    // Read from the provider, so the expected address holds under whatever locale the test runs.
    const std::string region = Helvanta::SystemLocaleProvider::RegionCode();

    struct Case {
        std::string url;
        std::string expected;
    };
    // In the last case {CREATIVE_ID} has no value and vanishes, and both {CAMPAIGN_ID} become 42,
    // which leaves "4242".
    const Case cases[] = {
        {"https://t/i?c={CAMPAIGN_ID}&r={REGION}", "https://t/i?c=42&r=" + region + "&af_ad_id=7&af_ad=v.mp4"},
        // Without a query nothing is replaced, and the parameters open one.
        {"https://t/i/{CAMPAIGN_ID}", "https://t/i/{CAMPAIGN_ID}?&af_ad_id=7&af_ad=v.mp4"},
        {"https://t/i?{CREATIVE_ID}{CAMPAIGN_ID}{CAMPAIGN_ID}", "https://t/i?4242&af_ad_id=7&af_ad=v.mp4"},
    };
    for (const Case& c : cases) EXPECT_THAT(events.ProcessUrls({c.url}), ElementsAre(c.expected)) << c.url;

    TrackingEvents none(nullptr);
    // Without an ad the placeholder is emptied, not left standing, and an address without a query
    // still gets its "?".
    EXPECT_THAT(none.ProcessUrls({"https://t/i?c={CAMPAIGN_ID}", "https://t/j"}),
                ElementsAre("https://t/i?c=", "https://t/j?"));
}

TEST_F(CrossPromoRecordsTest, AnEntryBecomesAQueuedAdWithItsCreativesAndStore) {
    WaterfallEntry entry;
    entry.internalId = "com.lurvan.velvetharbor";
    entry.hostAssetUrl = "https://s/page.html";
    entry.contentAssetsUrl = {{"video", "https://s/v.gif"}};
    entry.impressionUrls = std::vector<std::string>{"https://s/track/impression?game=a"};
    const AdDataPtr ad = AdData::FromWaterfallEntry(entry);
    // The page and the video of one entry form a single content, not two.
    ASSERT_EQ(ad->contents.size(), 1u);
    EXPECT_EQ(ad->remoteHostAssetUrl(), "https://s/page.html");
    EXPECT_EQ(ad->remoteContentAssetUrl(), "https://s/v.gif");
    // The entry names no store, so this is the default.
    EXPECT_EQ(ad->vendorBundleId, "com.android.vending");
    EXPECT_FALSE(ad->ContentAssetReady());
    EXPECT_EQ(ad->AdditionalAssetParams(), "") << "a video without asset info adds nothing";

    // Three creatives rotate back to the first.
    ad->contents = {Content(std::nullopt, Remote("a", AssetInfo{.assetId = "1", .originalName = "a.gif"})),
                    Content(std::nullopt, Remote("b")), Content(std::nullopt, Remote("c"))};
    EXPECT_TRUE(ad->HostAssetReady()) << "no page, nothing to wait for";
    // The values come from the content at ContentIndex, still 0 here: assetId "1" and originalName
    // "a.gif".
    EXPECT_THAT(ad->ImpressionUrls(), ElementsAre("https://s/track/impression?game=a&af_ad_id=1&af_ad=a.gif"));
    ad->ContentIndex = 2;
    ad->RotateContent();
    // From the last index, 2, the next of three would be 3, which wraps to 0.
    EXPECT_EQ(ad->ContentIndex, 0);

    const auto record = DisplayedAdInfo::FromAdData(ad, "shop");
    EXPECT_EQ(record->PlacementIdentifier(), "shop");
    EXPECT_EQ(record->PromotedAppId(), "com.lurvan.velvetharbor");
    const AdInfoPtr copy = record->Copy();
    copy->SetAlreadyClicked(true);
    EXPECT_FALSE(record->AlreadyClicked()) << "a record is a value";

    // Only the first two arguments decide equality; the third may differ.
    EXPECT_EQ(AdFilterArgs("a", "1", "one"), AdFilterArgs("a", "1", "other"));
}

TEST_F(CrossPromoRecordsTest, AContentIsValidWithAVideoOrAsASplitPage) {
    AssetInfo split;
    split.isSplitScreen = true;
    struct Case {
        const char* what;
        Content content;
        bool valid;
    };
    // A page, if there is one, needs an address, and a good video does not make up for a missing
    // one. Beyond that, either a video with an address or a split page is required, so a plain
    // page alone fails.
    const Case cases[] = {
        {"no assets", Content(), false},
        {"a video", Content(std::nullopt, Remote("v")), true},
        {"a page and a video", Content(Remote("p"), Remote("v")), true},
        {"a split page alone", Content(Remote("p", split), std::nullopt), true},
        {"a page without address", Content(Remote(""), Remote("v")), false},
        {"a video without address", Content(std::nullopt, Remote("")), false},
        {"a page alone", Content(Remote("p"), std::nullopt), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.content.IsValid(), c.valid) << c.what;
}

}  // namespace
