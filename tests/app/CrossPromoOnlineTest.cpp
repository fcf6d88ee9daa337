/*
 * Runs the game's cross-promotion against a service that answers over loopback and checks the ads
 * shown against the counts in that service's database. The fixture lays out content and config and
 * registers PageAd as the ad maker, so that showing an ad asks CrossPromoService for an impression
 * without a web page. A test starts a service, points the address at it with Use and then, where
 * it needs the SDK, calls Start. Waiting goes through Await, which runs engine frames while it
 * polls, since the SDK's callbacks arrive over frames. Counts reads service.db from outside,
 * whether the service lives in this process or in a ServerProcess child.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/net/Http.h"
#include "engine/net/ServiceAddress.h"
#include "platform/ExternalLinks.h"
#include "sdk/SdkFixture.h"
#include "sdk/ads/AdsFixture.h"
#include "sdk/ads/selectors/ZyvikSelector.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/crosspromo/CrossPromoService.h"
#include "sdk/crosspromo/NetworkHandler.h"
#include "sdk/crosspromo/TrackingEvents.h"
#include "sdk/crosspromo/providers/CrossPromoProviders.h"
#include "sdk/crosspromo/waterfall/CrossPromoWaterfallSource.h"
#include "server/Service.h"
#include "server/crosspromo/TrackingCounts.h"
#include "server/storage/SqliteDatabase.h"

namespace {

using namespace Helvanta;
using namespace Helvanta::CrossPromo;
using namespace std::chrono_literals;

// An ad object as the display side's are: shown, it counts its impression once; closed, it tells whether the
// player earned the reward, as the page's "hidden" event does with "true".
class PageAd final : public IAd, public IRewardedAd {
public:
    PageAd(AdUnit unit, AdBuild build) : _unit(unit), _record(std::move(build.record)) {}
    ~PageAd() override { EndLife(); }

    AdInfoPtr DisplayedAdInfo() const override { return _record->Copy(); }
    // The impression is requested before Shown is raised, so whatever reacts to the display finds
    // it already asked for.
    void Show() override {
        Impress();
        Shown();
    }
    void Click() override {}
    void Hide() override { Hidden(); }
    void Destroy() override {}
    void Impress() override {
        // std::exchange sets the flag and returns its old value, so the first call goes on and
        // later ones return. An explicit Impress followed by Show therefore sends one impression.
        if (std::exchange(_impressed, true)) return;
        Core::GetService<CrossPromoService>()->ExecuteImpression(_unit, _record->Copy(), true);
    }
    void AddTrackingParam(const std::string& key, const std::string& value) override {
        if (_record->trackingEvents) _record->trackingEvents->AddParameter(key, value);
    }
    bool GrantReward() const override { return _rewarded; }
    void Close(const std::string& data) {
        // The comparison is exact: an empty string or "True" earns nothing. The flag is set before
        // Hidden, so that code reacting to the close gets the final answer from GrantReward.
        _rewarded = data == "true";
        Hidden();
    }

private:
    AdUnit _unit;
    std::shared_ptr<CrossPromo::DisplayedAdInfo> _record;
    bool _impressed = false;
    bool _rewarded = false;
};

// The game's cross-promotion against the real service on a free loopback port, with creatives of the test's own.
class CrossPromoOnlineTest : public SdkFixture {
protected:
    CrossPromoOnlineTest() {
        content = Scratch() / "content";
        // This makes the content folder as well; the copies below create just their own last
        // folder and would fail without the parent.
        std::filesystem::create_directories(content / "crosspromo");
        // With no copy options, a folder's direct files are copied but not its subfolders, unlike
        // the recursive copy that follows.
        std::filesystem::copy(Service::ShippedContent() / "server", content / "server");
        std::filesystem::copy(Service::ShippedContent() / "crosspromo", content / "crosspromo",
                              std::filesystem::copy_options::recursive);
        for (const char* game : {"velvet_harbor", "noodle_rush", "skyline_motors", "moon_bakery"})
            for (const char* file : {"icon.png", "banner.gif", "interstitial.gif", "rewarded.gif"}) {
                std::filesystem::create_directories(content / "crosspromo" / game);
                // Each of the 16 files holds its own path as text, such as "noodle_rush/icon.png",
                // and replaces a shipped creative of the same name. They are not real images, so
                // nothing in these tests may decode them.
                std::ofstream(content / "crosspromo" / game / file, std::ios::binary) << game << "/" << file;
            }
        UsePageAds();
        // Timings returns a reference to shared static settings, so this change outlives the
        // fixture unless the destructor resets it.
        NetworkHandler::Timings().firstDelay = 0.1;
        // The selector test depends on the numbers here: cpAdInterval 2 and crossPromoMaxNumber 2
        // shape its expected list of eight ads, so a change to either means a change there.
        ShipConfig(R"({"core_time": {"useNtpServerDateTimeRequest": false,
                          "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"},
                       "core_applicationMetadata": {"applicationIdentifier": "com.lurvan.nights"},
                       "CrossPromo": {"additionalQueues": ["default"]},
                       "ZyvikSelectorConfigNode": {"importFirebaseConfig": false, "waitBeforeRetry": 100,
                          "rewardedVideoConfiguration": {"mediationTimeout": 5000, "retryCount": 1,
                              "cpAdInterval": 2, "crossPromoMaxNumber": 2, "crossPromoPossibleFirst": false}},
                       "CrossPromoWaterfallSourceConfigNode": {"productionServerUrl": "{service}",
                          "bannerHtmlContainer": "{service}/templates/banner-container.html"}})");
    }

    // The network hooks, timings, controller and ad makers are static state. Left in place, they
    // would carry one test's offline flag or PageAd makers into the next test.
    ~CrossPromoOnlineTest() override {
        NetworkHandler::SetReachability(nullptr);
        NetworkHandler::SetOffline(false);
        NetworkHandler::Timings() = {};
        CrossPromoPlugins& plugins = CrossPromoPlugins::Current();
        plugins.SetController(AdUnit::Rewarded, nullptr);
        for (const AdUnit unit : {AdUnit::Interstitial, AdUnit::Rewarded, AdUnit::Banner})
            plugins.SetAdMaker(unit, nullptr);
    }

    // A relaunch registers the shipped ads again.
    static void UsePageAds() {
        CrossPromoPlugins& plugins = CrossPromoPlugins::Current();
        plugins.SetController(AdUnit::Rewarded,
                              [] { return std::make_shared<FullscreenAdUnitController>(AdUnit::Rewarded); });
        // The unit is captured by value because the makers are called long after this loop
        // variable is gone.
        for (const AdUnit unit : {AdUnit::Interstitial, AdUnit::Rewarded, AdUnit::Banner})
            plugins.SetAdMaker(unit,
                               [unit](AdBuild build) { return std::make_shared<PageAd>(unit, std::move(build)); });
    }

    void Use(const std::string& baseUrl, const std::filesystem::path& certificate) {
        Engine::Get<ServiceAddress>() = {baseUrl, certificate, ""};
    }

    // Frames in real time until the condition holds; false after half a minute.
    static bool Await(const std::function<bool()>& condition, std::chrono::seconds limit = 30s) {
        // The condition is tested before the clock, so one that already holds returns true without
        // running a frame. The 2 ms sleep matches the 0.002 s frame, which keeps game time close
        // to real time and gives the service's threads room to work.
        for (const auto deadline = std::chrono::steady_clock::now() + limit; !condition();) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);
            Engine::Current().RunFrame(0.002);
        }
        return true;
    }

    bool Start() {
        // An empty value means no answer yet, and false means that the start failed. The && below
        // reads the value only after Await has seen one, so a timeout also gives false.
        std::optional<bool> started;
        Core::Initialize([&](bool succeeded) { started = succeeded; });
        return Await([&] { return started.has_value(); }) && *started;
    }

    void Stop() {
        // Waiting for the callback lets a test relaunch, or take the service down, with the SDK
        // fully stopped.
        bool stopped = false;
        Core::Deinitialize([&] { stopped = true; });
        EXPECT_TRUE(Await([&] { return stopped; }));
    }

    static Ref<CrossPromoService> Promo() { return Core::GetService<CrossPromoService>(); }

    // kind/game/unit -> count, as the service's database holds them.
    static std::map<std::string, std::int64_t> Counts(const std::filesystem::path& folder) {
        std::map<std::string, std::int64_t> counts;
        // Before the service has made its database the result is an empty map, so a test can poll
        // from the very start.
        if (!std::filesystem::exists(folder / "service.db")) return counts;
        Storage::SqliteDatabase(folder / "service.db").Read([&](Storage::Transaction& transaction) {
            for (const TrackingCounts::Count& count : TrackingCounts::All(transaction))
                counts[count.kind + "/" + count.game + "/" + count.unit] = count.count;
        });
        return counts;
    }

    // The slash is part of the prefix, so a kind does not match a longer kind that begins with the
    // same letters. With "impression/noodle_rush/rewarded" at 2 and "click/noodle_rush/rewarded"
    // at 1, the total for "impression" is 2. An empty map gives 0.
    static std::int64_t Total(const std::map<std::string, std::int64_t>& counts, const std::string& kind) {
        std::int64_t total = 0;
        for (const auto& [key, count] : counts)
            if (key.starts_with(kind + "/")) total += count;
        return total;
    }

    // The service's id of one of the maker's games from its store bundle ("com.lurvan.noodlerush" -> "noodle_rush").
    static std::string GameId(const std::string& bundleId) {
        // The bundle has lost the underscores and their places cannot be recovered, so each known
        // id is stripped and compared instead: "skyline_motors" becomes "skylinemotors" and
        // matches "com.lurvan.skylinemotors". An unknown bundle gives an empty string, which the
        // offline check relies on.
        for (const std::string game : {"velvet_harbor", "noodle_rush", "skyline_motors", "moon_bakery"}) {
            std::string joined = game;
            std::erase(joined, '_');
            if (bundleId == "com.lurvan." + joined) return game;
        }
        return {};
    }

    std::filesystem::path content;
};

// Three runs of the game share one scratch folder: online, with no network, and with the network
// up but the service stopped. The later two can fill only from what the first one left on disk.
TEST_F(CrossPromoOnlineTest, ARewardedAdClosedWithTrueRewardsAndCountsOnceAndAnOfflineRestartFillsFromTheKeptReply) {
    Service service({.dataFolder = Scratch() / "service", .content = content});
    service.Start();
    Use(service.BaseUrl(), service.CertificateFile());
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Await([] { return Promo()->IsAdAvailable(AdUnit::Rewarded, "default"); }));

    const auto provider = std::make_shared<AdvertisementsProvider::CrossPromoRewardedProvider>();
    provider->Prepare("default");
    ASSERT_TRUE(Await([&] { return provider->State() == Advertisements::AdState::Ready; }));
    // Added before Show, because PageAd copies its record for the impression while it is being
    // shown; a parameter added afterwards would miss that call.
    provider->AddTrackingParameter("af_sub3", "internal-fill");
    provider->Show("default");
    EXPECT_EQ(provider->State(), Advertisements::AdState::Showing);
    // Close belongs to PageAd alone, so the cast also checks that the registered maker built this
    // ad.
    const auto ad = std::dynamic_pointer_cast<PageAd>(provider->CurrentAd());
    ASSERT_TRUE(ad);
    const std::string game = ad->DisplayedAdInfo()->PromotedAppId();
    ad->Close("true");

    const auto result = std::dynamic_pointer_cast<Advertisements::RewardedAdResult>(provider->CurrentResult());
    EXPECT_TRUE(result->WasSuccess);
    EXPECT_TRUE(result->WasRewarded);
    EXPECT_EQ(provider->State(), Advertisements::AdState::Finished);
    ASSERT_TRUE(Await([&] { return Total(Counts(Scratch() / "service"), "impression") == 1; }));
    // One impression has been seen; fifty more frames give a duplicate the chance to arrive.
    // Comparing the whole map then also fails on a click or on a count for another game or unit.
    RunFrames(50);
    // The first of the four whose creative has arrived is the one shown, so any of them may be.
    EXPECT_EQ(Counts(Scratch() / "service"),
              (std::map<std::string, std::int64_t>{{"impression/" + GameId(game) + "/rewarded", 1}}))
        << game;
    // This file is what the next two runs depend on, so its absence is reported here rather than
    // as a later timeout.
    EXPECT_TRUE(std::filesystem::exists(WaterfallSource::CrossPromoWaterfallSource::CacheFile("offline")));

    // The next start finds no service and no network: the offline queue comes from the kept reply, with the
    // creatives that the first run downloaded.
    Stop();
    service.Stop();
    Relaunch();
    // Set before Start, so that the SDK finds itself offline from its first request.
    NetworkHandler::SetReachability([] { return false; });
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Await([] { return Promo()->IsAdAvailable(AdUnit::Rewarded, "default"); }));
    EXPECT_TRUE(NetworkHandler::Offline());
    // PageAd is not registered again for this run, so the ad is examined through its info and is
    // neither cast nor closed.
    const AdPtr offline = Promo()->GetAd(AdUnit::Rewarded, "default");
    ASSERT_TRUE(offline);
    // The ad was asked for under "default" but carries the placement "offline", which shows that
    // it came from the kept reply and not from a fresh one.
    EXPECT_EQ(offline->DisplayedAdInfo()->PlacementIdentifier(), "offline");
    EXPECT_FALSE(GameId(offline->DisplayedAdInfo()->PromotedAppId()).empty());
    Stop();

    // With the network up but the service down, the ad said to be there is the one shown.
    Relaunch();
    UsePageAds();
    // The previous run ended with the offline flag set. Clearing it and reporting the network as
    // reachable makes this run a case of an unanswered service instead of a second offline start.
    NetworkHandler::SetOffline(false);
    NetworkHandler::SetReachability([] { return true; });
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Await([] { return Promo()->IsAdAvailable(AdUnit::Rewarded, "default"); }));
    const auto unreached = std::make_shared<AdvertisementsProvider::CrossPromoRewardedProvider>();
    unreached->Prepare("default");
    ASSERT_TRUE(Await([&] { return unreached->State() == Advertisements::AdState::Ready; }));
    unreached->Show("default");
    EXPECT_EQ(unreached->State(), Advertisements::AdState::Showing);
    const AdPtr kept = unreached->CurrentAd();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->DisplayedAdInfo()->PlacementIdentifier(), "offline");
    TakeErrors();  // the service's address answers nothing
    Stop();
}

TEST_F(CrossPromoOnlineTest, TheSelectorPacesTheMediationAndTheCrossPromotionByIntervalAndCapAndTagsEachChoice) {
    Service service({.dataFolder = Scratch() / "service", .content = content});
    service.Start();
    Use(service.BaseUrl(), service.CertificateFile());
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Await([] { return Promo()->IsAdAvailable(AdUnit::Rewarded, "default"); }));

    // Both are ready for every ad: the mediation always has one, and so has the cross-promotion's queue.
    const auto mediation = std::make_shared<AdsTesting::ScriptedProvider>();
    // Reporting Ready as soon as it is prepared keeps the mediation from losing a turn for want of
    // an ad, so the order served reflects the selector's pacing.
    mediation->onPrepare = [](AdsTesting::ScriptedProvider& p) { p.Report(Advertisements::AdState::Ready); };
    const auto crossPromo = std::make_shared<AdvertisementsProvider::CrossPromoRewardedProvider>();
    Advertisements::Selectors::ZyvikSelector selector{std::string(Advertisements::AdResultTypes::Rewarded)};
    ASSERT_EQ(selector.AdUnitConfig().cpAdInterval, 2);

    std::vector<std::string> served;
    for (int i = 0; i < 8; ++i) {
        Task<Advertisements::ProviderPtr> selection =
            selector.SelectProvider({mediation, crossPromo}, "default", true, {});
        ASSERT_TRUE(Await([&] { return selection.IsCompleted(); }));
        const Advertisements::ProviderPtr chosen = selection.Result();
        ASSERT_TRUE(chosen);
        Advertisements::RewardedAdResult result("default");
        // The shared pointers are compared by address, so this asks whether the very same provider
        // object was chosen.
        if (chosen == crossPromo) {
            crossPromo->Show("default");
            const auto ad = std::dynamic_pointer_cast<PageAd>(crossPromo->CurrentAd());
            ASSERT_TRUE(ad);
            const std::vector<std::string> impressions = ad->DisplayedAdInfo()->Impressions();
            ASSERT_EQ(impressions.size(), 1u);
            // The 8 is the length of "af_sub3=", and everything after it is taken:
            // "...&af_sub3=internal-fill" gives "internal-fill". A parameter following the tag
            // would end up in the entry and fail the list below.
            const std::size_t tag = impressions[0].find("af_sub3=");
            served.push_back("cross-promo " + (tag == std::string::npos ? "untagged" : impressions[0].substr(tag + 8)));
            ad->Close("true");
            // The result is copied, so the mark set below stays out of the provider's own result.
            result = *std::dynamic_pointer_cast<Advertisements::RewardedAdResult>(crossPromo->CurrentResult());
            EXPECT_TRUE(result.WasRewarded);
            result.ProviderIsCrossPromo = true;
        } else {
            served.push_back("mediation");
            mediation->Show("default");
            mediation->Watch();
            result.WasSuccess = true;
        }
        // Each finished ad is reported before the next selection, so the selector has the run so
        // far to pace by.
        selector.OnFinished(result);
    }
    // With an interval of 2, two mediation ads come before each cross-promotion ad, which fills
    // places 3 and 6. That reaches the cap of 2, so places 7 and 8 go to the mediation, and place
    // 9 would not be a cross-promotion ad either.
    EXPECT_THAT(served, testing::ElementsAre("mediation", "mediation", "cross-promo internal-fill", "mediation",
                                             "mediation", "cross-promo internal-fill", "mediation", "mediation"))
        << "two cross-promotion ads at most, each after two of the mediation";
    // Two impressions match the two cross-promotion entries; the six mediation ads leave no count
    // at the service.
    ASSERT_TRUE(Await([&] { return Total(Counts(Scratch() / "service"), "impression") == 2; }));
    Stop();
}

// A more-games screen of the test's own, that notes the list it is given.
struct NotedMoreGames final : IMoreGamesController {
    void SetMoreGamesData(const std::string& url, const std::map<std::string, AdInfoPtr>& infos) override {
        // The count tells a single delivery from a repeated one, which the stored list alone would
        // not show.
        ++calls;
        contentUrl = url;
        adInfos = infos;
    }
    void SetClickTarget(std::shared_ptr<IClickTarget>) override {}

    int calls = 0;
    std::string contentUrl;
    std::map<std::string, AdInfoPtr> adInfos;
};

TEST_F(CrossPromoOnlineTest, TheMoreGamesListIsAskedForOnceARunAndGivesEachGameItsStorePageAndTracking) {
    Service service({.dataFolder = Scratch() / "service", .content = content});
    service.Start();
    Use(service.BaseUrl(), service.CertificateFile());
    ASSERT_TRUE(Start());

    using WaterfallSource::MoreGamesWaterfallSource;
    // The source receives plain pointers to these, so they are declared before it and outlive the
    // test's handle on it.
    NotedMoreGames early, late;
    const auto source = std::make_shared<MoreGamesWaterfallSource>();
    source->AttachController(&early);
    source->QueryForMoreGames("com.lurvan.nights", std::string(CrossPromoService::ZeroAdvertisingId), "");
    ASSERT_TRUE(Await([&] { return source->ContentFetched(); }));
    EXPECT_EQ(early.calls, 1);
    EXPECT_THAT(early.contentUrl, testing::StartsWith(service.BaseUrl()));
    EXPECT_THAT(early.contentUrl, testing::EndsWith("/templates/more-games.html"));
    std::vector<std::string> games;
    for (const auto& [bundleId, info] : early.adInfos) {
        games.push_back(bundleId);
        EXPECT_EQ(info->BundleId(), bundleId);
        // This is the package name of the Google Play Store app.
        EXPECT_EQ(info->VendorBundleId(), "com.android.vending") << bundleId;
        EXPECT_EQ(info->UtmSource(), "lurvan_nights") << bundleId;
        EXPECT_THAT(info->StoreUrl(), testing::HasSubstr("/store/")) << bundleId;
        // The size is asserted first because the next line reads element 0.
        ASSERT_EQ(info->Clicks().size(), 1u) << bundleId;
        EXPECT_THAT(info->Clicks()[0], testing::HasSubstr("/track/click?"));
        ASSERT_EQ(info->Impressions().size(), 1u) << bundleId;
        EXPECT_THAT(info->Impressions()[0], testing::HasSubstr("/track/impression?"));
    }
    // The asking game, com.lurvan.nights, is not in its own list. The order is left open, since
    // the names come from a map sorted by bundle.
    EXPECT_THAT(games, testing::UnorderedElementsAre("com.lurvan.velvetharbor", "com.lurvan.noodlerush",
                                                     "com.lurvan.skylinemotors", "com.lurvan.moonbakery"));
    source->AttachController(&late);
    // No frame runs between attaching and this check, so the list must be handed over inside
    // AttachController itself.
    EXPECT_EQ(late.calls, 1) << "a screen that comes later gets the list at once";

    // Another source in the same run takes the kept reply: with the service gone, it still lists the games.
    service.Stop();
    NotedMoreGames again;
    const auto second = std::make_shared<MoreGamesWaterfallSource>();
    second->AttachController(&again);
    second->QueryForMoreGames("com.lurvan.nights", std::string(CrossPromoService::ZeroAdvertisingId), "");
    // A shorter limit than usual is enough, as the kept reply needs no answer from the network.
    ASSERT_TRUE(Await([&] { return second->ContentFetched(); }, 5s));
    EXPECT_EQ(again.adInfos.size(), 4u);
    EXPECT_EQ(again.contentUrl, early.contentUrl);
    Stop();
}

// lurvan-server as a child on its own data folder, which the test kills as a power cut would.
class ServerProcess {
public:
    // Port 0 lets the system pick a free port, which is then read from the program's log. A
    // restart passes the earlier port so that addresses the game already holds stay valid. If no
    // address appears within 30 seconds, Port stays 0, and the caller has to check for that.
    ServerProcess(std::filesystem::path folder, std::filesystem::path content, int port = 0)
        : _folder(std::move(folder)), _content(std::move(content)) {
        std::filesystem::create_directories(_folder);
        const std::filesystem::path log = _folder / ("program-" + std::to_string(port) + ".log");
        // The parent may read the log before the child has opened and truncated it, so an old file
        // could pass off a dead process's address as the new one's.
        std::filesystem::remove(log);
        _pid = fork();
        if (_pid == 0) {
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            // Until execl succeeds the child is still the test program, so the link leads to the
            // test's folder, where lurvan-server is expected to lie.
            const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lurvan-server";
            const std::string listen = "127.0.0.1:" + std::to_string(port);
            execl(program.c_str(), program.c_str(), "--data", _folder.c_str(), "--listen", listen.c_str(), "--content",
                  _content.c_str(), nullptr);
            // Reached only if execl failed. _exit ends the child without running the exit handlers
            // and destructors it inherited from the test.
            _exit(127);
        }
        // It tells where it answers once it does.
        const std::regex answers(R"(https://127\.0\.0\.1:(\d+))");
        for (const auto deadline = std::chrono::steady_clock::now() + 30s;
             std::chrono::steady_clock::now() < deadline;) {
            // The log is reopened and read whole on each pass because the child is still writing
            // it. A file that does not exist yet reads as empty text and simply does not match.
            std::ifstream stream(log);
            std::stringstream text;
            text << stream.rdbuf();
            std::smatch found;
            // The match holds iterators into this string, so it needs a name and must live until
            // the port has been read.
            const std::string written = text.str();
            if (std::regex_search(written, found, answers)) {
                _port = std::stoi(found[1]);
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
    }
    ~ServerProcess() { Kill(); }

    void Kill() {
        // Makes a second Kill, such as the destructor's, do nothing. It also keeps out 0 and a
        // failed fork's -1, which kill would take as a whole group of processes.
        if (_pid <= 0) return;
        kill(_pid, SIGKILL);
        // Waiting reaps the child and returns once it has ended, so its port and database are free
        // for a successor.
        waitpid(_pid, nullptr, 0);
        _pid = 0;
    }
    int Port() const { return _port; }
    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(_port); }
    std::filesystem::path Certificate() const { return _folder / "service-certificate.pem"; }

private:
    std::filesystem::path _folder;
    std::filesystem::path _content;
    pid_t _pid = 0;
    int _port = 0;
};

// The service counts an impression, and its answer never reaches the game: late under load, or cut off by a kill
// between the count and the reply. The game sends the impression again, and it still counts once.
TEST_F(CrossPromoOnlineTest, AnImpressionWhoseAnswerWasLostIsCountedOnceWhenTheGameSendsItAgain) {
    Service service({.dataFolder = Scratch() / "service", .content = content});
    service.Start();
    Use(service.BaseUrl(), service.CertificateFile());
    const std::string url = service.BaseUrl() + "/track/impression?game=velvet_harbor&unit=interstitial";
    // Both rounds use the same URL, yet the expected total rises to 1 and then 2: a resend within
    // one call is counted once, while a new call counts afresh.
    int impressions = 0;
    for (const HttpResponse::Failure lost : {HttpResponse::Failure::Timeout, HttpResponse::Failure::Network}) {
        int sent = 0;
        NetworkHandler::SetTransport([&sent, lost](HttpRequest request) -> Task<HttpResponse> {
            // The request really goes out first, so the service has counted it by the time the
            // answer is thrown away. On the first send sent is 0 and the failure is returned; on
            // the second it is 1 and the true answer passes.
            HttpResponse answer = co_await Http::Send(std::move(request));
            if (sent++ > 0) co_return answer;
            co_return HttpResponse{.failure = lost, .error = "The answer was lost."};
        });
        const auto handler = std::make_shared<NetworkHandler>();
        Task<bool> call = handler->SendGetAsync(url, "[CP]");
        ASSERT_TRUE(Await([&] { return call.IsCompleted(); }));
        // The transport refers to this pass's sent, so it is removed before that variable goes,
        // and not before the call has completed, because the coroutine uses the lambda's captures.
        NetworkHandler::SetTransport(nullptr);
        EXPECT_TRUE(call.Result());
        EXPECT_EQ(sent, 2) << "sent again after the lost answer";
        EXPECT_EQ(Total(Counts(Scratch() / "service"), "impression"), ++impressions);
    }
}

TEST_F(CrossPromoOnlineTest, TheServicesCountsOfImpressionsAndClicksAreWhatWasShownAndClickedAcrossAKill) {
    const std::filesystem::path folder = Scratch() / "standalone";
    auto server = std::make_unique<ServerProcess>(folder, content);
    ASSERT_GT(server->Port(), 0);
    // Kept apart from the server object, because the restart needs the same port after the first
    // process is gone.
    const int port = server->Port();
    Use(server->BaseUrl(), server->Certificate());
    std::vector<std::string> opened;
    // Held in a local so that links are noted until the test ends; the list it fills is declared
    // earlier and outlives it.
    const Subscription links =
        ExternalLinks::Opened().Subscribe([&](const std::string& url) { opened.push_back(url); });
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Await([] { return Promo()->IsAdAvailable(AdUnit::Interstitial, "default"); }));

    int shown = 0;
    // With no ad to give, it returns an empty pointer and leaves shown alone, so shown counts real
    // displays.
    const auto show = [&] {
        const AdPtr ad = Promo()->GetAd(AdUnit::Interstitial, "default");
        if (!ad) return AdPtr();
        ad->Show();
        ad->Hide();
        ++shown;
        return ad;
    };
    for (int i = 0; i < 3; ++i) {
        const AdPtr ad = show();
        ASSERT_TRUE(ad);
        // The third ad is left unclicked, so that impressions (3) and clicks (2) differ and a
        // mix-up between them would show.
        if (i == 2) continue;
        std::optional<bool> clicked;
        // The lambda captures nothing and takes its values as parameters, which are copied into
        // the coroutine's frame; captures would vanish with the temporary lambda while the click
        // is still under way.
        [](Ref<CrossPromoService> promo, AdInfoPtr info, std::optional<bool>* done) -> Task<> {
            *done = co_await promo->ExecuteClickAsync(AdUnit::Interstitial, info);
        }(Promo(), ad->DisplayedAdInfo(), &clicked)
                                                                                           .Forget();
        ASSERT_TRUE(Await([&] { return clicked.has_value(); }));
        EXPECT_TRUE(*clicked);
    }
    ASSERT_TRUE(Await([&] { return Total(Counts(folder), "impression") == 3; }));
    EXPECT_EQ(Total(Counts(folder), "click"), 2);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_THAT(opened[0], testing::MatchesRegex("https://127.0.0.1:[0-9]+/store/[a-z_]+"));

    // Killed while two more are shown: their calls wait, and each is counted once when it comes back.
    server->Kill();
    show();
    show();
    // Gives the two calls time to go out and fail while nothing is listening.
    RunSeconds(1);
    // The new process is started before the old object is destroyed, which works because Kill has
    // already freed the port. The same folder brings back the earlier counts.
    server = std::make_unique<ServerProcess>(folder, content, port);
    ASSERT_EQ(server->Port(), port);
    ASSERT_TRUE(Await([&] { return Total(Counts(folder), "impression") == 5; }, 60s));
    // Three more seconds let a repeated send arrive, so the final totals would reveal an
    // impression counted twice.
    RunSeconds(3);
    const std::map<std::string, std::int64_t> counts = Counts(folder);
    EXPECT_EQ(Total(counts, "impression"), shown);
    EXPECT_EQ(Total(counts, "click"), 2);
    Stop();
}

}  // namespace
