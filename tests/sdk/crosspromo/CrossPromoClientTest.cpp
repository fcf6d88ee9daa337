/*
 * Drives the cross-promotion client on a started core: click targets, advertising id, tracking
 * calls, queries and typed GET requests. Calls that go over the network meet a loopback server,
 * where a test first sets the reply for a path, then sends, then looks at the result and at what
 * the server received. Asynchronous calls return a Task, which Await runs to its end. The network
 * handler's timings and offline flag are static, so the fixture puts them back after each test.
 */
#include <gmock/gmock.h>

#include "engine/core/reflection/Describe.h"
#include "platform/AdvertisingIdentifier.h"
#include "platform/ExternalLinks.h"
#include "sdk/SdkFixture.h"
#include "sdk/crosspromo/ClickTargets.h"
#include "sdk/crosspromo/CrossPromoService.h"
#include "sdk/crosspromo/NetworkHandler.h"
#include "sdk/crosspromo/api/ApiConnector.h"
#include "sdk/crosspromo/providers/CrossPromoProviders.h"
#include "sdk/crosspromo/view/AndroidSide.h"
#include "sdk/crosspromo/view/WebViewPlugin.h"
#include "support/LoopbackServer.h"

namespace {

using namespace Helvanta;
using namespace Helvanta::CrossPromo;
using testing::ElementsAre;

// The cross-promotion on a started core without a service.
class CrossPromoClientTest : public SdkFixture {
protected:
    CrossPromoClientTest() {
        // The config has to be shipped before StartCore, which starts the services with it. It
        // names the system clock as the source of the time in place of an NTP server.
        ShipConfig(R"({"core_time": {"useNtpServerDateTimeRequest": false,
                          "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"}})");
        EXPECT_TRUE(StartCore());
        // Shortens the wait before a failed call is sent again, so that the retry test needs only
        // a fraction of a second.
        NetworkHandler::Timings().firstDelay = 0.05;
    }
    // This state would outlive the test. A query without a service, for one, leaves the handler
    // offline, and the next test would start that way.
    ~CrossPromoClientTest() override {
        NetworkHandler::Timings() = {};
        NetworkHandler::SetOffline(false);
    }

    // Takes the task by value, so a named task has to be moved in, while a call's result can be
    // passed directly. The lambda may refer to the parameter because it is no longer used once the
    // wait is over.
    template <class T>
    T Await(Task<T> task) {
        EXPECT_TRUE(RunUntilAnswered([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    static Ref<CrossPromoService> Promo() { return Core::GetService<CrossPromoService>(); }
};

TEST_F(CrossPromoClientTest, OnlyWebPagesReachTheUrlOpener) {
    std::vector<std::string> opened;
    // Declared after the list its callback writes to, so it is destroyed before the list.
    const Subscription links =
        ExternalLinks::Opened().Subscribe([&](const std::string& url) { opened.push_back(url); });
    ClickTargetWeb web;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=a", "intent://x",
                            "https://", "https://127.0.0.1/store/moon_bakery", "http://127.0.0.1/store/noodle_rush"}) {
        auto info = std::make_shared<DisplayedAdInfo>();
        info->webUrl = url;
        info->alreadyClicked = true;
        // The click answers true for a refused address too, so the list of opened pages is what
        // tells the two apart.
        EXPECT_TRUE(Await(web.ExecuteClick(AdUnit::Interstitial, info))) << url;
    }
    EXPECT_THAT(opened, ElementsAre("https://127.0.0.1/store/moon_bakery", "http://127.0.0.1/store/noodle_rush"));
}

TEST_F(CrossPromoClientTest, WithdrawnConsentTakesTheAdvertisingIdBackToZeros) {
    AdvertisingIdentifier::SetLimitAdTracking(false);
    const std::string id = Await(Promo()->GetAdvertisingId());
    // Without this check the test would also pass if the id had been zeros from the start.
    EXPECT_NE(id, CrossPromoService::ZeroAdvertisingId);
    EXPECT_EQ(Promo()->CachedAdvertisingId(), id);

    AdvertisingIdentifier::SetLimitAdTracking(true);
    // Asking again after the change gives zeros and also overwrites the cached id, so the earlier
    // one cannot be read from there.
    EXPECT_EQ(Await(Promo()->GetAdvertisingId()), CrossPromoService::ZeroAdvertisingId);
    EXPECT_EQ(Promo()->CachedAdvertisingId(), CrossPromoService::ZeroAdvertisingId);
}

TEST_F(CrossPromoClientTest, TheTrackingCallsCarryTheAdvertisingIdOnlyWhileThePlayerAllowsIt) {
    auto ad = std::make_shared<AdData>();
    ad->impressionUrlsRaw = {"http://127.0.0.1:9/track/impression?game=moon_bakery&gaid={GAID}"};
    // One object serves both halves of the test. Its address changes with the consent, which shows
    // that {GAID} is filled in when Impressions is called and not when the object is made.
    const TrackingEventsAndroid events(ad);
    // Cuts out what stands between "gaid=" and the next "&". If no "&" follows, find gives npos,
    // the length becomes huge, and substr stops at the end of the address.
    const auto sentId = [&] {
        const std::string url = events.Impressions().at(0);
        const std::size_t at = url.find("gaid=") + 5;
        return url.substr(at, url.find('&', at) - at);
    };

    AdvertisingIdentifier::SetLimitAdTracking(false);
    const std::string id = Await(Promo()->GetAdvertisingId());
    EXPECT_NE(id, CrossPromoService::ZeroAdvertisingId);
    EXPECT_EQ(sentId(), id);

    AdvertisingIdentifier::SetLimitAdTracking(true);
    Await(Promo()->GetAdvertisingId());
    EXPECT_EQ(sentId(), CrossPromoService::ZeroAdvertisingId) << "the id asked for before stays out";
}

TEST_F(CrossPromoClientTest, ABannerShownWithoutAnAdFailsAndIsNoSuccess) {
    AdvertisementsProvider::CrossPromoBannerProvider banner;
    std::vector<Advertisements::AdState> states;
    const Subscription changes =
        banner.StateChanged().Subscribe([&](Advertisements::AdState s) { states.push_back(s); });
    banner.Show("default");
    // No frame is run after Show, so the failure is reported within the call itself, and it is the
    // only state change: no other state is announced before it.
    EXPECT_THAT(states, ElementsAre(Advertisements::AdState::ShowFailed));
    EXPECT_FALSE(banner.CurrentResult()->WasSuccess);
    EXPECT_EQ(banner.State(), Advertisements::AdState::ShowFailed);
    TakeErrors();  // "No ad to show"
}

TEST_F(CrossPromoClientTest, ServiceLookupsRefuseAnEmptyPlacementAndAnUnknownUnit) {
    EXPECT_FALSE(Promo()->IsAdAvailable(AdUnit::Banner, ""));
    // An unknown unit throws instead of giving an empty controller that a caller might use.
    EXPECT_THROW(Promo()->GetAdUnitController(static_cast<AdUnit>(9)), std::out_of_range);
    EXPECT_TRUE(Promo()->GetAdUnitController(AdUnit::Banner));
    const auto targets = Promo()->ClickTargets();
    // With Priority as the projection, greater asks for falling values; equal neighbours pass, as
    // in 3, 3, 1.
    EXPECT_TRUE(std::ranges::is_sorted(targets, std::greater<>(), &IClickTarget::Priority)) << "highest first";
}

// Tracking calls and queries by the answer they get.
class NetworkHandlerTest : public CrossPromoClientTest {
protected:
    // Each test has a server of its own, so request counts start at zero.
    LoopbackServer server;
};

TEST_F(NetworkHandlerTest, ATrackingCallIsRefusedBy4xxAndRetriedAfterAnyServerError) {
    server.Serve("/missing", {.status = 404});
    auto handler = std::make_shared<NetworkHandler>();
    // That the call completes at all shows that a 404 is final: it answers false and is not sent
    // again.
    EXPECT_FALSE(Await(handler->SendGetAsync(server.Url("/missing"), "[CP]")));

    // A 500 is a server error as any other: the call waits and is sent again until it goes through.
    for (const int status : {500, 503}) {
        server.Serve("/busy", {.status = status});
        Task<bool> call = handler->SendGetAsync(server.Url("/busy"), "[CP]");
        // Half a second is ten times the first delay set by the fixture, so the call has had time
        // for a resend and must still be waiting.
        RunSeconds(0.5);
        EXPECT_FALSE(call.IsCompleted()) << status;
        server.Serve("/busy", {.status = 200});
        EXPECT_TRUE(Await(std::move(call))) << status;
        TakeErrors();
    }
}

// The id goes with the address into the store of unsent calls, so a resend from there must keep it.
TEST_F(CrossPromoClientTest, ATrackingAddressGetsOneCallIdOfItsOwnAndOneThatNamesItsCallKeepsIt) {
    const std::string bare = NetworkHandler::WithCallId("https://127.0.0.1:1/track/impression");
    // The address has no query, so the id opens one with "?". MatchesRegex compares the whole
    // string, which fixes the id at exactly 22 letters and digits.
    EXPECT_THAT(bare, testing::MatchesRegex(R"(https://127\.0\.0\.1:1/track/impression\?call=[0-9A-Za-z]{22})"));
    EXPECT_EQ(NetworkHandler::WithCallId(bare), bare);
    EXPECT_NE(NetworkHandler::WithCallId("https://h/t"), NetworkHandler::WithCallId("https://h/t"));
    // The parameter is found at either end of the query, and the address then comes back
    // unchanged.
    for (const char* url : {"https://h/t?game=a&call=x1", "https://h/t?call=x1&game=a"})
        EXPECT_EQ(NetworkHandler::WithCallId(url), url);
    // "recall" and "calls" contain the name but are other parameters, so these addresses still get
    // an id, joined with "&" because a query is already there.
    for (const char* url : {"https://h/t?game=a", "https://h/t?recall=1", "https://h/t?calls=1"})
        EXPECT_THAT(NetworkHandler::WithCallId(url), testing::MatchesRegex(std::string(".*&call=[0-9A-Za-z]{22}")))
            << url;
}

TEST_F(NetworkHandlerTest, AQueryGivesTheBodyOfA2xxAndNothingForNoContentOrARefusal) {
    auto handler = std::make_shared<NetworkHandler>();
    server.Serve("/api/runtime/queue", {.status = 200, .body = "{\"queues\": []}"});
    // The server knows only the queue path, so getting the body shows that "/some/base" was
    // replaced and not extended.
    EXPECT_EQ(Await(handler->SendJsonPostAsync(server.Url("/some/base"), "/api/runtime/queue", "{}", "[CP]")),
              "{\"queues\": []}");
    EXPECT_EQ(server.LastRequest().body, "{}");
    server.Serve("/api/runtime/queue", {.status = 204});
    // A 204 gives nullopt, which a caller can tell from an empty body.
    EXPECT_EQ(Await(handler->SendJsonPostAsync(server.Url(), "/api/runtime/queue", "{}", "[CP]")), std::nullopt);
    server.Serve("/api/runtime/queue", {.status = 400, .body = "no"});
    // The body of a refusal, here "no", is not handed on.
    EXPECT_EQ(Await(handler->SendJsonPostAsync(server.Url(), "/api/runtime/queue", "{}", "[CP]")), std::nullopt);
    TakeErrors();

    // Without a service at all, a query that may give up early does so at once.
    EXPECT_EQ(Await(handler->SendJsonPostAsync("", "/api/runtime/queue", "{}", "[CP]", true)), std::nullopt);
    EXPECT_TRUE(NetworkHandler::Offline());
    // Scheme, host and port stay; the old path goes together with its query.
    EXPECT_EQ(NetworkHandler::ReplacePath("https://h:1/a/b?c", "/api/runtime/queue"), "https://h:1/api/runtime/queue");
}

// A click target that takes the test server's "/store/" pages for store pages.
class LoopbackStoreTarget final : public ClickTarget {
public:
    bool MatchStoreUrl(const std::string& url) const override { return url.find("/store/") != std::string::npos; }
};

LoopbackServer::Reply RedirectTo(std::string location) {
    return {.status = 302, .headers = {{"Location", std::move(location)}}};
}

// The tracking addresses of a click redirect on the server's side; this service does not, so a server of the test's
// own plays the tracker.
TEST_F(NetworkHandlerTest, AClickFollowsTrackingRedirectsToTheStorePageAndGivesUpOnAChainWithoutEnd) {
    LoopbackStoreTarget target;
    server.Serve("/track/first", RedirectTo(server.Url("/track/second")));
    server.Serve("/track/second", RedirectTo(server.Url("/store/moon_bakery")));
    // The second redirect's target matches as a store page, so it is returned without being
    // requested.
    EXPECT_EQ(Await(target.HandleRedirectClickEvent(server.Url("/track/first"))), server.Url("/store/moon_bakery"));
    EXPECT_EQ(server.RequestCount(), 2) << "the store page itself is left to the store";

    server.Serve("/track/loop", RedirectTo(server.Url("/track/loop")));
    EXPECT_EQ(Await(target.HandleRedirectClickEvent(server.Url("/track/loop"))), std::nullopt);
    // The count runs on through the test: 2 from the chain above, 1 for the first request of the
    // loop, and one for each redirect followed up to the maximum.
    EXPECT_EQ(server.RequestCount(), 2 + 1 + ClickTarget::MaximumRedirects);

    // A tracker that answers, or redirects in a way other than 301 and 302, ends the chain without a page.
    for (const int status : {200, 303, 307, 404, 500}) {
        // Each reply names a store page in its Location, so only the status can be the reason that
        // it is not followed.
        server.Serve("/track/other", {.status = status, .headers = {{"Location", server.Url("/store/noodle_rush")}}});
        EXPECT_EQ(Await(target.HandleRedirectClickEvent(server.Url("/track/other"))), std::nullopt) << status;
    }
}

TEST_F(NetworkHandlerTest, TheStorePageAtTheEndOfTheRedirectsIsTheOneTheStoreOpens) {
    const std::string store = "https://play.google.com/store/apps/details?id=com.lurvan.skylinemotors";
    server.Serve("/track/click", RedirectTo(server.Url("/track/hop")));
    server.Serve("/track/hop", RedirectTo(store));
    auto info = std::make_shared<DisplayedAdInfo>();
    info->clickTrackingUrls = {server.Url("/track/click")};
    info->bundleId = "com.lurvan.skylinemotors";
    info->vendorBundleId = "com.android.vending";
    info->storeUrl = "https://127.0.0.1:9/store/skyline_motors";
    // The list of openings is not this test's own, so the test compares with its size before the
    // click.
    const std::size_t before = Android::Store::Openings().size();
    EXPECT_TRUE(Await(ClickTargetAndroid().ExecuteClick(AdUnit::Interstitial, info)));
    ASSERT_EQ(Android::Store::Openings().size(), before + 1);
    EXPECT_EQ(Android::Store::Openings().back().target, store) << "the redirect's page, not the ad's own";
    EXPECT_EQ(server.RequestCount(), 2);
}

}  // namespace

