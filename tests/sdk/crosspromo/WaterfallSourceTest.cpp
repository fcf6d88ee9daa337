/*
 * Checks how a queue item, with its creatives, store links and tracking, is turned into a
 * waterfall entry, and that a broken server reply leaves the cached queue as it was. Of and Item
 * build the input, Convert passes it on with the fixture's config node, and Contents flattens the
 * result into short strings to compare. Utils::CurrentDevice() is state shared by the conversions,
 * so the same item can give another entry once a test has changed the device. The last test starts
 * the core instead and lets a loopback server answer the queue request.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "engine/net/ServiceAddress.h"
#include "sdk/SdkFixture.h"
#include "sdk/crosspromo/CrossPromoService.h"
#include "sdk/crosspromo/waterfall/CrossPromoWaterfallSource.h"
#include "support/LoopbackServer.h"

namespace {

using namespace Helvanta;
using namespace Helvanta::CrossPromo;
using namespace Helvanta::CrossPromo::WaterfallSource;
namespace Utils = CrossPromoWaterfallSourceUtils;
using testing::ElementsAre;

QueueAsset Of(std::string format, std::string url, bool split = false) {
    QueueAsset asset;
    asset.adUnitFormat = std::move(format);
    asset.url = std::move(url);
    asset.isSplitScreen = split;
    return asset;
}

QueueItem Item(std::vector<QueueAsset> assets) {
    QueueItem item;
    item.productName = "Velvet Harbor";
    item.productId = "com.lurvan.velvetharbor";
    item.assets = std::move(assets);
    CrossPromoClickTarget targets;
    // Only Google Play gets a target, so a device on another store has to fall back to it.
    targets.googlePlay =
        CrossPromoAndroidTarget{.url = "https://s/store/velvet_harbor", .bundleId = "com.lurvan.velvetharbor"};
    item.clickTargets = targets;
    return item;
}

// Remote addresses of each content, page then picture ("-" for none).
std::vector<std::string> Contents(const std::optional<WaterfallEntry>& entry) {
    std::vector<std::string> contents;
    if (!entry) return contents;
    for (const Content& content : entry->contents)
        contents.push_back((content.HtmlAsset() ? content.HtmlAsset()->RemoteUri : "-") + " " +
                           (content.VideoAsset() ? content.VideoAsset()->RemoteUri : "-"));
    return contents;
}

class WaterfallSourceTest : public SdkFixture {
protected:
    // The device outlives a single test; without the reset, landscape or the Amazon installer
    // would carry over into the next one.
    ~WaterfallSourceTest() override { Utils::CurrentDevice() = {}; }

    std::optional<WaterfallEntry> Convert(const QueueItem& item, AdUnit unit) {
        return Utils::ConvertToWaterfallEntry(item, unit, "house-1", "default", &node);
    }

    // bannerHtmlContainer stays unset unless a test fills it, and the banner page is chosen by
    // that.
    CrossPromoWaterfallSourceConfigNode node;
};

TEST_F(WaterfallSourceTest, CreativesArePickedByUnitOrientationAndFormat) {
    node.bannerHtmlContainer = "https://s/templates/banner-container.html";
    const auto page = [](const char* name, bool split = false) { return Of("htmlInterstitialFormat", name, split); };
    // Three pages meet two portrait pictures, so p1 and p2 pair up and p3 is dropped; p2 is the
    // split one and comes again without a picture.
    const QueueItem interstitial =
        Item({page("p1"), page("p2", true), page("p3"), Of("videoInterstitialFormat", "v1"),
              Of("videoInterstitialFormat", "v2"), Of("videoInterstitialFormatLandscape", "wide")});
    // Portrait: portrait pages with portrait pictures, as far as both reach, then the split page alone.
    EXPECT_THAT(Contents(Convert(interstitial, AdUnit::Interstitial)), ElementsAre("p1 v1", "p2 v2", "p2 -"));
    // Landscape without landscape pages: portrait pages with the landscape picture.
    Utils::CurrentDevice().landscape = true;
    // The single landscape picture allows one pair, p1 with wide; v1 and v2 are not used in its
    // place.
    EXPECT_THAT(Contents(Convert(interstitial, AdUnit::Interstitial)), ElementsAre("p1 wide", "p2 -"));

    // HDBannerFormat differs from hdBannerFormat only in case, which is enough for hd.gif to be
    // passed over.
    const auto banner = Convert(Item({Of("sdBannerFormat", "sd.gif"), Of("HDBannerFormat", "hd.gif")}), AdUnit::Banner);
    EXPECT_THAT(Contents(banner), ElementsAre("https://s/templates/banner-container.html sd.gif"))
        << "formats match exactly; the SD banner is the fallback";
    EXPECT_EQ(banner->creationId, "https://s/templates/banner-container.html");
    EXPECT_FALSE(Convert(Item({Of("videoRewardedFormat", "r.gif")}), AdUnit::Banner)) << "no banner creative";
    // big.png is listed first, yet the GIF format wins, so the order in the item does not decide
    // here.
    EXPECT_THAT(
        Contents(Convert(Item({Of("bigInteractiveIconsFormat", "big.png"), Of("gifInteractiveIconFormat", "icon.gif")}),
                         AdUnit::InteractiveIcon)),
        ElementsAre("https://s/templates/banner-container.html icon.gif"));
    EXPECT_FALSE(Convert(Item({}), AdUnit::Rewarded)) << "no assets";
    TakeErrors();
}

TEST_F(WaterfallSourceTest, TheStoreIsThePlatformsOrGooglePlaysWithTheEntrysLinksAndTracking) {
    // A run without the service takes the banner page from where the creative came from.
    QueueItem item = Item({Of("hdBannerFormat", "https://127.0.0.1:8620/creatives/velvet_harbor/b.gif")});
    item.analytics = CrossPromoAnalytics{.onClick = std::vector<TrackingUri>{{"https://t/click", "GET"}},
                                         .onImpression = std::vector<TrackingUri>{{"https://t/seen", "GET"}}};
    const std::optional<WaterfallEntry> entry = Convert(item, AdUnit::Banner);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->internalId, "com.lurvan.velvetharbor");
    EXPECT_EQ(entry->vendorBundleId, "com.android.vending");
    EXPECT_EQ(entry->utmSource, "tarnwel_crosspromo") << "the default without one";
    EXPECT_EQ(entry->campaignId, "house-1");
    // The creative's scheme, host and port are kept, and its whole path
    // /creatives/velvet_harbor/b.gif gives way to /templates/banner-container.html.
    EXPECT_EQ(entry->creationId, "https://127.0.0.1:8620/templates/banner-container.html");
    EXPECT_THAT(*entry->clickUrls, ElementsAre("https://t/click"));

    // An Amazon install falls back to Google Play when the item has no Amazon page.
    Utils::CurrentDevice().installerPackage = "com.amazon.venezia";
    EXPECT_EQ(Utils::GetPlatformID(&node), "amazon");
    EXPECT_THAT(Utils::GetSupportedClickTargets(&node), ElementsAre("android", "amazon", "web"));
    // The platform is amazon, but the vendor follows the target that was found; android is among
    // the supported targets, so Google Play may be used.
    EXPECT_EQ(Convert(item, AdUnit::Banner)->vendorBundleId, "com.android.vending");

    item.clickTargets.reset();
    EXPECT_FALSE(Convert(item, AdUnit::Banner));
    // Targets are present again but name no store, and click tracking is gone: this combination
    // throws, while missing targets gave an empty optional.
    item.clickTargets.emplace();
    item.analytics->onClick.reset();
    EXPECT_THROW(Convert(item, AdUnit::Banner), std::invalid_argument) << "skipped as malformed by the source";
    TakeErrors();
}

// The offline queue's reply is kept on the device, and only a reply that reads replaces the kept one.
TEST_F(WaterfallSourceTest, ADamagedReplyNeverReplacesTheKeptOne) {
    LoopbackServer server;
    Engine::Get<ServiceAddress>() = {server.Url(), {}, ""};
    ShipConfig(R"({"core_time": {"useNtpServerDateTimeRequest": false,
                      "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"},
                   "core_applicationMetadata": {"applicationIdentifier": "com.lurvan.nights"},
                   "CrossPromoWaterfallSourceConfigNode": {"productionServerUrl": "{service}"}})");
    const std::filesystem::path kept = CrossPromoWaterfallSource::CacheFile("offline");
    const std::string good = R"({"productId": "com.lurvan.nights", "queues": []})";
    std::filesystem::create_directories(kept.parent_path());
    std::ofstream(kept) << good;

    // The status is 200 and the JSON begins correctly but stops inside queues, so only reading the
    // body can show the damage.
    server.Serve("/api/runtime/queue", {.status = 200, .body = R"({"productId": "com.lurvan.nights", "queues": [)"});
    ASSERT_TRUE(StartCore());
    ASSERT_TRUE(RunUntilAnswered([&] { return server.LastRequest().target == "/api/runtime/queue"; }));
    // The reply is read once it is back, which on a busy machine can take many frames.
    std::vector<std::string> errors;
    EXPECT_TRUE(RunUntilAnswered([&] {
        for (std::string& line : TakeErrors()) errors.push_back(std::move(line));
        return !errors.empty();
    }));
    // Extra frames give a late write to the kept file the time to happen before the file is
    // compared.
    RunFrames(10);
    for (std::string& line : TakeErrors()) errors.push_back(std::move(line));
    std::ifstream stream(kept);
    std::stringstream text;
    text << stream.rdbuf();
    EXPECT_EQ(text.str(), good);
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Exception occured while querying for ads")));
    EXPECT_NE(server.LastRequest().body.find(R"("queueName":"offline")"), std::string::npos);
}

}  // namespace
