/*
 * Plays the web page's part by hand and checks what ad listeners hear, and also covers recorded
 * store openings, the more games markup reader and the still picture loader. Showing an ad puts it
 * on WebViewSide::Current(), Report gives the page's answer, and the event waits until RunFrames
 * hands it to the listener registered at that time. RecordingListener keeps the events in order of
 * arrival, so a test can compare ids, events and data in one go. The markup test needs no engine
 * and uses plain TEST.
 */
#include <fstream>

#include "engine/core/Content.h"
#include "sdk/crosspromo/gif/StillPicture.h"
#include "sdk/crosspromo/view/MoreGamesPage.h"
#include "sdk/crosspromo/view/WebViewPlugin.h"
#include "support/EngineFixture.h"

namespace Helvanta::CrossPromo {
namespace {

using namespace Android;

struct Heard {
    std::string adId, eventId, data;
    bool operator==(const Heard&) const = default;
};

class RecordingListener final : public WebViewAdEventListener {
public:
    void OnAdEventReceived(const std::string& adId, const std::string& eventId, const std::string& data) override {
        heard.push_back({adId, eventId, data});
    }
    std::vector<Heard> heard;
};

class WebViewPluginTest : public EngineFixture {
protected:
    WebViewPluginTest() {
        // No cards: the test plays the page.
        for (const WebViewKind kind :
             {WebViewKind::Banner, WebViewKind::Interstitial, WebViewKind::Rewarded, WebViewKind::MoreGames})
            WebViewSide::Current().SetPresenter(kind, {});
    }
};

TEST_F(WebViewPluginTest, APageAnswersInALaterFrameTheListenerSetLast) {
    const auto first = std::make_shared<RecordingListener>();
    const auto second = std::make_shared<RecordingListener>();
    WebViewInterstitial::SetAdEventListener(first);
    WebViewInterstitial::ShowInterstitial("ad-1", "/page.html", R"({"$asset_path_0$":"file:///c/i.gif"})");
    EXPECT_EQ(WebViewSide::Current().Showing(WebViewKind::Interstitial)->CreativePath(), "/c/i.gif");

    WebViewSide::Current().Report(WebViewKind::Interstitial, "ad-1", "shown", "true");
    // The swap comes between the report and the next frame: a listener captured at report time
    // would send the event to first.
    WebViewInterstitial::SetAdEventListener(second);
    EXPECT_THAT(second->heard, testing::IsEmpty());
    RunFrames(1);
    EXPECT_THAT(first->heard, testing::IsEmpty());
    EXPECT_THAT(second->heard, testing::ElementsAre(Heard{"ad-1", "shown", "true"}));
}

TEST_F(WebViewPluginTest, ABannerOverAnotherOverridesItAndAnUnloadReportsTheLastOne) {
    const auto listener = std::make_shared<RecordingListener>();
    WebViewBanner::SetAdEventListener(listener);
    WebViewBanner::ShowBanner("b1", "/banner.html", "{}");
    // Contents that are not JSON do not stop the banner; it is shown with empty contents, checked
    // through History()[1], the second show.
    WebViewBanner::ShowBanner("b2", "/banner.html", "not json");
    WebViewBanner::HideBanner();
    // Neither the hide nor the unload names an ad, so both reports carry b2; b1 got only its
    // override when b2 took its place.
    WebViewBanner::UnloadBanner();
    RunFrames(1);
    EXPECT_THAT(listener->heard, testing::ElementsAre(Heard{"b1", "override", ""}, Heard{"b2", "hidden", ""},
                                                      Heard{"b2", "unloaded", ""}));
    EXPECT_EQ(WebViewSide::Current().Showing(WebViewKind::Banner), nullptr);
    EXPECT_THAT(WebViewSide::Current().History()[1].contents, testing::IsEmpty());
}

TEST_F(WebViewPluginTest, TheStoreOnlyRecords) {
    Store::Open("com.android.vending", "https://play.google.com/store/apps/details?id=com.x");
    Store::OpenAppDirectly("com.y");
    ASSERT_EQ(Store::Openings().size(), 2u);
    EXPECT_EQ(Store::Openings()[0].target, "https://play.google.com/store/apps/details?id=com.x");
    EXPECT_EQ(Store::Openings()[1].call, "OpenAppDirectly");
}

// Two games count; the ones in the script, in the HTML comment and with an empty platform id must
// not.
TEST(MoreGamesPageTest, ReadsTheGamesFromTheMarkupAndNeverWhatAScriptWouldWrite) {
    const MoreGamesPage page = MoreGamesPage::Read(R"(<!DOCTYPE html><html><head><meta charset="utf-8">
        <base href="https://127.0.0.1:9/crosspromo/"><title>More games</title>
        <script>document.write('<li data-platform-id="evil">')</script><!-- <li data-bundle="old"> --></head>
        <body data-installed="$whitelist_0$">
          <a class="game" data-bundle="com.a" data-name="Sail &amp; Sell" data-icon="a/icon.png" data-tagline="Sail"></a>
          <li data-platform-id="com.b"><img src="/b/icon.png"> Game B </li>
          <li data-platform-id="">
        </body></html>)");
    EXPECT_EQ(page.title, "More games");
    ASSERT_EQ(page.games.size(), 2u);
    EXPECT_EQ(page.games[0].name, "Sail & Sell");
    EXPECT_EQ(page.games[0].tagline, "Sail");
    // A relative address is joined to the base's folder, while /b/icon.png below starts at the
    // host's root and loses /crosspromo/.
    EXPECT_EQ(page.games[0].iconUrl, "https://127.0.0.1:9/crosspromo/a/icon.png");
    // Without data-name the element's text serves as the name, with the blanks around it cut off.
    EXPECT_EQ(page.games[1].name, "Game B");
    EXPECT_EQ(page.games[1].iconUrl, "https://127.0.0.1:9/b/icon.png");
    EXPECT_THAT(MoreGamesPage::Read("<a data-bundle='x' data-name=\"unclosed").games, testing::IsEmpty());
}

TEST_F(WebViewPluginTest, TheStillPictureIsReadOnlyWithinTheBoundsItsHeaderClaims) {
    const std::filesystem::path folder = Scratch();
    // Binary mode matters because the PNG signature holds carriage return and newline bytes that
    // text mode may translate.
    const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return folder / name;
    };
    // A PNG header that claims 100000 x 100000 pixels: refused from its first 24 bytes.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,    13,
                                     'I',  'H', 'D', 'R', 0,    1,    0x86, 0xA0, 0, 1, 0x86, 0xA0};
    std::string problem;
    // The file ends after the header too, so the size in the message shows which check refused it.
    EXPECT_EQ(LoadStillPicture(write("huge.png", png), &problem), std::nullopt);
    EXPECT_THAT(problem, testing::HasSubstr("100000x100000"));
    // The width is big-endian 00 01 86 A0, that is 65536 + 34304 + 160 = 100000, and the height
    // has the same bytes.
    EXPECT_EQ(PeekPictureSize(png), std::pair(100000, 100000));
    EXPECT_EQ(LoadStillPicture(write("text.png", {'h', 'e', 'l', 'l', 'o'}), &problem), std::nullopt);
    EXPECT_EQ(LoadStillPicture(folder / "missing.png", &problem), std::nullopt);

    const std::optional<Picture> icon = LoadStillPicture(*Content::Find("crosspromo/moon_bakery/icon.png"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 512);
    // A GIF shows its first frame, and only when the whole file reads.
    const std::string banner = Content::Read("crosspromo/noodle_rush/banner.gif");
    const std::vector<std::uint8_t> bytes(banner.begin(), banner.end());
    // The whole file is loaded first, so the failure of the half below can only come from the cut.
    const std::optional<Picture> still = LoadStillPicture(write("banner.gif", bytes));
    ASSERT_TRUE(still);
    EXPECT_EQ(std::pair(still->width, still->height), std::pair(640, 100));
    EXPECT_EQ(LoadStillPicture(write("cut.gif", {bytes.begin(), bytes.begin() + bytes.size() / 2}), &problem),
              std::nullopt);
    EXPECT_THAT(problem, testing::HasSubstr("damaged"));
}

}  // namespace
}  // namespace Helvanta::CrossPromo
