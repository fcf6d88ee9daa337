/*
 * Drives an ad unit controller with scripted providers through retries, shows, selections and a
 * provider that goes away, and checks what its callbacks and events say. A test first puts a
 * provider into the catalog, then makes the unit, then lets engine time pass. Tests that never
 * call Prepare rely on the configuration of the ads fixture, which has autoPrepare on for the
 * scripted result type. Providers report states into the unit, and the unit answers through the
 * Show or Prepare callback and its events.
 */
#include "sdk/ads/AdUnitController.h"
#include "sdk/ads/AdsFixture.h"
#include "sdk/ads/selectors/FirstReadySelector.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"

namespace {

using namespace AdsTesting;
using Helvanta::Advertisements::Selectors::FirstReadySelector;

// Records each finished result together with the state the unit had at that moment. There is one
// subscription slot, so a test makes at most one unit through Unit.
class AdUnitControllerTest : public AdsFixture {
protected:
    std::shared_ptr<ScriptedController> Unit() {
        auto unit = std::make_shared<ScriptedController>();
        unit->Initialize(std::make_shared<FirstReadySelector>());
        // The handler captures a raw pointer: a shared one, stored in the unit's own event, would
        // keep the unit alive for good.
        finished = unit->Finished.Subscribe([this, unit = unit.get()](const AdResult& result) {
            results.push_back(result);
            // The state is read inside the event, because a check after the show could not tell
            // whether the unit had reset before or after its listeners heard of the end.
            statesAtFinish.push_back(unit->State());
        });
        return unit;
    }

    std::vector<AdResult> results;
    std::vector<AdState> statesAtFinish;
    Subscription finished;
};

}  // namespace

TEST_F(AdUnitControllerTest, FailedPreparationsAreRetriedAfterDoublingDelaysUntilOneIsReady) {
    const auto provider = Offer<ScriptedProvider>("ScriptedProvider");
    // The failure is reported from within Prepare, so an attempt takes no time of its own and the
    // gaps between attempts are the retry delays.
    provider->onPrepare = [](ScriptedProvider& self) { self.Report(AdState::PrepareFailed); };
    const auto unit = Unit();
    // The ten waits add up to 383.5 seconds.
    RunSeconds(384.5);

    // Gaps are rounded to tenths of a second to absorb the frame in which a retry lands: a gap of
    // 0.52 s becomes 5.2 and counts as 5.
    std::vector<long> waits;
    for (std::size_t i = 1; i < provider->prepares.size(); ++i)
        waits.push_back(std::lround((provider->prepares[i] - provider->prepares[i - 1]) * 10));
    // The delay doubles from 0.5 s up to 128 s and stays there, hence 1280 twice. The exact match
    // also fixes the count: eleven attempts make ten gaps.
    EXPECT_THAT(waits, testing::ElementsAre(5, 10, 20, 40, 80, 160, 320, 640, 1280, 1280)) << "tenths of a second";

    provider->onPrepare = [](ScriptedProvider& self) { self.Report(AdState::Ready); };
    // The next retry is at most 128 s away, so 130 s is sure to contain it.
    RunSeconds(130);
    EXPECT_TRUE(unit->IsReady());
    EXPECT_EQ(unit->RetryDelayInterval(), 500) << "a ready ad starts the delays over";
}

TEST_F(AdUnitControllerTest, EveryShowEndsWithExactlyOneResult) {
    // One way for a show to end. The provider runs onShow after it has reported WillShow; with
    // throws set it never gets that far, so onShow can be null there.
    struct Case {
        const char* name;
        std::function<void(ScriptedProvider&)> onShow;
        bool throws;
        bool success;
        std::string error;
    };
    // An expected error is the reason followed by the provider's class name. The exception text
    // "the network is gone", for example, ends up between "Exception while showing: " and "
    // Provider was: ScriptedProvider".
    const Case cases[] = {
        {"watched", [](ScriptedProvider& p) { p.Watch(); }, false, true, ""},
        {"show failed", [](ScriptedProvider& p) { p.Report(AdState::ShowFailed); }, false, false,
         "Show Failed Provider was: ScriptedProvider"},
        {"show throws", nullptr, true, false,
         "Exception while showing: the network is gone Provider was: ScriptedProvider"},
        {"never comes up", [](ScriptedProvider&) {}, false, false,
         "The ad did not come up Provider was: ScriptedProvider"},
    };
    const auto provider = Offer<ScriptedProvider>("ScriptedProvider");
    provider->onPrepare = [](ScriptedProvider& self) { self.Report(AdState::Ready); };
    const auto unit = Unit();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // One unit serves all the cases, so it needs time to prepare another ad after the previous
        // case has ended.
        RunSeconds(2);
        ASSERT_TRUE(unit->IsReady());
        results.clear();
        statesAtFinish.clear();
        provider->onShow = test.onShow;
        provider->throwOnShow = test.throws;
        int answers = 0;
        unit->Show([&](const AdResult&) { ++answers; }, "shop");
        // Running past the start limit lets the silent case time out, and gives the other cases
        // time to show a wrong second result.
        RunSeconds(AdUnitController::ShowStartLimitSeconds + 1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(results[0]->WasSuccess, test.success);
        EXPECT_EQ(results[0]->ErrorDescription, test.error);
        EXPECT_EQ(results[0]->ProviderType, "ScriptedProvider");
        EXPECT_FALSE(unit->IsShowing());
        // The unit is back at Default before Finished is raised, so a listener meets a unit that
        // is no longer showing.
        EXPECT_THAT(statesAtFinish, testing::ElementsAre(AdState::Default));
    }
    TakeErrors();
}

