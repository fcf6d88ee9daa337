/*
 * Checks how queues of ads decide which ad to show and which files to fetch. In the queue tests a
 * fake downloader records each requested file and holds its callbacks until the test finishes it,
 * so arrival order is under the test's control. Queues share one download manager, which fetches a
 * common file once for all ads that wait for it. The last two tests work through the controllers,
 * which sort waterfall entries into queues by placement.
 */
#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "sdk/SdkFixture.h"
#include "sdk/crosspromo/AdUnitControllers.h"
#include "sdk/crosspromo/NetworkHandler.h"

namespace {

using namespace Helvanta::CrossPromo;
using testing::ElementsAre;

// Downloads that finish when the test says so.
class AdQueueTest : public SdkFixture {
protected:
    AdQueueTest() {
        // High enough that the limit never holds back a request. The test about priorities lowers
        // it to 1 to make requests wait.
        downloads->SetMaximumActiveDownloads(100);
        // Stands in for the network: it notes the order of requests and keeps both callbacks under
        // the address, where Finish finds them.
        downloads->SetDownloader([this](const std::string& url, AssetsDownloadManager::Succeeded succeeded,
                                        AssetsDownloadManager::Failed failed) {
            requested.push_back(url);
            pending[url] = {std::move(succeeded), std::move(failed)};
        });
    }

    void Finish(const std::string& url, bool succeed = true) {
        // The callbacks are copied out and the entry erased before either is called, since
        // finishing one file can start the next download, which writes to pending again. An
        // address that was never requested makes at() throw.
        auto [succeeded, failed] = pending.at(url);
        pending.erase(url);
        succeed ? succeeded("/cache/" + url) : failed("gone", 404);
    }

    // An ad of one game whose creative is a page and a picture.
    static AdDataPtr Ad(const std::string& game, bool page = true) {
        auto ad = std::make_shared<AdData>();
        ad->internalIdentifier = game;
        Asset video;
        video.RemoteUri = game + ".gif";
        std::optional<Asset> html;
        if (page) {
            html.emplace();
            html->RemoteUri = "page.html";
        }
        ad->contents = {Content(std::move(html), std::move(video))};
        return ad;
    }

    // The queues are held by pointer, so a returned reference stays valid when a second queue is
    // added. The filter reads hidden at each call, so a game hidden later is filtered as well.
    AdQueue& Queue(std::vector<std::string> games) {
        auto& queue = queues.emplace_back(std::make_unique<AdQueue>(
            "default", [this](const AdData& ad) { return !hidden.contains(ad.internalIdentifier); }, downloads.get()));
        for (const std::string& game : games) queue->Add(Ad(game));
        return *queue;
    }

