/*
 * Checks which provider each selector picks and how long it waits for one. The tests call the
 * selectors and PrepareAsync directly, with no ad unit controller between, so they must do the
 * controller's part themselves: report finished ads and mark used ones as no longer ready. Input
 * comes from the scripted providers' flags, revenues and delayed reports, and from the live
 * selector configuration. Answer runs the engine until a selection has ended.
 */
#include "sdk/ads/AdsFixture.h"
#include "sdk/ads/PrepareAsync.h"
#include "sdk/ads/selectors/FirstReadySelector.h"
#include "sdk/ads/selectors/ZyvikSelector.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"

namespace {

using namespace AdsTesting;
using namespace Helvanta::Advertisements::Selectors;
using Helvanta::Advertisements::AdvertisementsExtensions::PrepareAsync;

class SelectorsTest : public AdsFixture {
protected:
    // The answer of a selection, once it has one.
    ProviderPtr Answer(Task<ProviderPtr> selection, double seconds = 30) {
        EXPECT_TRUE(RunUntil([&] { return selection.IsCompleted(); }, seconds));
        // A failed or cancelled selection comes out as null, just like one that found no provider.
        // A test that cares about the exception has to read the task itself.
        return selection.IsSucceeded() ? selection.Result() : nullptr;
    }

    // Makes a script that reports the state some time after Prepare. The provider keeps both the
    // delay and the subscription, since locals would be gone before the report is due. A new
    // Prepare overwrites them, so one report at most is pending.
    static std::function<void(ScriptedProvider&)> AnswersAfter(double seconds, AdState state) {
        return [seconds, state](ScriptedProvider& provider) {
            provider.later = Delay(seconds);
            provider.report = provider.later.OnCompleted([&provider, state] { provider.Report(state); });
        };
    }

    // These two are not offered to the catalog but handed straight to the selectors, so the units
    // of the running service do not prepare them in between.
    std::shared_ptr<ScriptedProvider> mediation = std::make_shared<ScriptedProvider>();
    std::shared_ptr<ScriptedCrossPromoProvider> crossPromo = std::make_shared<ScriptedCrossPromoProvider>();
};

}  // namespace

