/*
 * Drives the maker's own ads in a launched game and compares three views of them: the ad objects'
 * events, what the screen shows, and the tracking calls the service has counted. A test usually
 * waits until an ad of its unit is available, subscribes to its events, shows it and then acts
 * through taps by control name. Ads, pages and counts arrive some time after the action that
 * causes them, so most checks poll through WaitFor, which also keeps the game running. The counts
 * come straight from the service's database in the profile folder.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include "ads/banners/BannerStrip.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "platform/ExternalLinks.h"
#include "sdk/core/Core.h"
#include "sdk/crosspromo/CrossPromoService.h"
#include "sdk/crosspromo/view/AdCards.h"
#include "sdk/crosspromo/view/IconScreens.h"
#include "sdk/crosspromo/view/RewardedAd.h"
#include "sdk/crosspromo/view/Samples.h"
#include "sdk/crosspromo/view/WebViewAds.h"
#include "sdk/crosspromo/view/WebViewPlugin.h"
#include "sdk/ui/IUIService.h"
#include "support/game/LaunchFixture.h"

namespace {

using namespace Helvanta;
using namespace Helvanta::CrossPromo;
using testing::Contains;
using testing::HasSubstr;

// The maker's ads in the running game, against the game's own service: what the player sees of them, and what the
// service counts.
class CrossPromoLaunchTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchToReady();
        _opened = ExternalLinks::Opened().Subscribe([this](const std::string& url) { opened.push_back(url); });
    }

    CrossPromoService& Service() { return *Core::GetService<CrossPromoService>(); }

    // Looks before it waits, so a condition that already holds costs no game time. The default of
    // 20 seconds in steps of 0.25 makes up to 80 looks in the loop.
    bool WaitFor(const std::function<bool()>& condition, double seconds = 20) {
        for (double waited = 0; waited < seconds; waited += 0.25) {
            if (condition()) return true;
            game->Wait(0.25);
        }
        // One last look, for a change that came during the final wait.
        return condition();
    }

    // Expects rather than asserts, because an assertion can't leave a function that returns a
    // value. Callers check the pointer themselves.
    AdPtr ReadyAd(AdUnit unit) {
        EXPECT_TRUE(WaitFor([&] { return Service().IsAdAvailable(unit); })) << Enum::Name(unit);
        return Service().GetAd(unit);
    }

    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        const Playtest::Answer seen = game->Run("see");
        for (const auto& text : seen["texts"]) texts.push_back(text["text"]);
        return texts;
    }

    // Null while there is no UI service or no such window. The window is looked up anew on each
    // call, so conditions that poll it test for null first.
    CrossPromoPageWindow* Page() {
        const Ref<UI::IUIService> ui = Core::GetService<UI::IUIService>();
        return ui ? ui->GetWindow<CrossPromoPageWindow>() : nullptr;
    }

    // The service's count of that kind of tracking call, for one unit.
    std::int64_t Counted(const std::string& kind, const std::string& unit) const {
        // Opens the database afresh and read-only for each count, beside the service that writes
        // it. If it can't be opened or queried the count stays 0, so polling may begin early; an
        // expected 0 therefore proves little unless a higher count was seen before.
        sqlite3* db = nullptr;
        std::int64_t count = 0;
        if (sqlite3_open_v2((options.profile / "service.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            // The sum over no rows is null in SQL, and coalesce turns that into 0.
            if (sqlite3_prepare_v2(
                    db, "SELECT coalesce(sum(count), 0) FROM crosspromo_tracking WHERE kind = ? AND unit = ?", -1,
                    &statement, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(statement, 1, kind.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(statement, 2, unit.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(statement) == SQLITE_ROW) count = sqlite3_column_int64(statement, 0);
            }
            // Runs also when preparing failed, as finalizing a null statement does nothing.
            sqlite3_finalize(statement);
        }
        // Outside the check above, because a failed open can still leave a handle to close.
        sqlite3_close(db);
        return count;
    }

    // A banner of the maker's once it is on the screen, or none.
    AdPtr ShowBanner() {
        const AdPtr banner = ReadyAd(AdUnit::Banner);
        if (!banner) return nullptr;
        bool shown = false;
        // Subscribed before Show, so that an event raised during the call isn't missed.
        const Subscription onShown = banner->Shown.Subscribe([&] { shown = true; });
        banner->Show();
        return WaitFor([&] { return shown; }) ? banner : nullptr;
    }

    // The scene of interactive icons, once both its screens show their icons.
    struct IconsScene {
        // Owned by the test that asked for it, which destroys the scene at its end. If the ads or
        // the icons don't come in time the whole struct is empty, so callers check single and
        // overlay first.
        Ref<SceneObject> scene;
        Ref<InteractiveIconsUiSingleDisplay> single;
        Ref<InteractiveIconsUiOverlay> overlay;
    };
    IconsScene ShowIconsScene() {
        if (!WaitFor([&] { return Service().IsAdAvailable(AdUnit::InteractiveIcon); })) return {};
        IconsScene icons{.scene = Template<SceneObject>("scenes/CrossPromoIcons").Instantiate()};
        icons.single = icons.scene->GetComponentInChildren<InteractiveIconsUiSingleDisplay>();
        icons.overlay = icons.scene->GetComponentInChildren<InteractiveIconsUiOverlay>();
        // Both screens must be ready in the same look; one alone would leave positions and
        // impressions unsettled.
        if (!WaitFor([&] { return icons.single->IsVisible() && icons.overlay->IsShowing(); })) return {};
        return icons;
    }

    // Where the player sees that control now, in screen pixels from the top left.
    std::optional<Rect> RectOf(const std::string& name) {
        const Playtest::Answer seen = game->Run("see");
        for (const auto& control : seen["tappable"])
            if (control.value("name", "") == name) {
                const auto& r = control["rect"];
                return Rect{r[0], r[1], r[2], r[3]};
            }
        // No rectangle means that the player can't tap the control now, whether it is absent or
        // out of reach.
        return std::nullopt;
    }

    // Declared before the subscription that fills it and so destroyed after it.
    std::vector<std::string> opened;

private:
    Subscription _opened;
};

TEST_F(CrossPromoLaunchTest, TheMoreGamesListShowsTheMakersGamesAndAPlayRecordsTheStorePageItWouldOpen) {
    const AdPtr list = ReadyAd(AdUnit::MoreGames);
    ASSERT_TRUE(list);
    list->Show();
    ASSERT_TRUE(WaitFor([&] { return Page() && Page()->IsVisible(); }));
    game->Wait(1);
    const std::vector<std::string> texts = Texts();
    for (const char* name : {"Velvet Harbor", "Noodle Rush", "Skyline Motors", "Moon Bakery"})
        EXPECT_THAT(texts, Contains(name));
    // One impression for each of the four games listed.
    EXPECT_TRUE(WaitFor([&] { return Counted("impression", "moreGames") == 4; }));
    // Each icon is decoded at about the size that its row shows it, not whole.
    game->Draw();
    int icons = 0;
    for (const Ref<Image>& image : Page()->Node().GetComponentsInChildren<Image>()) {
        const Texture* texture = image->GetSprite().GetTexture();
        // Other images on the page, and icons with no texture yet, are passed over.
        if (image->Node().Name() != "Icon" || !texture) continue;
        ++icons;
        // At least as wide as it is painted, so it isn't blurred by enlarging, and at most half as
        // wide again: an icon painted 100 pixels wide may have a texture of 100 to 150.
        EXPECT_GE(texture->Width(), image->PaintedPixels().x);
        EXPECT_LE(texture->Width(), 1.5f * image->PaintedPixels().x);
    }
    // Without this count the loop would also pass on a page with no icons.
    EXPECT_EQ(icons, 4);

    game->Run("tap Play");
    // The store page is recorded in one of two places, as an external link or as an opening of the
    // Android store, and either will do.
    ASSERT_TRUE(WaitFor([&] { return !opened.empty() || !Android::Store::Openings().empty(); }));
    const std::string page = opened.empty() ? Android::Store::Openings().front().target : opened.front();
    EXPECT_THAT(page, HasSubstr("/store/"));
    EXPECT_TRUE(WaitFor([&] { return Counted("click", "moreGames") == 1; }));
}

TEST_F(CrossPromoLaunchTest, AnInterstitialShowsItsCreativeCountsOneImpressionAndLetsTheBannersBackAfterItCloses) {
    const AdPtr interstitial = ReadyAd(AdUnit::Interstitial);
    ASSERT_TRUE(interstitial);
    bool shown = false, hidden = false;
    // Both subscriptions stand before Show, and the flags they set outlive them.
    const Subscription onShown = interstitial->Shown.Subscribe([&] { shown = true; });
    const Subscription onHidden = interstitial->Hidden.Subscribe([&] { hidden = true; });
    interstitial->Show();
    ASSERT_TRUE(WaitFor([&] { return shown; }));
    EXPECT_TRUE(Service().IsFullscreenAdCurrentlyDisplayed());
    EXPECT_TRUE(WaitFor([&] { return Counted("impression", "interstitial") == 1; }));
    game->Wait(1);
    game->Run("tap Close");
    ASSERT_TRUE(WaitFor([&] { return hidden; }));
    EXPECT_FALSE(Service().IsFullscreenAdCurrentlyDisplayed());
    // Leaves time for a second impression to arrive, which the next check would then see.
    game->Wait(2);
    EXPECT_EQ(Counted("impression", "interstitial"), 1);
}

TEST_F(CrossPromoLaunchTest, APageThatFailedToShowHoldsBackNoBanner) {
    // The cast gives access to the identifier by which the page's events find their ad.
    const auto interstitial = std::dynamic_pointer_cast<Interstitial>(ReadyAd(AdUnit::Interstitial));
    ASSERT_TRUE(interstitial);
    bool failed = false;
    const Subscription onFailed = interstitial->ShowFailed.Subscribe([&] { failed = true; });
    // Plays the page's own answer that it was not shown, without showing anything. The failure
    // must be raised within this call, as no game time runs before the check.
    Interstitial::HandleAdEvent(interstitial->Identifier(), "shown", "false");
    EXPECT_TRUE(failed);
    EXPECT_FALSE(Service().IsFullscreenAdCurrentlyDisplayed());
    // A fullscreen ad still taken for displayed would keep the banner from appearing here.
    EXPECT_TRUE(ShowBanner());
}

TEST_F(CrossPromoLaunchTest, ARewardedAdPlayedToItsEndGrantsTheRewardAndOneClosedEarlyDoesNot) {
    // The watched round comes first, so the second also shows that a granted reward doesn't carry
    // over to the next ad.
    for (const bool watched : {true, false}) {
        const auto rewarded = std::dynamic_pointer_cast<Rewarded>(ReadyAd(AdUnit::Rewarded));
        ASSERT_TRUE(rewarded);
        // Empty until the ad has closed, which tells no answer yet from an answer of false.
        std::optional<bool> result;
        const Subscription closed = rewarded->HiddenWithResult.Subscribe([&](bool granted) { result = granted; });
        rewarded->Show();
        ASSERT_TRUE(WaitFor([&] { return Page() && Page()->IsVisible(); }));
        // Half a second beyond the time that earns the reward. The other round closes as soon as
        // the page is visible.
        if (watched) game->Wait(CrossPromoPageWindow::RewardSeconds + 0.5);
        game->Run("tap Close");
        ASSERT_TRUE(WaitFor([&] { return result.has_value(); }));
        EXPECT_EQ(*result, watched);
        // The ad's own answer must agree with the one its event gave.
        EXPECT_EQ(rewarded->GrantReward(), watched);
        game->Wait(1);
    }
}

TEST_F(CrossPromoLaunchTest, IconsPlacedByASceneShowTheMakersGamesAndATapGivesWayToTheNextGame) {
    const IconsScene icons = ShowIconsScene();
    ASSERT_TRUE(icons.single && icons.overlay);
    const auto& [scene, single, overlay] = icons;
    EXPECT_EQ(overlay->IconCount(), 2);
    // A set, so that a game shown twice would count once: the single icon and the two of the
    // overlay must make three different games.
    std::set<std::string> games = {single->Ad()->DisplayedAdInfo()->BundleId()};
    for (const auto& icon : overlay->Ads()) games.insert(icon->DisplayedAdInfo()->BundleId());
    EXPECT_EQ(games.size(), 3u);
    EXPECT_TRUE(WaitFor([&] { return Counted("impression", "interactiveIcons") == 3; }));

    game->Run("tap Single0");
    EXPECT_TRUE(WaitFor([&] { return Counted("click", "interactiveIcons") == 1; }));
    ASSERT_TRUE(WaitFor([&] { return single->IsVisible(); }));
    // The new game is none of the three on show before the tap, so it repeats neither the tapped
    // one nor those of the overlay.
    EXPECT_FALSE(games.contains(single->Ad()->DisplayedAdInfo()->BundleId()));
    scene->Destroy();
}

TEST_F(CrossPromoLaunchTest, TheIconsKeepClearOfTheScreensNotchAndRoundedCorners) {
    const IconsScene icons = ShowIconsScene();
    ASSERT_TRUE(icons.single && icons.overlay);
    const auto& [scene, single, overlay] = icons;
    // Measured before the insets change, as the checks below compare movements and not fixed
    // places.
    const std::optional<Rect> top = RectOf("Icon0"), bottom = RectOf("Single0");
    ASSERT_TRUE(top && bottom);

    // The first inset is at the top and the second at the bottom, in screen pixels.
    Screen::SetNotchInsets(60, 34);
    // The layout follows in a later frame, not within the call.
    game->Wait(0.2);
    const std::optional<Rect> topWithNotch = RectOf("Icon0"), bottomWithNotch = RectOf("Single0");
    ASSERT_TRUE(topWithNotch && bottomWithNotch);
    EXPECT_NEAR(topWithNotch->y - top->y, 60, 1) << "the row moves down by the notch";
    // Positions count from the top, so moving up makes y smaller and the difference is taken the
    // other way round.
    EXPECT_NEAR(bottom->y - bottomWithNotch->y, 34, 1) << "the single icon moves up by the rounded corners";
    // The row is moved, not squeezed into the room that is left.
    EXPECT_EQ(topWithNotch->Size(), top->Size());
    // The held inset is in layout units, 1080 to a width of 540 pixels, so about 120 units stand
    // for the 60 pixels set above.
    for (const auto& area : scene->GetComponentsInChildren<CrossPromo::SafeArea>())
        EXPECT_NEAR(area->Held().top * 540 / 1080, 60, 1);
    // The insets belong to the screen and not to this scene, so they are put back by hand.
    Screen::SetNotchInsets(0, 0);
    scene->Destroy();
}

TEST_F(CrossPromoLaunchTest, TheSamplePlayerPlaysTheMakersSquaresAndATapOnItIsTheAdsClick) {
    ASSERT_TRUE(WaitFor([&] { return Service().IsAdAvailable(AdUnit::EmbeddedSquare); }));
    const Ref<SceneObject> scene = Template<SceneObject>("scenes/CrossPromoSamples").Instantiate();
    const auto player = scene->GetComponentInChildren<Samples::NativeAdVideoPlayer>();
    ASSERT_TRUE(player);
    // These two checks run before any game time has passed in the new scene, while the player
    // still has no ad.
    EXPECT_EQ(player->Placement(), "default") << "no placement set";
    EXPECT_FALSE(player->rawImage->Enabled()) << "nothing to show yet";
    ASSERT_TRUE(WaitFor([&] { return player->CurrentAd() && player->rawImage->Enabled(); }));
    // Each square that has played through gives way to the next, with an impression of its own.
    EXPECT_TRUE(WaitFor([&] { return Counted("impression", "embedded") >= 1; }));

    game->Run("tap Player");
    EXPECT_TRUE(WaitFor([&] { return Counted("click", "embedded") == 1; }));
    // Holds the ad past its player, so that it can still be asked once the scene is gone.
    const std::shared_ptr<EmbeddedSquare> ad = player->CurrentAd();
    scene->Destroy();
    // Destroying takes effect as the game runs on, so the ad is asked a moment later.
    game->Wait(0.1);
    EXPECT_TRUE(ad->IsDestroyed()) << "a player that goes hides its ad";
}

TEST_F(CrossPromoLaunchTest, ABannerHidesNoButtonOfTheBottomBarAndStepsAsideForAWindow) {
    const AdPtr banner = ShowBanner();
    ASSERT_TRUE(banner);
    game->Wait(0.5);
    // The banner's control as the player sees it, with its real place on the screen.
    const std::optional<Rect> strip = RectOf("Creative");
    ASSERT_TRUE(strip);
    for (const char* button : {"Boost", "Managers", "Store", "Overview"}) {
        const std::optional<Rect> under = RectOf(button);
        // The buttons must be in reach as well: a missing one would otherwise pass as not
        // overlapped.
        ASSERT_TRUE(under) << button;
        EXPECT_FALSE(strip->Overlaps(*under)) << button;
    }

    // Finds the strip anew for each look and keeps no pointer. It is null when the banner has no
    // window.
    const auto stripOf = [] {
        const Ref<UI::IUIService> ui = Core::GetService<UI::IUIService>();
        auto* window = ui ? ui->GetWindow<CrossPromoBannerWindow>() : nullptr;
        return window ? window->Node().GetComponentInChildren<BannerStrip>() : nullptr;
    };
    ASSERT_TRUE(stripOf());
    game->Run("tap Managers");
    // The strip is hidden while its window stays, so it can be asked here and again after the
    // managers' window closes.
    EXPECT_TRUE(WaitFor([&] { return !stripOf()->IsShown(); }, 5)) << "out of the window's way";
    EXPECT_FALSE(RectOf("Creative")) << "and out of reach";
    // Waits for the window to be open and settled, so that the tap on Close reaches it.
    game->Run("until window ManagersWindow");
    game->Wait(1);
    game->Run("tap Close");
    EXPECT_TRUE(WaitFor([&] { return stripOf()->IsShown(); }, 5));
    banner->Hide();
}

}  // namespace
