/*
 * Exercises the Android side of the cross-promotion: store links, the reading of page events, and
 * the controller that turns a click event from the page into a call on a click target. The
 * controller tests share three ads with the controller under test and read the outcome back from
 * those ads and from a noting target. Events go in through a static call and are checked after two
 * frames have been run.
 */
#include <gmock/gmock.h>

#include "sdk/crosspromo/CrossPromoService.h"
#include "sdk/crosspromo/view/AndroidSide.h"
#include "sdk/crosspromo/view/MoreGames.h"
#include "sdk/crosspromo/view/WebViewAds.h"
#include "support/EngineFixture.h"

namespace Helvanta::CrossPromo {
namespace {

TEST(AndroidStoreTest, BuildsEachStoresLinkAndRefusesAnUnknownStore) {
    struct Case {
        std::string vendor, utm, link;
    };
    // An empty utm leaves the link as it is; a filled one is added behind "&utm_source=", so
    // "com.g" with "lurvan" ends in "com.g&utm_source=lurvan".
    const Case cases[] = {
        {"com.android.vending", "", "https://play.google.com/store/apps/details?id=com.g"},
        {"com.android.vending", "lurvan", "https://play.google.com/store/apps/details?id=com.g&utm_source=lurvan"},
        {"com.amazon.venezia", "", "https://www.amazon.com/gp/mas/dl/android?p=com.g"},
        {"com.sec.android.app.samsungapps", "lurvan", "samsungapps://ProductDetail/com.g&utm_source=lurvan"},
    };
    for (const Case& c : cases) EXPECT_EQ(AndroidStore::GetStoreLink("com.g", c.vendor, c.utm), c.link) << c.vendor;
    // A vendor without a link form throws; no other store stands in for it.
    EXPECT_THROW(AndroidStore::GetStoreLink("com.g", "com.other.store", ""), std::invalid_argument);
}

TEST(AndroidStoreTest, PageEventsReadTheirBooleansAndSplitData) {
    // Case and surrounding whitespace do not count, but the rest must be exactly the word: "
    // TRUE\n" is true, while "truely" and "1" are false.
    for (const char* yes : {"true", "True", " TRUE\n"}) EXPECT_TRUE(ReadBool(yes)) << yes;
    for (const char* no : {"false", "1", "yes", "", "truely"}) EXPECT_FALSE(ReadBool(no)) << no;
    const WebEventData click = ReadWebEventData(R"({"links": ["U"], "platformId": "P"})");
    EXPECT_EQ(click.platformId, "P");
    EXPECT_THAT(click.links, testing::ElementsAre("U"));
    EXPECT_THAT(ReadWebAppImpressEvent(R"({"data": [{"platformId": "A"}, {"platformId": "B"}]})"), testing::SizeIs(2));
    // Text that is no complete JSON comes out as invalid_argument, not as an empty event.
    EXPECT_THROW(ReadWebEventData("{"), std::invalid_argument);
    EXPECT_EQ(FileUri("/data/cache/a b.gif"), "file:///data/cache/a%20b.gif");
}

// A click target of the test's own, that notes what it is asked to open.
class NotingClickTarget final : public ClickTarget {
public:
    Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo) override {
        // The suffix is read from the ad at the moment of the call, so the note shows whether the
        // ad counted as installed when the click was handed over.
        clicked.push_back(adInfo->BundleId() + (adInfo->IsInstalled() ? " installed" : ""));
        co_return true;
    }
    using ClickTarget::ExecuteClick;
    bool MatchStoreUrl(const std::string&) const override { return false; }
    std::vector<std::string> clicked;
};

class MoreGamesControllerTest : public EngineFixture {
protected:
    MoreGamesControllerTest() {
        for (const std::string id : {"com.a", "com.b", "com.c"}) {
            auto info = std::make_shared<DisplayedAdInfo>();
            info->bundleId = id;
            infos[id] = info;
        }
        controller.Initialize();
        controller.SetClickTarget(target);
        // The page is never fetched: its address answers nobody.
        controller.SetMoreGamesData("http://127.0.0.1:9/more-games.html", infos);
    }
    ~MoreGamesControllerTest() override { controller.Deinitialize(); }

    std::map<std::string, AdInfoPtr> infos;
    // Declared before the controller, as the ads are, so both are destroyed after it.
    std::shared_ptr<NotingClickTarget> target = std::make_shared<NotingClickTarget>();
    MoreGamesController controller;
};

TEST_F(MoreGamesControllerTest, WithoutAFilterEveryGameCountsAsNotInstalledAndItsClickRuns) {
    MoreGamesController::HandleAdEvent("page", "click", R"({"type": "click", "platformId": "com.b"})");
    // No ad has the key "com.x", so this event must leave no trace in the target's list.
    MoreGamesController::HandleAdEvent("page", "click", R"({"type": "click", "platformId": "com.x"})");
    RunFrames(2);
    EXPECT_THAT(target->clicked, testing::ElementsAre("com.b"));
    EXPECT_TRUE(infos["com.b"]->AlreadyClicked());
    EXPECT_EQ(controller.CheckLocalFilter(), "");
    TakeErrors();
}

TEST_F(MoreGamesControllerTest, ThePageLearnsWhichGamesAreInstalledAndAClickOnOneMarksIt) {
    CrossPromoService service;
    auto filter = std::make_shared<Android::AdFilterAndroid>();
    service.SetAdFilter(filter);
    controller.Attach(service);
    filter->AddToFilter(AdFilterArgs("com.a", "com.a"));
    EXPECT_EQ(controller.CheckLocalFilter(), "com.a");
    filter->AddToFilter(AdFilterArgs("com.c", "com.c"));
    // A game added twice is still listed once.
    filter->AddToFilter(AdFilterArgs("com.c", "com.c"));
    EXPECT_EQ(controller.CheckLocalFilter(), "com.a, com.c");
    MoreGamesController::HandleAdEvent("page", "click", R"({"type": "click", "platformId": "com.c"})");
    RunFrames(2);
    EXPECT_THAT(target->clicked, testing::ElementsAre("com.c installed"));
    TakeErrors();
}

}  // namespace
}  // namespace Helvanta::CrossPromo