TEST_F(SelectorsTest, ThePreparationWaitEndsOnTheFirstDecisiveState) {
    struct Case {
        const char* name;
        std::function<void(ScriptedProvider&)> onPrepare;
        bool ready;
    };
    // Hidden counts as decisive too: it ends the wait without a provider. The last case has no
    // script, so the provider notes the request and stays silent.
    const Case cases[] = {
        {"ready later", AnswersAfter(0.5, AdState::Ready), true},
        {"fails", AnswersAfter(0.5, AdState::PrepareFailed), false},
        {"hidden instead", AnswersAfter(0.5, AdState::Hidden), false},
        {"never answers", nullptr, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto provider = std::make_shared<ScriptedProvider>();
        provider->onPrepare = test.onPrepare;
        const double start = Time::RealTime();
        EXPECT_EQ(Answer(PrepareAsync(provider, "shop", {})) != nullptr, test.ready);
        // A report after 0.5 s must end the wait at once, failures included, hence the 1 s bound.
        // Only silence may use up the 2000 ms of timeoutPrepareAfterMs.
        EXPECT_LT(Time::RealTime() - start, test.onPrepare ? 1.0 : 2.5) << "the time limit is 2 s";
    }

    const auto ready = std::make_shared<ScriptedProvider>();
    ready->ready = true;
    EXPECT_EQ(Answer(PrepareAsync(ready, "shop", {})), ready);
    EXPECT_TRUE(ready->prepares.empty()) << "a ready provider is not asked";

    const auto cancelled = std::make_shared<ScriptedProvider>();
    const CancellationSource source;
    const Task<ProviderPtr> wait = PrepareAsync(cancelled, "shop", source);
    RunFrames(2);
    source.Cancel();
    // One second is less than the 2 s time limit, so a wait that ends in time was ended by the
    // cancellation and not by running out.
    EXPECT_EQ(Answer(wait, 1), nullptr);

    const auto throwing = std::make_shared<ScriptedProvider>();
    throwing->onPrepare = [](ScriptedProvider&) { throw std::runtime_error("no network"); };
    const Task<ProviderPtr> failing = PrepareAsync(throwing, "shop", {});
    // Answer would turn the failure into null, so the task is run to its end here and its
    // exception read from Result.
    RunUntil([&] { return failing.IsCompleted(); });
    EXPECT_THROW(failing.Result(), std::runtime_error) << "the caller hears of the provider's failure";
    TakeErrors();
}

TEST_F(SelectorsTest, FirstReadyAndTheCrossPromotionOrders) {
    FirstReadySelector firstReady;
    mediation->onPrepare = AnswersAfter(1, AdState::Ready);
    crossPromo->onPrepare = AnswersAfter(0.3, AdState::Ready);
    // The cross-promotion is second in the list but ready after 0.3 s against 1 s, so time decides
    // and not position.
    EXPECT_EQ(Answer(firstReady.SelectProvider({mediation, crossPromo}, "shop", false, {})), crossPromo);

    // Ready flags outlast a selection, and a ready provider would be taken without being asked.
    // Each round therefore starts by clearing them.
    mediation->ready = crossPromo->ready = false;
    crossPromo->onPrepare = AnswersAfter(0.3, AdState::PrepareFailed);
    CrossPromoFirstSelector crossPromoFirst;
    EXPECT_EQ(Answer(crossPromoFirst.SelectProvider({mediation, crossPromo}, "shop", false, {})), mediation)
        << "a cross-promotion that fails falls back to whoever is ready first";

    mediation->ready = crossPromo->ready = false;
    mediation->prepares.clear();
    crossPromo->prepares.clear();
    mediation->onPrepare = AnswersAfter(0.3, AdState::Ready);
    CrossPromoLastSelector crossPromoLast;
    // The cross-promotion comes first in the list, so the mediation can win only through the kind
    // of provider. The cleared prepare lists then prove that the cross-promotion was not even
    // asked.
    EXPECT_EQ(Answer(crossPromoLast.SelectProvider({crossPromo, mediation}, "shop", false, {})), mediation);
    EXPECT_TRUE(crossPromo->prepares.empty());

    mediation->ready = crossPromo->ready = false;
    mediation->onPrepare = crossPromo->onPrepare = AnswersAfter(0.3, AdState::PrepareFailed);
    EXPECT_EQ(Answer(firstReady.SelectProvider({mediation, crossPromo}, "shop", false, {})), nullptr);
}

TEST_F(SelectorsTest, TheZyvikSelectorPacesCrossPromotionAndTagsIt) {
    // A reference into the live configuration. The changes made to it further down take effect
    // although the selector already exists.
    auto& unit = *Core::Config().GetConfigNode<ZyvikSelectorConfigNode>()->rewardedVideoConfiguration;
    unit.cpAdInterval = 2;
    ZyvikSelector selector{std::string(AdResultTypes::Rewarded)};
    mediation->onPrepare = [](ScriptedProvider& p) { p.Report(AdState::Ready); };
    crossPromo->onPrepare = [](ScriptedProvider& p) { p.Report(AdState::Ready); };
    // Stands in for the controller after a show: it tells the selector whose ad has finished,
    // which drives the pacing, and uses up both ads so that the next selection has to prepare
    // again.
    const auto show = [&](const ProviderPtr& shown) {
        RewardedAdResult result("shop");
        result.WasSuccess = true;
        result.ProviderIsCrossPromo = shown == crossPromo;
        selector.OnFinished(result);
        mediation->ready = crossPromo->ready = false;
    };

    std::vector<std::string> served;
    for (int i = 0; i < 6; ++i) {
        const ProviderPtr answer = Answer(selector.SelectProvider({mediation, crossPromo}, "shop", true, {}));
        ASSERT_TRUE(answer);
        // The tracking map keeps its value between selections, so the tag is read only when the
        // cross-promotion was served.
        served.push_back(answer == crossPromo ? "cross-promo " + crossPromo->tracking["af_sub3"] : "mediation");
        show(answer);
    }
    // With an interval of 2, two finished mediation ads make the third slot a cross-promotion, and
    // finishing that one starts the count over.
    EXPECT_THAT(served, testing::ElementsAre("mediation", "mediation", "cross-promo internal-fill", "mediation",
                                             "mediation", "cross-promo internal-fill"));

    // A floor above the mediation's offer hands the slot to a ready cross-promotion.
    unit.cpAdInterval = 0;
    // The floor is an eCPM, revenue per thousand impressions, while the provider gives revenue for
    // one. 0.004 makes 4, below the floor of 5; 0.005 makes exactly 5 and passes. The interval of
    // 0 keeps pacing out of the decision.
    unit.revenueThreshold = 5;
    mediation->revenue = 0.004;
    EXPECT_EQ(Answer(selector.SelectProvider({mediation, crossPromo}, "shop", false, {})), crossPromo);
    EXPECT_EQ(crossPromo->tracking["af_sub3"], "ecpm-fill");
    show(crossPromo);
    mediation->revenue = 0.005;
    EXPECT_EQ(Answer(selector.SelectProvider({mediation, crossPromo}, "shop", false, {})), mediation)
        << "an eCPM equal to the floor is enough";
}

TEST_F(SelectorsTest, CrossPromotionSwitchedOffDuringTheRemoteWaitServesTheMediation) {
    auto& node = *Core::Config().GetConfigNode<ZyvikSelectorConfigNode>();
    auto& unit = *node.rewardedVideoConfiguration;
    unit.cpAdInterval = -5;  // cross-promotion preferred at every selection
    unit.retryCount = 1;
    node.firebaseConfigWaitTimeoutMs = 1000;
    node.importFirebaseConfig = true;
    const auto remote = std::make_shared<ScriptedRemoteConfig>();
    // The service never calls back, so the selection below stays in its remote wait for the full
    // 1000 ms.
    remote->answers = false;
    ZyvikSelector selector{std::string(AdResultTypes::Rewarded), remote.get()};
    crossPromo->ready = true;
    mediation->onPrepare = AnswersAfter(0.2, AdState::Ready);

    const Task<ProviderPtr> selection = selector.SelectProvider({mediation, crossPromo}, "shop", true, {});
    // Changed while the selection is waiting, as arriving remote values would do. The
    // cross-promotion is ready and was preferred when the selection began, so the mediation can
    // win only if the setting is read again after the wait.
    unit.cpAdInterval = -1;
    EXPECT_EQ(Answer(selection), mediation) << "the waiting remote values switched cross-promotion off";
}

// Each cycle tries the preferred mediation, then the fallback to its limit: a fill that returns is served at the next
// cycle.
TEST_F(SelectorsTest, AMediationWhoseFillReturnsIsServedAtTheCycleAfterTheFallbacksTry) {
    ZyvikSelector selector{std::string(AdResultTypes::Rewarded)};
    // No fill at first, then fill again; the maker's games have nothing to offer at all.
    mediation->onPrepare = [](ScriptedProvider& p) {
        // Prepare notes the attempt before it calls this script, so the size includes the current
        // one: the first two attempts fail and the third is ready.
        p.Report(p.prepares.size() <= 2 ? AdState::PrepareFailed : AdState::Ready);
    };
    const double start = Time::RealTime();
    // The cross-promotion has no script and never answers, so trying it costs the whole time
    // limit, whereas the mediation's failures come at once.
    EXPECT_EQ(Answer(selector.SelectProvider({mediation, crossPromo}, "shop", false, {})), mediation);
    EXPECT_FALSE(crossPromo->prepares.empty()) << "the fallback was asked";
    EXPECT_GE(Time::RealTime() - start, 2.0) << "the fallback's 2 s limit was waited out before the next cycle";
}

TEST_F(SelectorsTest, EverySelectionWaitsForRemoteValuesThatDoNotComeUpToTheLimit) {
    auto& node = *Core::Config().GetConfigNode<ZyvikSelectorConfigNode>();
    node.firebaseConfigWaitTimeoutMs = 1000;
    node.importFirebaseConfig = true;
    const auto remote = std::make_shared<ScriptedRemoteConfig>();
    remote->answers = false;
    ZyvikSelector selector{std::string(AdResultTypes::Rewarded), remote.get()};
    // With the mediation ready from the start, the remote wait is the only thing that can take up
    // time.
    mediation->ready = true;
    // Both rounds use the same selector, so the second shows that a wait that ran out once is not
    // skipped the next time.
    for (const bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "about to show" : "preparing ahead");
        const double start = Time::RealTime();
        EXPECT_EQ(Answer(selector.SelectProvider({mediation, crossPromo}, "shop", immediate, {})), mediation);
        EXPECT_GE(Time::RealTime() - start, 1.0);
    }
}
