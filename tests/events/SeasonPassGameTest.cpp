#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "engine/core/Engine.h"
#include "events/company/TimedEventCompanySystem.h"
#include "events/season/PremiumPassInApp.h"
#include "events/season/SeasonPassSystem.h"
#include "flow/GameFlowSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/billing/Billing.h"
#include "save/SaveSystem.h"
#include "store/StoreItemSettings.h"
#include "support/game/LaunchFixture.h"
#include "tools/cheats/Cheats.h"

namespace {

constexpr double Day = 24 * 3600;

// The shipped season pass in the running game. The clock starts in the third season, 2027-01-01 to the 31st.
class SeasonPassInGame : public LaunchFixture {
protected:
    SeasonPassInGame() { LaunchToReady(); }
    ~SeasonPassInGame() override { EXPECT_EQ(State()["errors"], 0); }

    static SeasonPassSystem& Seasons() { return *Systems::Get<SeasonPassSystem>(); }
    static const SeasonLadder& Ladder() { return Seasons().CurrentInstance()->Rewards(); }
    static std::vector<std::string> Shown() {
        std::vector<std::string> ids;
        for (const ObjectivePtr& mission : Seasons().CurrentObjectives()) ids.push_back(mission->ObjectiveId);
        return ids;
    }
    static bool IsReady() { return Systems::Get<GameFlowSystem>()->CurrentGameState() == GameStateEnum::READY; }

    void ReachRank(int rank) {
        Cheats::Company().SetPrestigeLevelIndex(rank - 1);
        game->Run("cheat ReloadGameplay");
        game->Wait(1);
        game->Until("the reload", [] { return IsReady(); });
    }
    void BuyThePass() {
        Engine::Get<Billing>().Script(Billing::Outcome::Approve);
        const auto pass = std::dynamic_pointer_cast<PremiumPassInApp>(StoreItemSettings::Main().PremiumSeasonPass());
        ASSERT_TRUE(pass);
        ASSERT_TRUE(pass->AvailableInStore());
        pass->Purchase();
        game->Until("the premium pass", [] { return Seasons().IsPremiumSeasonPassActive().Value(); });
        EXPECT_FALSE(pass->AvailableInStore());
    }
    // Until the medals reach the tier, or the missions run out.
    static void ClaimMissionsUpTo(int tier) {
        for (int claims = 0; claims < 20 && Seasons().CurrentTier() < tier; ++claims) {
            const ObjectivePtr mission = Seasons().CurrentObjectives()[0];
            mission->SetCompleted(true);
            mission->ClaimReward(std::nullopt);
        }
    }
};

TEST_F(SeasonPassInGame, MissionsOpenTiersThePassOpensThePremiumSideAndARestartKeepsAll) {
    ASSERT_EQ(Seasons().CurrentInstance()->Id(), 3);
    ASSERT_EQ(Ladder().size(), 30u);
    EXPECT_EQ(Seasons().CurrentObjectives().Count(), 5);
    EXPECT_FALSE(Seasons().IsRankRequirementMet());
    ReachRank(5);
    EXPECT_TRUE(Seasons().IsRankRequirementMet());

    ClaimMissionsUpTo(3);
    ASSERT_EQ(Seasons().CurrentTier(), 3);
    const int medals = Seasons().Medals().Value();
    EXPECT_EQ(Seasons().CountAvailableRewards(), 2);
    Ladder()[0]->ClaimFree(false);
    ASSERT_NO_FATAL_FAILURE(BuyThePass());
    EXPECT_EQ(Seasons().CountAvailableRewards(), 3);
    Ladder()[1]->ClaimPremium(false);
    const std::vector<std::string> shown = Shown();

    game->Quit();
    LaunchToReady();
    EXPECT_EQ(Seasons().Medals().Value(), medals);
    EXPECT_TRUE(Seasons().IsPremiumSeasonPassActive().Value());
    EXPECT_TRUE(Ladder()[0]->IsFreeRewardClaimed());
    EXPECT_FALSE(Ladder()[0]->IsPremiumRewardClaimed());
    EXPECT_TRUE(Ladder()[1]->IsPremiumRewardClaimed());
    EXPECT_THAT(Shown(), testing::UnorderedElementsAreArray(shown));

    // What was not claimed in time is gone with the season; the end of forced ads stays.
    const int gold = State()["gold"];
    game->Quit();
    LaunchToReady(30 * Day);
    EXPECT_EQ(Seasons().CurrentInstance()->Id(), 4);
    EXPECT_EQ(Seasons().Medals().Value(), 0);
    EXPECT_FALSE(Seasons().IsPremiumSeasonPassActive().Value());
    EXPECT_EQ(Seasons().CountAvailableRewards(), 0);
    EXPECT_FALSE(Ladder()[0]->IsFreeRewardClaimed());
    EXPECT_EQ(State()["gold"], gold);
    EXPECT_EQ(Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::DisableInterstitials), 1);
    EXPECT_EQ(Seasons().CurrentObjectives().Count(), 5);
}

