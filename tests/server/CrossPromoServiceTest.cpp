/*
 * Plays the game's part against the cross-promotion routes: it asks for queues and the list of
 * more games, follows the addresses in the answers, and makes the tracking calls. The fixture
 * builds a small catalogue whose games differ in store, creatives and bundle id, so that each rule
 * for leaving a game out has a case. Tracking results are read from the database, not from an
 * answer of the service, mostly after a restart.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "server/crosspromo/TrackingCounts.h"
#include "server/support/ServiceFixture.h"

namespace {

using nlohmann::json;
using testing::ElementsAre;

class CrossPromoServiceTest : public ServiceFixture {
protected:
    // A content of the test's own: the shipped settings and pages, the catalogue below, and creatives of its own.
    CrossPromoServiceTest() {
        _content = Folder() / "content";
        // The crosspromo folder must exist before the templates are copied into it, because copy
        // creates only the last folder of its target. Without a recursive option it takes the
        // files directly in the source folder, not those in its subfolders.
        std::filesystem::create_directories(_content / "crosspromo");
        std::filesystem::copy(Service::ShippedContent() / "server", _content / "server");
        std::filesystem::copy(Service::ShippedContent() / "crosspromo/templates", _content / "crosspromo/templates");
        // Only two games can be offered: Moon Bakery has no Google Play page, and the bundle id of
        // Lurvan Nights is the productId that Query sends, so it is the asking game itself.
        Write("crosspromo/games.json", R"({"campaign": "house-7", "utmSource": "nights", "games": [
            {"id": "velvet_harbor", "name": "Velvet Harbor", "bundleId": "com.test.harbor", "stores": ["googlePlay"]},
            {"id": "noodle_rush", "name": "Noodle Rush", "bundleId": "com.test.noodles", "stores": ["googlePlay"]},
            {"id": "moon_bakery", "name": "Moon Bakery", "bundleId": "com.test.bakery", "stores": ["appStore"]},
            {"id": "lurvan", "name": "Lurvan Nights", "bundleId": "com.test.self", "stores": ["googlePlay"]}]})");
        // The text of each creative is its own game and file name, so a response body tells which
        // file was served.
        for (const char* game : {"velvet_harbor", "noodle_rush", "moon_bakery", "lurvan"})
            for (const char* file : {"icon.png", "banner.gif", "interstitial.gif", "rewarded.gif"})
                Write(std::string("crosspromo/") + game + "/" + file, std::string(game) + "/" + file);
        // Noodle Rush has no rewarded creative yet.
        std::filesystem::remove(_content / "crosspromo/noodle_rush/rewarded.gif");
        // The content is complete and the option set before Restart, so the service comes up on
        // this catalogue.
        _options.content = _content;
        Restart();
    }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((_content / path).parent_path());
        std::ofstream(_content / path, std::ios::binary) << text;
    }

    // A full and valid query of the kind the game sends; a test passes only what it wants
    // different.
    static json Query(json changes = json::object()) {
        json query = {{"productId", "com.test.self"},
                      {"queueName", "default"},
                      {"idfa", "00000000-0000-0000-0000-000000000000"},
                      {"idfv", nullptr},
                      {"gaid", nullptr},
                      {"userCountry", "PL"},
                      {"userRegion", "PL"},
                      {"resolution", {{"width", 1280}, {"height", 720}}},
                      {"osType", "android"},
                      {"osVersion", "Linux"},
                      {"deviceMemory", 0},
                      {"userAgent", nullptr},
                      {"supportedClickTargets", {"android", "web"}},
                      {"adUnits", {"banner", "embedded", "rewarded", "interstitial", "interactiveIcons"}},
                      {"deviceModel", "Desk"}};
        // A merge patch replaces lists whole and merges objects key by key: a changed width leaves
        // the height at 720. A null in the changes removes the key instead of setting it to null.
        query.merge_patch(changes);
        return query;
    }

    json Post(const std::string& route, const json& query) {
        const ServiceClient::Answer answer = Client().Post(route, query.dump(), "application/json");
        EXPECT_EQ(answer.status, 200) << answer.body;
        // A body that isn't JSON gives a discarded value instead of an exception here.
        return json::parse(answer.body, nullptr, false);
    }

    // The path of one of the service's own addresses.
    static std::string PathOf(const std::string& url) {
        EXPECT_TRUE(url.starts_with("https://127.0.0.1:")) << url;
        return url.substr(url.find('/', std::string("https://").size()));
    }

    std::vector<TrackingCounts::Count> Counts() {
        std::vector<TrackingCounts::Count> counts;
        // The transaction is handed only to the callback, so the result goes out through the
        // captured list.
        OpenDatabase()->Read([&](Storage::Transaction& transaction) { counts = TrackingCounts::All(transaction); });
        return counts;
    }

    std::filesystem::path _content;
};

// Keeps the order of the queue, so the checks with ElementsAre cover the order of the games too.
std::vector<std::string> Names(const json& queue) {
    std::vector<std::string> names;
    for (const json& item : queue.at("queue")) names.push_back(item.at("productName"));
    return names;
}

TEST_F(CrossPromoServiceTest, AQueueHoldsEveryOtherGameWithAGooglePlayPageAndTheUnitsCreative) {
    const json reply = Post("/api/runtime/queue", Query());
    EXPECT_EQ(reply.at("productId"), "com.test.self");
    EXPECT_EQ(reply.at("waterfallId"), "house-7");
    ASSERT_EQ(reply.at("queues").size(), 5u);
    std::map<std::string, json> queues;
    // Keyed by ad unit, so the checks below don't depend on the order in which the queues come.
    for (const json& queue : reply.at("queues")) queues[queue.at("adUnit")] = queue;
    EXPECT_THAT(Names(queues.at("banner")), ElementsAre("Velvet Harbor", "Noodle Rush"));
    EXPECT_THAT(Names(queues.at("rewarded")), ElementsAre("Velvet Harbor")) << "no creative, no item";

    const json& item = queues.at("interstitial").at("queue").at(0);
    // The two assets are told apart by position below: the HTML page comes first, the GIF second.
    ASSERT_EQ(item.at("assets").size(), 2u);
    EXPECT_EQ(item.at("assets").at(0).at("adUnitFormat"), "htmlInterstitialFormat");
    EXPECT_EQ(item.at("assets").at(1).at("adUnitFormat"), "videoInterstitialFormat");
    const json& store = item.at("clickTargets").at("googlePlay");
    EXPECT_EQ(store.at("bundleId"), "com.test.harbor");
    EXPECT_EQ(store.at("utmSource"), "nights");

    // Every address in it is the service's own, and answers.
    const ServiceClient::Answer creative = Client().Get(PathOf(item.at("assets").at(1).at("url")));
    EXPECT_EQ(creative.status, 200);
    // The body is the text that the fixture wrote for this one file, which proves both the game
    // and the unit.
    EXPECT_EQ(creative.body, "velvet_harbor/interstitial.gif");
    EXPECT_EQ(creative.contentType, "image/gif");
    // The placeholder is still in the page as served; the service doesn't fill it in.
    EXPECT_THAT(Client().Get(PathOf(item.at("assets").at(0).at("url"))).body, testing::HasSubstr("$asset_path_0$"));
    EXPECT_EQ(Client().Get(PathOf(store.at("url"))).status, 200);
    EXPECT_THAT(Client().Get("/templates/banner-container.html").body, testing::HasSubstr("$asset_path_0$"));

    // Only the units asked for.
    const json banners = Post("/api/runtime/queue", Query({{"adUnits", {"banner", "video"}}}));
    ASSERT_EQ(banners.at("queues").size(), 1u);
    EXPECT_EQ(banners.at("queues").at(0).at("adUnit"), "banner");
}

TEST_F(CrossPromoServiceTest, AQueryWithoutItsFifteenKeysOrWithKeysOfTheWrongKindIsRefused) {
    for (const char* key :
         {"productId", "queueName", "idfa", "idfv", "gaid", "userCountry", "userRegion", "resolution", "osType",
          "osVersion", "deviceMemory", "userAgent", "supportedClickTargets", "adUnits", "deviceModel"}) {
        // Each round starts from a full query, so exactly one key is missing. Keys that Query
        // sends as null, such as gaid, are refused as well when absent: null is a value, a missing
        // key is not.
        json query = Query();
        query.erase(key);
        EXPECT_EQ(Client().Post("/api/runtime/queue", query.dump(), "application/json").status, 400) << key;
    }
    // An empty product id, a string for a list, a number within a list, a word for a width and a
    // word for a number. Each replaces one valid value, so nothing else can cause the refusal.
    for (const json& changes : {json{{"productId", ""}}, json{{"adUnits", "banner"}}, json{{"adUnits", {1}}},
                                json{{"resolution", {{"width", "wide"}}}}, json{{"deviceMemory", "lots"}}}) {
        EXPECT_EQ(Client().Post("/api/runtime/queue", Query(changes).dump(), "application/json").status, 400)
            << changes;
    }
    // JSON that breaks off in the middle is a bad request too, here on the other queue route.
    EXPECT_EQ(Client().Post("/api/runtime/MoreGamesQueue", "{\"queues\":", "application/json").status, 400);
}

TEST_F(CrossPromoServiceTest, TheMoreGamesListNamesEachGameWithItsPageAndTrackingAndTheListPageItsIcons) {
    json query = Query({{"adUnits", {"moreGames"}}});
    // Assigned directly, since a null passed through Query would remove the keys and the query
    // would be refused.
    query["queueName"] = query["osVersion"] = nullptr;  // as the game sends it
    const json reply = Post("/api/runtime/MoreGamesQueue", query);
    // Keyed by bundle id, with the same two games as in the queues.
    EXPECT_EQ(reply.at("clickTargets").size(), 2u);
    EXPECT_TRUE(reply.at("clickTargets").contains("com.test.noodles"));
    EXPECT_FALSE(reply.at("clickTargets").contains("com.test.bakery")) << "no Google Play page";
    EXPECT_EQ(reply.at("analytics").at("com.test.harbor").at("onClick").size(), 1u);

    // The page is fetched from the address in the reply, so this also shows that the address
    // works.
    const std::string page = Client().Get(PathOf(reply.at("htmlUrl"))).body;
    EXPECT_THAT(page, testing::HasSubstr("data-name=\"Velvet Harbor\""));
    EXPECT_THAT(page, testing::HasSubstr("/creatives/velvet_harbor/icon.png"));
}

TEST_F(CrossPromoServiceTest, EachTrackingCallCountsOnceAndTheCountsOutlastARestart) {
    const json reply = Post("/api/runtime/queue", Query({{"adUnits", {"banner"}}}));
    const json& item = reply.at("queues").at(0).at("queue").at(0);
    // The address is used as received, macros included, since the service must accept what it
    // hands out.
    const std::string impression = PathOf(item.at("analytics").at("onImpression").at(0).at("uri"));
    const std::string click = PathOf(item.at("analytics").at("onClick").at(0).at("uri"));
    EXPECT_THAT(impression, testing::HasSubstr("{CAMPAIGN_ID}")) << "the game fills in the macros";

    // These calls carry no id of their own, so three equal requests are three impressions. The
    // added parameters are ones the service didn't put there, and they must not lead to a refusal.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Client().Get(impression + "&af_ad_id=a&af_sub3=internal-fill").status, 200);
    EXPECT_EQ(Client().Get(click).status, 200);
    // An unknown game or unit is refused and must leave no row, which the count of two rows below
    // confirms.
    EXPECT_EQ(Client().Get("/track/click?game=nobody&unit=banner").status, 404);
    EXPECT_EQ(Client().Get("/track/click?game=velvet_harbor&unit=billboard").status, 404);
    // What is read afterwards has outlived the service that counted it.
    Restart();

    const std::vector<TrackingCounts::Count> counts = Counts();
    ASSERT_EQ(counts.size(), 2u);
    // The click comes first in the list although the impressions were sent first.
    EXPECT_EQ(counts[0].kind, "click");
    EXPECT_EQ(counts[0].count, 1);
    EXPECT_EQ(counts[1].kind, "impression");
    EXPECT_EQ(counts[1].game, "velvet_harbor");
    EXPECT_EQ(counts[1].unit, "banner");
    EXPECT_EQ(counts[1].count, 3);
}

// The game names each impression and sends it again when its answer was lost; the service counted it the first time.
TEST_F(CrossPromoServiceTest, ACallThatNamesItselfCountsOnceHoweverOftenItComesAlsoAfterARestart) {
    // Written out by hand, so that each request differs from the others only in its call id.
    const std::string impression = "/track/impression?game=velvet_harbor&unit=banner";
    EXPECT_EQ(Client().Get(impression + "&call=first-1").status, 200);
    EXPECT_EQ(Client().Get(impression + "&call=first-1").status, 200) << "a resend is answered as the first was";
    EXPECT_EQ(Client().Get(impression + "&call=second").status, 200);
    // The id is per kind: a click of the same name is a call of its own.
    EXPECT_EQ(Client().Get("/track/click?game=velvet_harbor&unit=banner&call=first-1").status, 200);
    // An id that is empty, or holds a space, a slash, or a quote and semicolon, is refused
    // outright and not counted without an id.
    for (const char* bad : {"", "a%20b", "a/b", "%27%3B"})
        EXPECT_EQ(Client().Get(impression + "&call=" + bad).status, 400) << bad;
    // One character over the limit; the id of 64 characters sent after the restart is the longest
    // one accepted.
    EXPECT_EQ(Client().Get(impression + "&call=" + std::string(65, 'a')).status, 400);
    Restart();
    // The ids already seen must be stored with the counts: kept in memory alone, this one would
    // count again and make four.
    EXPECT_EQ(Client().Get(impression + "&call=first-1").status, 200);
    EXPECT_EQ(Client().Get(impression + "&call=" + std::string(64, 'a')).status, 200);

    const std::vector<TrackingCounts::Count> counts = Counts();
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].kind, "click");
    EXPECT_EQ(counts[0].count, 1);
    EXPECT_EQ(counts[1].kind, "impression");
    // Five impression calls were accepted, three of them with first-1, which leaves three
    // different ids.
    EXPECT_EQ(counts[1].count, 3);
}

TEST_F(CrossPromoServiceTest, OnlyTheCataloguesCreativesAndPagesAreServed) {
    // Steps out of the folder, plain and encoded, a game's folder without a file, a file that is
    // no creative, unknown games, and a template that isn't on offer. They all get the same 404,
    // and the body is checked for settings as well.
    for (const char* path :
         {"/creatives/velvet_harbor/../../server/service.json", "/creatives/velvet_harbor",
          "/creatives/velvet_harbor/games.json", "/creatives/nobody/icon.png", "/creatives/%2e%2e/server/service.json",
          "/templates/../crosspromo/games.json", "/templates/secret.html", "/store/nobody"}) {
        const ServiceClient::Answer answer = Client().Get(path);
        EXPECT_EQ(answer.status, 404) << path;
        EXPECT_THAT(answer.body, testing::Not(testing::HasSubstr("authenticationSecretKey"))) << path;
    }
    // The game is in the catalogue and the name is that of a creative, but the fixture removed the
    // file: that too is a 404, not a server error.
    EXPECT_EQ(Client().Get("/creatives/noodle_rush/rewarded.gif").status, 404) << "not drawn yet";
}

}  // namespace
