/*
 * Plays full-screen ads of the scripted mediation through the Zyvik facade and checks what the
 * game hears of them. A test sets the script, waits until the facade says an ad is ready, shows it
 * and lets engine time pass until it has ended. Facade events and visibility changes go into one
 * list, so their order is checked as well; impressions are kept apart. One more test looks up the
 * more-games unit in the advertising service.
 */
#include "platform/ads/Mediation.h"
#include "sdk/ads/AdUnitController.h"
#include "sdk/ads/AdsFixture.h"
#include "sdk/ads/AdvertisementsService.h"
#include "sdk/ads/Zyvik.h"
#include "sdk/ads/selectors/ZyvikSelectorConfigNode.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/crosspromo/providers/CrossPromoProviders.h"

namespace {

using namespace AdsTesting;

class MediationProvidersTest : public AdsFixture {
protected:
    MediationProvidersTest() {
        Zyvik::StartZyvik();
        service = Core::GetService<AdvertisementsService>();
        impressions = service->AdImpression.Subscribe([this](const AdImpressionInfo& info) { paid.push_back(info); });
        visibility = service->FullscreenAdVisibilityChanged.Subscribe(
            [this](bool shown) { events.push_back(shown ? "fullscreen shown" : "fullscreen hidden"); });
        // The first entry spells out std::pair and so gives the list its type; the braced entries
        // after it convert to that. This works because the events all have the same type.
        for (auto [event, name] : {std::pair{&Zyvik::VideoSuccessEvent(), "video success"},
                                   {&Zyvik::VideoCancelEvent(), "video cancel"},
                                   {&Zyvik::VideoFailEvent(), "video fail"},
                                   {&Zyvik::InterstitialCloseEvent(), "interstitial close"},
                                   {&Zyvik::InterstitialFailEvent(), "interstitial fail"}})
            facade += event->Subscribe([this, name] { events.push_back(name); });
    }

    static Mediation::Script& Script() { return Engine::Get<Mediation>().Scripted(); }

    Ref<AdvertisementsService> service;
    std::vector<AdImpressionInfo> paid;
    std::vector<std::string> events;
    Subscription impressions, visibility;
    // The handlers capture the fixture, so their subscriptions are members and end with it. Being
    // declared after the lists, they are destroyed before them.
    DisposableGroup facade;
};

using testing::ElementsAre;

}  // namespace

// The front hands the facade "VIDEO" for every ad, so each impression carries it as its placement, beside the
// network's own name of the format; the interstitial's caching placement stays out of it.
TEST_F(MediationProvidersTest, AFullScreenAdPaysItsImpressionAndEndsOnce) {
    // What differs between the two formats. The ad unit ids are those that AlmaxConfigNode has in
    // the fixture's configuration.
    struct Case {
        const char* format;
        std::function<bool()> ready;
        std::function<void()> show;
        const char* ended;
        const char* adUnitId;
    };
    const Case cases[] = {
        {"REWARDED", [] { return Zyvik::IsRewardedReady("VIDEO", false); }, [] { Zyvik::ShowRewarded("VIDEO"); },
         "video success", "rewarded"},
        {"INTER", [] { return Zyvik::IsInterstitialReady("VIDEO"); }, [] { Zyvik::ShowInterstitial("VIDEO"); },
         "interstitial close", "interstitial"},
    };
    Script().revenue = 0.0021;
    // The ad lasts one second, so the two seconds run after each show cover it and its closing.
    Script().adSeconds = 1;
    Zyvik::StartCachingInterstitial();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.format);
        events.clear();
        paid.clear();
        ASSERT_TRUE(RunUntil(test.ready));
        test.show();
        RunSeconds(2);
        // The order matters: the game hears how the ad ended only after the full-screen ad is
        // reported hidden.
        EXPECT_THAT(events, ElementsAre("fullscreen shown", "fullscreen hidden", test.ended));
        ASSERT_EQ(paid.size(), 1u);
        EXPECT_EQ(paid[0].Mediation, "AlMAX");
        EXPECT_DOUBLE_EQ(paid[0].Revenue, 0.0021);
        EXPECT_EQ(paid[0].AdNetwork, "AlMAX");
        EXPECT_EQ(paid[0].Placement, "VIDEO");
        EXPECT_EQ(paid[0].AdFormat, test.format);
        EXPECT_EQ(paid[0].AdUnitId, test.adUnitId);
        EXPECT_TRUE(RunUntil(test.ready)) << "the unit loads the next one";
    }
}