    std::shared_ptr<AssetsDownloadManager> downloads = std::make_shared<AssetsDownloadManager>();
    std::vector<std::string> requested;
    std::map<std::string, std::pair<AssetsDownloadManager::Succeeded, AssetsDownloadManager::Failed>> pending;
    std::set<std::string> hidden;
    // Declared last and so destroyed first, because the queues hold a bare pointer to downloads
    // and their filter uses hidden.
    std::vector<std::unique_ptr<AdQueue>> queues;
};

TEST_F(AdQueueTest, AQueueWithoutFilesGivesNoneAndFetchesTheFilesOfTheAdAtTheCursor) {
    AdQueue& queue = Queue({"a", "b", "c"});
    EXPECT_EQ(queue.GetNextReadyQueueElement(true, false), nullptr);
    // Only the ad at the cursor is fetched, its picture before its page; b and c cause no requests
    // yet.
    EXPECT_THAT(requested, ElementsAre("a.gif", "page.html"));

    Finish("a.gif");
    Finish("page.html");
    const AdDataPtr first = queue.GetNextReadyQueueElement(true, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->internalIdentifier, "a");
    EXPECT_EQ(first->localHostAssetUrl(), "/cache/page.html");

    // b's page is already there; the pictures of b and c are asked for as the cursor passes them, and meanwhile
    // the one ready ad comes round again.
    queue.Advance();
    EXPECT_EQ(queue.GetNextReadyQueueElement(true, false)->internalIdentifier, "a");
    EXPECT_THAT(requested, ElementsAre("a.gif", "page.html", "b.gif", "c.gif"));
    EXPECT_EQ(queue.Ads()[1]->localHostAssetUrl(), "/cache/page.html") << "a file is shared, not fetched twice";

    // c came first; b, skipped as not ready, is still given first once its file arrives.
    Finish("c.gif");
    EXPECT_EQ(queue.GetNextReadyQueueElement(true, false)->internalIdentifier, "c");
    Finish("b.gif");
    EXPECT_EQ(queue.GetNextReadyQueueElement(true, false)->internalIdentifier, "b");
}

TEST_F(AdQueueTest, PrefetchQueuesThatManyDifferentAdsAndAFailedFileHoldsNothing) {
    AdQueue& queue = Queue({"a", "b", "c", "d"});
    queue.StartDownloadingAssets(2);
    // Two ads need three files and not four, because b waits for the page already requested for a.
    EXPECT_THAT(requested, ElementsAre("a.gif", "page.html", "b.gif"));

    // a's picture fails; asking again counts a as done and moves on, and nothing is asked for twice.
    NetworkHandler::SetOffline(true);  // failed for want of a connection: nothing to report
    Finish("a.gif", false);
    NetworkHandler::SetOffline(false);
    // The count covers ads already queued: a and b make two of the three, so just c is new.
    // QueueNextAdForDownload then adds exactly one more.
    queue.StartDownloadingAssets(3);
    EXPECT_THAT(requested, ElementsAre("a.gif", "page.html", "b.gif", "c.gif"));
    queue.QueueNextAdForDownload();
    EXPECT_THAT(requested, ElementsAre("a.gif", "page.html", "b.gif", "c.gif", "d.gif"));
    EXPECT_EQ(downloads->Request("page.html")->elements.size(), 4u) << "each ad waits once for the shared page";

    // A game the filter hides is never fetched.
    AdQueue& filtered = Queue({"e", "f"});
    // Hidden after the ad was queued, e stays in the queue but is passed over, so the single
    // prefetch goes to f.
    hidden.insert("e");
    filtered.StartDownloadingAssets(1);
    EXPECT_EQ(requested.back(), "f.gif");
}

TEST_F(AdQueueTest, AFileAskedForAgainWhileWaitingMovesForwardAndALateAskerGetsItAtOnce) {
    // With one slot taken by "busy", the other files wait with equal priority 2. The second
    // request for "wanted" lowers it to 1, and as lower numbers go first it overtakes "later",
    // which was asked for earlier.
    downloads->SetMaximumActiveDownloads(1);
    downloads->QueueAssetDownload("busy", true, Ad("x"), 2);
    downloads->QueueAssetDownload("later", true, Ad("y"), 2);
    downloads->QueueAssetDownload("wanted", true, Ad("z"), 2);
    downloads->QueueAssetDownload("wanted", true, Ad("w"), 2);
    Finish("busy");
    EXPECT_THAT(requested, ElementsAre("busy", "wanted")) << "its priority was halved";

    const AdDataPtr late = Ad("v");
    // The file has already arrived, so the ad gets its local path within this call and no new
    // download starts.
    downloads->QueueAssetDownload("busy", true, late, 2);
    EXPECT_EQ(late->localContentAssetUrl(), "/cache/busy");
}

TEST_F(AdQueueTest, QueuesFillByPlacementAndBannersCarryNoVideos) {
    BannerController banners;
    const auto entry = [](std::string game, std::string placement, std::string file) {
        WaterfallEntry e;
        e.internalId = std::move(game);
        e.targetPlacement = std::move(placement);
        Asset picture;
        picture.RemoteUri = std::move(file);
        Asset page;
        page.RemoteUri = "banner-container.html";
        e.contents = {Content(page, picture)};
        return e;
    };
    // c has an .mp4 as its picture and is dropped, which leaves d alone in the default queue,
    // while both offline entries stay.
    banners.SetWaterfallsData({entry("a", "offline", "a.gif"), entry("b", "offline", "b.gif"),
                               entry("c", "default", "c.mp4"), entry("d", "default", "d.gif")});
    ASSERT_TRUE(banners.IsAvailable());
    EXPECT_EQ(banners.Queues().at("offline")->Size(), 2);
    EXPECT_EQ(banners.Queues().at("default")->Size(), 1) << "the video banner is dropped";
}

// The rewarded unit tells the log at each step why it has no ad for a placement; the interstitial one stays quiet.
TEST_F(AdQueueTest, TheRewardedUnitLogsWhyItHasNoAdForAPlacement) {
    std::vector<std::string> lines;
    // The listener lasts as long as this subscription. Being declared after lines, it ends before
    // the vector it writes to.
    const Subscription listener = EngineLog::Listen([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Info && line.find("[CP]") != std::string_view::npos) lines.emplace_back(line);
    });
    WaterfallEntry entry;
    entry.internalId = "a";
    entry.targetPlacement = "offline";
    Asset page, picture;
    page.RemoteUri = "page.html";
    picture.RemoteUri = "a.gif";
    entry.contents = {Content(page, picture)};

    FullscreenAdUnitController rewarded(AdUnit::Rewarded);
    rewarded.SetWaterfallsData({entry});
    // There are two different reasons for a null ad: "shop" has no queue at all, while "offline"
    // has one whose only ad is not ready.
    EXPECT_EQ(rewarded.GetAdForPlacement("shop"), nullptr);
    // Its files are not here yet.
    EXPECT_EQ(rewarded.GetAdForPlacement("offline"), nullptr);
    // Other lines with the same mark are allowed; these three must be among them, in any order.
    EXPECT_THAT(lines, testing::IsSupersetOf(
                           {testing::HasSubstr("[CP] No waterfall queue for shop."),
                            testing::HasSubstr("[CP] Queue size for offline is 1."),
                            testing::HasSubstr("[CP] GetNextReadyQueueElement returned null, placement = offline.")}));

    InterstitialController interstitial;
    interstitial.SetWaterfallsData({entry});
    // Cleared after the data is set, so the check covers the two lookups alone and not what was
    // logged before.
    lines.clear();
    EXPECT_EQ(interstitial.GetAdForPlacement("shop"), nullptr);
    EXPECT_EQ(interstitial.GetAdForPlacement("offline"), nullptr);
    EXPECT_THAT(lines, testing::IsEmpty());
}

}  // namespace