// The retry that a finish schedules may come while the next ad is on its way to the screen. It must not take the
// unit away from that ad: its end is the answer that the player, under the lock, waits for.
TEST_F(AdUnitControllerTest, APreparationAskedWhileAnAdComesUpWaitsForThatAdsEnd) {
    const auto mediation = Offer<ScriptedProvider>("ScriptedProvider");
    const auto house = Offer<ScriptedCrossPromoProvider>("ScriptedCrossPromoProvider");
    mediation->ready = house->ready = true;
    // The shown ad is used up; it reports itself on the screen only a moment later.
    mediation->onShow = [](ScriptedProvider& self) { self.ready = false; };
    // With the mediation ready, the unit settles on it. The house provider is ready too, so it
    // would be there to take over if a selection ran during the show.
    const auto unit = Unit();
    RunFrames(2);
    int answers = 0;
    unit->Show([&](const AdResult&) { ++answers; }, "VIDEO");
    RunFrames(2);
    ASSERT_EQ(mediation->shows, 1);

    // At this point the mediation has reported WillShow but not Showing, and its ready flag is
    // down. A selection made now would find only the house provider ready.
    unit->Prepare("retry");
    RunSeconds(1);
    EXPECT_EQ(unit->CurrentProvider(), mediation);
    mediation->Watch();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(results[0]->WasSuccess);
    EXPECT_EQ(results[0]->ProviderType, "ScriptedProvider");
    EXPECT_EQ(house->shows, 0);
}

// Nothing is offered here, so the unit has no provider to ask. The show must still produce a
// result, and that result must carry the placement of the call.
TEST_F(AdUnitControllerTest, AShowWithoutProvidersFailsAtOnce) {
    const auto unit = Unit();
    unit->Show("shop");
    RunFrames(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]->WasSuccess);
    EXPECT_EQ(results[0]->ErrorDescription, "No provider available");
    EXPECT_EQ(results[0]->Placement, "shop");
}

namespace {

// Answers the first provider at once, ready or not, as the mediation's retries do in the end.
class HandOverSelector : public ISelector {
public:
    std::string ClassName() const override { return "HandOverSelector"; }
    Task<ProviderPtr> SelectProvider(std::vector<ProviderPtr> providers, std::string, bool,
                                     CancellationToken) override {
        // The task is already complete, so the unit gets its provider without a wait in the
        // selector. The list must not be empty, as front needs an element.
        return Task<ProviderPtr>::FromResult(providers.front());
    }
    void OnFinished(const AdResultBase&) override {}
};

}  // namespace

TEST_F(AdUnitControllerTest, APreparationWhoseProviderWasClearedMeanwhileAnnouncesNothing) {
    // Shortened from the fixture's 2000 ms so that the wait for the provider can run out within
    // the 0.4 s at the end of the test.
    Core::Config().GetConfigNode<AdvertisementsConfigNode>()->timeoutPrepareAfterMs = 300;
    const auto provider = Offer<ScriptedProvider>("ScriptedProvider");
    const auto unit = std::make_shared<ScriptedController>();
    unit->Initialize(std::make_shared<HandOverSelector>());
    RunFrames(2);
    ASSERT_EQ(unit->CurrentProvider(), provider);
    int failures = 0;
    const Subscription failed = unit->PrepareFailed.Subscribe([&] { ++failures; });
    // The shown ad finishes while the preparation waits for its provider.
    provider->result = std::make_shared<RewardedAdResult>("shop");
    // The provider has no onPrepare and stayed silent, so the preparation is still waiting when
    // this finish makes the unit drop it.
    provider->Report(AdState::Finished);
    EXPECT_EQ(unit->CurrentProvider(), nullptr);
    // 0.4 s goes past the 300 ms limit, so a failure announced by the expired wait would have been
    // counted by now.
    RunSeconds(0.4);
    EXPECT_EQ(failures, 0) << "the ended wait speaks for no provider";
}

TEST_F(AdUnitControllerTest, APrepareCallbackOfAReadyUnitIsAnsweredAtOnce) {
    const auto provider = Offer<ScriptedProvider>("ScriptedProvider");
    provider->onPrepare = [](ScriptedProvider& self) { self.Report(AdState::Ready); };
    const auto unit = Unit();
    RunFrames(3);
    std::vector<bool> answers, availability;
    // Subscribed once the unit is ready, so the list holds only what the Prepare call below
    // announces. No frame runs before the checks, so both answers must come from within that call.
    const Subscription available =
        unit->AvailabilityChanged.Subscribe([&](bool ready) { availability.push_back(ready); });
    const std::size_t prepares = provider->prepares.size();
    unit->Prepare([&](bool ready) { answers.push_back(ready); }, "shop");
    EXPECT_THAT(answers, testing::ElementsAre(true));
    EXPECT_THAT(availability, testing::ElementsAre(true));
    EXPECT_EQ(provider->prepares.size(), prepares) << "nothing more is prepared";
}