// The pass asks whether an event runs as it puts back the missions of the last run: the event must be up by then.
TEST_F(SeasonPassInGame, AnEventMissionOnShowIsThereAgainAfterARestartWhileTheEventRuns) {
    ReachRank(5);
    game->Quit();
    LaunchToReady(3 * Day);
    ASSERT_TRUE(Systems::Get<TimedEventCompanySystem>()->IsActive());
    // The mission of the first slot makes way, and while an event runs the event's missions come first.
    const auto firstSlot = [] {
        const auto missions = Seasons().CurrentObjectives().Items();
        const auto found = std::ranges::find(missions, 0, &Objective::SlotID);
        return found == missions.end() ? nullptr : *found;
    };
    const ObjectivePtr done = firstSlot();
    ASSERT_TRUE(done);
    done->SetCompleted(true);
    done->ClaimReward(std::nullopt);
    ASSERT_TRUE(firstSlot());
    ASSERT_TRUE(SeasonPassSystem::IsEventObjective(*firstSlot()));
    const std::vector<std::string> shown = Shown();

    game->Quit();
    LaunchToReady();
    EXPECT_THAT(Shown(), testing::UnorderedElementsAreArray(shown));
}

// The event's run of a new week starts while the player is away: the missions of last week's event make way for this
// one's as the game loads, not only once an event changes during play.
TEST_F(SeasonPassInGame, AnEventThatStartedWhileThePlayerWasAwayReplacesTheLastEventsMissions) {
    ReachRank(5);
    game->Quit();
    LaunchToReady(3 * Day);
    const auto events = [] { return Systems::Get<TimedEventCompanySystem>(); };
    ASSERT_TRUE(events()->IsActive());
    const int lastWeek = events()->CurrentInstance()->Id();
    EXPECT_EQ(SeasonPassSystem::LastAvailableEventCompanyId(), lastWeek);
    const auto eventMissions = [] {
        std::vector<ObjectivePtr> found;
        for (const ObjectivePtr& mission : Seasons().CurrentObjectives().Items())
            if (SeasonPassSystem::IsEventObjective(*mission)) found.push_back(mission);
        return found;
    };
    // Made to show one, as the first slot makes way while an event runs.
    const ObjectivePtr done = Seasons().CurrentObjectives().Items()[0];
    done->SetCompleted(true);
    done->ClaimReward(std::nullopt);
    const std::vector<ObjectivePtr> before = eventMissions();
    ASSERT_FALSE(before.empty());

    game->Quit();
    LaunchToReady(7 * Day);
    ASSERT_TRUE(events()->IsActive());
    ASSERT_NE(events()->CurrentInstance()->Id(), lastWeek);
    EXPECT_EQ(SeasonPassSystem::LastAvailableEventCompanyId(), events()->CurrentInstance()->Id());
    for (const ObjectivePtr& mission : eventMissions())
        EXPECT_TRUE(std::ranges::none_of(
            before, [&](const ObjectivePtr& old) { return old->ObjectiveId == mission->ObjectiveId; }))
            << mission->ObjectiveId << " stayed from last week's event";
}

}  // namespace