TEST_F(MediationProvidersTest, EveryEndOfAFullScreenAdIsOneFacadeEvent) {
    struct Case {
        Mediation::Outcome outcome;
        bool interstitial;
        const char* expected;
    };
    // The same outcome has a different event for each format: an ad watched to the end is a
    // success when rewarded and a close when interstitial. Closing early is tried for the rewarded
    // ad alone.
    const Case cases[] = {
        {Mediation::Outcome::Watch, false, "video success"},
        {Mediation::Outcome::CloseEarly, false, "video cancel"},
        {Mediation::Outcome::DisplayFail, false, "video fail"},
        {Mediation::Outcome::Watch, true, "interstitial close"},
        {Mediation::Outcome::DisplayFail, true, "interstitial fail"},
    };
    Script().adSeconds = 1;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.expected);
        Script().outcome = test.outcome;
        const auto ready = [&] {
            return test.interstitial ? Zyvik::IsInterstitialReady("VIDEO") : Zyvik::IsRewardedReady("VIDEO", false);
        };
        ASSERT_TRUE(RunUntil(ready, 30));
        // Cleared only once the ad is ready, so that the list holds nothing but the events of this
        // show.
        events.clear();
        test.interstitial ? Zyvik::ShowInterstitial("VIDEO") : Zyvik::ShowRewarded("VIDEO");
        RunSeconds(2);
        // Visibility has its own test above. With those entries gone, the exact match fails on a
        // second end event as well as on a wrong one.
        std::erase_if(events, [](const std::string& event) { return event.starts_with("fullscreen"); });
        EXPECT_THAT(events, ElementsAre(test.expected));
    }
    TakeErrors();
}

TEST_F(MediationProvidersTest, WithoutFillTheUnitRetriesAndTheFacadeSaysNotReady) {
    // The cross-promotion, which has no ads here, is the fallback; it is given up on quickly.
    const auto pacing = Core::Config().GetConfigNode<Helvanta::Advertisements::Selectors::ZyvikSelectorConfigNode>();
    // The fixture sets 15000 ms here, which would leave no room for several failed rounds within
    // the three seconds below.
    pacing->rewardedVideoConfiguration->mediationTimeout = 200;
    Engine::Get<Mediation>().Scripted().fill = 0;
    // The units have been at work since the core started, when there was fill. Starting the
    // service over makes them begin again without it, so an ad loaded earlier cannot count as
    // ready.
    service->Deinitialize();
    service->Initialize();
    RunSeconds(3);
    EXPECT_FALSE(Zyvik::IsRewardedReady("VIDEO", false));
    const Ref<AdUnitController> rewarded = service->GetRewardedController();
    // The delay starts at 500 ms and doubles with each failure, so a larger value proves that at
    // least one round has failed since the restart.
    EXPECT_GT(rewarded->RetryDelayInterval(), 500) << "the failed loads are retried with growing delays";
    Script().fill = 1;
    // Fill alone does not make an ad ready. The unit has to reach its next retry first, and the
    // limit allows for the delay that has grown meanwhile.
    EXPECT_TRUE(RunUntil([] { return Zyvik::IsRewardedReady("VIDEO", false); }, 30));
}

namespace {

// The game asks the advertising service for the more-games unit by its result; a unit of another result never passes
// for it.
TEST_F(MediationProvidersTest, TheMoreGamesUnitIsFoundByItsResultAlone) {
    using namespace Helvanta::CrossPromo::AdvertisementsProvider;
    const Ref<ICrossPromoMoreGamesController> moreGames =
        MoreGamesAdvertisementServiceExtensions::GetCrossPromoMoreGamesController(*service);
    ASSERT_TRUE(moreGames);
    EXPECT_FALSE(moreGames->WasShown());
    // As gives an empty reference for an object of another type, so the rewarded unit cannot be
    // taken for the more-games one.
    EXPECT_FALSE(service->GetRewardedController().As<ICrossPromoMoreGamesController>());
}

}  // namespace