namespace {

using namespace Helvanta::CrossPromo::ApiConnector;

struct Listed {
    REFLECTED_RECORD(Listed);
    std::vector<std::string> games;
};

}  // namespace

// Ties the JSON key "games" to the member. It stands at global scope, hence the break between the
// unnamed namespaces.
DESCRIBE(Listed) { type.Field("games", &Listed::games); }

namespace {

TEST(CrossPromoRouteTest, PlaceholdersAreFilledByTheirWholeName) {
    EXPECT_EQ(Route("api/Whitelists/{productId}", {{"{productId}", "com.lurvan.nights"}}).Build(),
              "api/Whitelists/com.lurvan.nights");
    EXPECT_EQ(Route("api/get-skad-signature").Build(), "api/get-skad-signature");
    // The braces belong to the name: "productId" does not fill "{productId}", and the route throws
    // rather than keep an unfilled placeholder.
    EXPECT_THROW(Route("api/Whitelists/{productId}", {{"productId", "x"}}).Build(), std::out_of_range);
}

TEST_F(NetworkHandlerTest, AGetRequestReadsItsReplyOnceAndSaysWhyItFailed) {
    server.Serve("/api/list", {.status = 200, .body = R"({"games": ["velvet_harbor"]})"});
    JsonApiGetRequest<Listed> plain(server.Url(), Route("api/list"));
    EXPECT_THAT(Await(plain.SendAsync()).games, ElementsAre("velvet_harbor"));
    EXPECT_FALSE(server.LastRequest().headers.contains("accept")) << "kept, not sent";

    // Here the request has a header of its own, and the accept header is sent along with it,
    // unlike in the plain request above.
    JsonApiGetRequest<Listed> asked(server.Url(), Route("api/list"), {{"x-game", "nights"}});
    std::optional<Listed> answer;
    asked.Send([&](Listed listed) { answer = std::move(listed); });
    ASSERT_TRUE(RunUntilAnswered([&] { return answer.has_value(); }));
    EXPECT_EQ(server.LastRequest().headers.at("accept"), "application/json");
    EXPECT_EQ(server.LastRequest().headers.at("x-game"), "nights");
    int calls = 0;
    // Calls the base class's form, whose callback gets the request and not the record. No frame
    // runs before the count is checked, so the callback must run inside Send.
    asked.ApiGetRequest::Send([&](const ApiGetRequest&) { ++calls; });
    EXPECT_EQ(calls, 1) << "sent once; a finished request answers again at once";

    JsonApiGetRequest<Listed> missing(server.Url(), Route("api/none"));
    // A failed request still gives a record, an empty one. Callers have to ask HasSucceeded to
    // tell it from an empty list.
    EXPECT_TRUE(Await(missing.SendAsync()).games.empty());
    EXPECT_FALSE(missing.HasSucceeded());
    EXPECT_EQ(missing.ResponseCode(), 404);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("error defined by connection protocol")));
}

}  // namespace
