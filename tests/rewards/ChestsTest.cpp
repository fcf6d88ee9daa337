/*
 * Checks what chests and card packs hand out, against their configured rates, their previews and
 * the player's state after a claim. Contents are random, so the tests open a box many times and
 * check bounds that must hold for each opening, or totals over thousands. Haul sums up the rewards
 * that came out, Promise reads back the rows of a closed chest, and the two are compared. Rank is
 * set before drawing, because it decides which managers can appear. Cards that have no use are
 * paid in research, so the card and research totals have to be read together.
 */
#include <numeric>

#include "config/RemoteConfigDto.h"
#include "economy/calculators/ManagerCalculator.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/ManagersCollection.h"
#include "engine/core/reflection/JsonMapping.h"
#include "rewards/cards/CardDraw.h"
#include "rewards/cards/CardRewardVisuals.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/cards/RandomCardsOfRarityReward.h"
#include "rewards/cards/RandomCardsSetReward.h"
#include "rewards/cards/RandomManagerReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/chests/GatchaSettings.h"
#include "rewards/fees/RewardFees.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/kinds/RandomResearchReward.h"
#include "store/IStoreItemWithStack.h"
#include "store/StoreItemSettings.h"
#include "support/game/RewardsFixture.h"

namespace {

using enum ManagerRarity;
using testing::ElementsAre;

// What one or more openings gave.
struct Haul {
    Haul(const RewardList& rewards = {}) { Add(rewards); }

    // Sorts rewards by their actual class and passes over kinds it does not know. A rarity or
    // manager gets an entry when a card of it turns up, and tests that ask whether a key is
    // present rely on that.
    void Add(const RewardList& rewards) {
        for (const auto& reward : rewards) {
            if (const auto* card = dynamic_cast<const ManagerReward*>(reward.get())) {
                cards[card->Rarity()] += card->NumElements;
                byManager[card->ManagerID().ToString()] += card->NumElements;
                total += card->NumElements;
            }
            if (const auto* points = dynamic_cast<const ResearchReward*>(reward.get())) research += points->Value();
            if (const auto* cups = dynamic_cast<const TrophyReward*>(reward.get())) trophies += cups->Value();
        }
    }

    std::map<ManagerRarity, int> cards;
    std::map<std::string, int> byManager;
    int total = 0, research = 0, trophies = 0;
};

class ChestsTest : public RewardsFixture {
protected:
    // The cast is to a reference, so a shipped box of another class ends the test with
    // std::bad_cast instead of giving a null.
    static const RandomBox& Shipped(BoxRarity rarity) {
        return dynamic_cast<const RandomBox&>(*Company().Settings()->Gatcha->GetRewardBox(Enum::Name(rarity)));
    }
    // Adds up the cards in the player's collection, across managers and rarities. It shows what a
    // claim really granted, not what a reward object says.
    static int CardsHeld() {
        int held = 0;
        for (const auto& [id, cards] : Company().PlayerCollectibles().AllCards()) held += cards;
        return held;
    }
};

}  // namespace

TEST_F(ChestsTest, ManyOpeningsKeepToTheConfiguredRates) {
    SetRank(10);
    // The number beside a rarity is the average count of its cards in one opening, so 2.4 means
    // two rare cards and a third in four openings of ten. Common cards fill up the rest of the 20.
    RandomBox box;
    box.Parse({100}, {20}, {3, 6},
              {{Common, {1}, {2, 3}}, {Rare, {2.4f}, {1, 2}}, {Epic, {0.5f}, {1, 1}}, {Legendary, {0.05f}, {1, 1}}},
              {});

    constexpr int Openings = 2000;
    Haul all;
    for (int i = 0; i < Openings; ++i) {
        const RewardList rewards = box.GetRewards();
        const Haul one(rewards);
        ASSERT_EQ(one.total, 20);
        ASSERT_THAT(one.research, testing::AllOf(testing::Ge(90), testing::Lt(110)));
        ASSERT_THAT(one.byManager.size(), testing::AllOf(testing::Ge(3u), testing::Le(6u)));
        // One research reward plus one reward per manager: a manager listed twice would make the
        // list longer than the map.
        ASSERT_EQ(one.byManager.size() + 1, rewards.size()) << "a manager appears twice";
        all.Add(rewards);
    }
    // Over 2,000 openings that makes 4,800 rare, 1,000 epic and 100 legendary cards. If the
    // fraction is a plain chance of one more card, these margins are over three and a half
    // standard deviations wide, so a chance failure is rare.
    EXPECT_NEAR(all.cards[Rare], 2.4 * Openings, 80);
    EXPECT_NEAR(all.cards[Epic], 0.5 * Openings, 80);
    EXPECT_NEAR(all.cards[Legendary], 0.05 * Openings, 35);
}

// What a closed chest promises, read back from its rows.
struct Promise {
    // Takes each row for one kind of promise. Research that stands in for a lucky card is kept
    // apart from the sure range, since it may not come.
    explicit Promise(const RewardDisplayList& preview) {
        for (const auto& item : preview) {
            if (const auto* range = dynamic_cast<const RandomResearchPointsRewardVisuals*>(item.get()))
                research = range->RewardValueRange;
            else if (const auto* lucky = dynamic_cast<const LuckyResearchPointsRewardVisuals*>(item.get()))
                luckyResearch.push_back(lucky->Points);
            else if (const auto* total = dynamic_cast<const TotalManagerCardsRewardVisuals*>(item.get()))
                managers = total->QuantityOfRarity();
            else if (const auto* cards = dynamic_cast<const ManagerCardChanceRewardVisuals*>(item.get()))
                atLeast[cards->Rarity()] = cards->QuantityOfRarity();
        }
    }

    RangeInt research;
    // One entry for each card that may come as research, so its size is also the number of cards
    // that the total may fall short by.
    std::vector<int> luckyResearch;
    int managers = 0;
    std::map<ManagerRarity, int> atLeast;
};

TEST_F(ChestsTest, EveryShippedChestGivesWhatItsPreviewPromisesAtEveryRank) {
    for (const BoxRarity rarity : Enum::Values<BoxRarity>()) {
        const RandomBox& box = Shipped(rarity);
        EXPECT_FALSE(box.Look().Icon.IsMissing());
        // Ranks count from 1, but the preview and the research amount take an index from 0, hence
        // rank - 1. GetPrice takes the rank itself.
        for (int rank = 1; rank <= 10; ++rank) {
            SCOPED_TRACE(Enum::Name(rarity) + " at rank " + std::to_string(rank));
            EXPECT_GT(box.GetPrice(ResourceType::HardCurrency, rank), 0);
            // A chest bought with research must cost more than the research it yields, or opening
            // chests would pay for itself without end.
            EXPECT_GT(box.GetPrice(ResourceType::ResearchPoints, rank), box.CalculateRandomizedResearchPoint(rank - 1));

            SetRank(rank);
            const Promise promise(box.TemplateDisplayData(rank - 1));
            // Promising a rarity that has no manager at this rank would be a promise that can't be
            // kept.
            for (const auto& [cardRarity, least] : promise.atLeast)
                ASSERT_FALSE(CardDraw::AvailableManagers(cardRarity).empty()) << Enum::Name(cardRarity);
            const int lucky = static_cast<int>(promise.luckyResearch.size());
            const int mostLuck = std::accumulate(promise.luckyResearch.begin(), promise.luckyResearch.end(), 0);
            for (int i = 0; i < 25; ++i) {
                Haul haul(box.GetRewards());
                ASSERT_GE(haul.research, promise.research.start);
                // The upper limit assumes that all lucky cards came, and came as research, on top
                // of the highest sure amount.
                ASSERT_LE(haul.research, promise.research.end + mostLuck);
                // A lucky card paid in research is one card fewer; the total itself may round up by one.
                ASSERT_GE(haul.total, promise.managers - lucky);
                ASSERT_LE(haul.total, promise.managers + 1);
                // Indexing adds a zero entry for a promised rarity that did not come, but that
                // already fails here. The loop after it rejects rarities that appear without
                // having been promised, save common ones.
                for (const auto& [cardRarity, least] : promise.atLeast) ASSERT_GE(haul.cards[cardRarity], least);
                for (const auto& [cardRarity, cards] : haul.cards)
                    ASSERT_TRUE(cardRarity == Common || promise.atLeast.contains(cardRarity)) << Enum::Name(cardRarity);
            }
        }
    }
}

TEST_F(ChestsTest, CardsOfARarityTheRankHasNotOpenedArePromisedAsResearch) {
    SetRank(3);
    ASSERT_TRUE(CardDraw::AvailableManagers(Epic).empty());
    ASSERT_FALSE(CardDraw::AvailableManagers(Rare).empty());
    RandomBox box;
    // At rank 3 there is no epic manager to give to, so the 2.5 epic cards on average must turn
    // into research.
    box.Parse({100}, {20}, {3, 6},
              {{Common, {1}, {2, 3}}, {Rare, {1}, {1, 2}}, {Epic, {2.5f}, {1, 1}}, {Legendary, {0}, {0, 0}}}, {});

    // Two epic cards for sure and a third with luck, 200 research each; the legendary cannot come at all.
    std::vector<std::string> rows;
    for (const auto& item : box.TemplateDisplayData(2)) rows.push_back(item->Name() + " " + item->Quantity());
    // The 100 research varies by a tenth, 90 to 110, and two sure epic cards add 400, which gives
    // 490-510. The third epic card has its own row of 200. Two of the 20 cards are paid in
    // research, so 18 managers are promised.
    EXPECT_THAT(rows, ElementsAre("research_points 490-510", CardRarityName(Rare) + " 1", "research_points 200",
                                  "managers 18"));

    for (int i = 0; i < 20; ++i) {
        const Haul haul(box.GetRewards());
        ASSERT_FALSE(haul.cards.contains(Epic));
        // The lucky card adds 200, so results fall into two bands with a gap between them, and 600
        // tells them apart. With luck there are three epic cards in research and 17 real ones,
        // without it two and 18: 20 either way.
        ASSERT_THAT(haul.research, testing::AnyOf(testing::AllOf(testing::Ge(490), testing::Lt(510)),
                                                  testing::AllOf(testing::Ge(690), testing::Lt(710))));
        ASSERT_EQ(haul.total, haul.research < 600 ? 18 : 17);
    }
}

TEST_F(ChestsTest, TheGuaranteedManagerIsAlwaysThereAndLockedOnesNever) {
    for (int rank = 2; rank <= 10; ++rank) {
        SetRank(rank);
        // Throws if the club names no guaranteed card at this rank, so a gap in the data ends the
        // test here.
        const ManagerId guaranteed = Company().GetGuaranteedCard().value();
        for (int i = 0; i < 30; ++i) {
            const Haul haul(BoxReward::CreateReward("Wood", "MainComp")->GetRewardsWithGuaranteedCards({guaranteed}));
            ASSERT_GE(haul.byManager.count(guaranteed.ToString()), 1u) << "rank " << rank;
            // Enough to hire the first manager and to promote them, which the second rank asks for.
            if (rank == 2) ASSERT_GE(haul.byManager.at(guaranteed.ToString()), 3);
            // Goes through all managers of the club, so one whose rank is still to come is caught
            // if it turns up in even a single chest.
            for (const auto& manager : Company().GetAllManagerConfigs())
                ASSERT_TRUE(manager->Rank <= rank || !haul.byManager.contains(manager->ID().ToString()));
        }
    }
}

TEST_F(ChestsTest, CardsThatNobodyCanUseBecomeResearch) {
    ASSERT_TRUE(CardDraw::AvailableManagers(Epic).empty());
    // A draw with no managers to give to: three epic cards at 200 each make the 600 below.
    CardDraw nobody;
    nobody.Deal(Epic, 3, 1);
    EXPECT_EQ(Haul(nobody.ToRewards()).research, 600);

    ManagerConfig& manager = *CardDraw::AvailableManagers(Common).front();
    // Deals five common cards to this one manager and gives back how many stayed cards and how
    // much research the others became.
    const auto dealFive = [&] {
        CardDraw draw({&manager});
        draw.Deal(Common, 5, 1);
        const Haul haul(draw.ToRewards());
        return std::pair(haul.total, haul.research);
    };
    const ManagerCalculator& calculator = Company().Settings()->GetManagerCalculator();
    manager.Level = calculator.GetMaximumLevel() - 1;
    const int lastStep = calculator.GetCardsToNextLevel(manager.ID(), manager.Level, Common);
    // One level below the top and three cards short of the last step, the manager has room for 3
    // of the 5. The other two are worth 2 research each, so the result is 3 cards and 4 research.
    Company().PlayerCollectibles().AddManagerCard(manager.ID(), Common, lastStep - 3);
    EXPECT_EQ(dealFive(), std::pair(3, 4));

    // With more in hand than the top level needs, none are taken away.
    manager.Level = calculator.GetMaximumLevel();
    // There is no room at the top level, so all five turn into 5 x 2 = 10 research. The cards
    // already in hand must not push the room below zero.
    EXPECT_EQ(dealFive(), std::pair(0, 10));
}

TEST_F(ChestsTest, AChestIsDrawnOnceAndCountedOnce) {
    const auto chest = BoxReward::CreateReward("Stone", "MainComp");
    // Before the chest is drawn its content is the preview, which ends with the row for the total
    // of managers. After the claim the same call shows the rewards that came.
    EXPECT_EQ(chest->Content(0).back()->Name(), "managers");
    // Draws the contents and keeps them, and the claim must pay this very draw. A second draw
    // would show up as other content or other research.
    const RewardList drawn = chest->Rewards();
    chest->ClaimReward(std::nullopt, GainType::Earned);
    EXPECT_EQ(chest->Content(0), RewardDisplayList(drawn.begin(), drawn.end()));
    EXPECT_EQ(Company().ResearchPoints.Value(), Haul(drawn).research);
    EXPECT_EQ(ChestsCollected(), 1);

    chest->ResetState();
    // The lists hold pointers, so this compares the reward objects themselves and can't fail when
    // a new draw happens to give equal cards.
    EXPECT_NE(chest->Rewards(), drawn);

    // A box name that the catalogue lacks is expected to raise one error, and it must not add to
    // the count of chests collected.
    BoxReward::CreateReward("Cardboard", "MainComp")->ClaimReward(std::nullopt, GainType::Earned);
    expectedErrors = 1;
    EXPECT_EQ(ChestsCollected(), 1);
}

TEST_F(ChestsTest, ACustomBoxDrawsItsInnerChestAnewAtEveryOpening) {
    GatchaSettings catalogue;
    FromJsonText(R"({"customRewardBoxes": [{"boxTypeId": "vip", "rewardCollectibles": {"RewardCollectibles": [
        {"reward": {"$type": "TrophyReward", "num": 4}},
        {"reward": {"$type": "BoxReward", "boxTypeId": "Wood", "company": "MainComp"}}]}}]})",
                 catalogue);
    const RewardList first = catalogue.GetRewardBox("vip")->GetRewards();
    EXPECT_EQ(Haul(first).trophies, 4);
    EXPECT_GT(Haul(first).total, 0);
    // The inner chest stands after the trophies, so the last reward is one of its own. Comparing
    // pointers shows that it was drawn anew and not kept from the first opening.
    EXPECT_NE(catalogue.GetRewardBox("vip")->GetRewards().back(), first.back());
}

// A chest of the main club opened while the event club is played fills the main club's stack of warps: its contents
// belong to the club whose catalogue holds it, and a stack of warps to the club it names.
TEST_F(ChestsTest, AChestOfOneClubOpenedInAnotherPaysItsWarpsIntoItsOwnClubsStore) {
    // Reads how many four-hour warps are stacked in the named club's store. The -1 stands for a
    // store without such an item, so it can't be mixed up with an empty stack.
    const auto warps = [](const std::string& company) {
        const StoreItemSettings& store =
            *GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetSettings(company)->StoreItemsSettings;
        for (const auto& item : store.ItemsOf<IStoreItemWithStack>()) {
            if (item->StackType() == StoreItemWithStackType::TimeWarp4H)
                return item->GetRewardFeeWithStack().NumItems();
        }
        return -1;
    };
    game->Run("cheat CurrentEventCompany");
    game->Run("until ready");
    ASSERT_TRUE(Company().IsEvent());
    const std::string event = Company().Name();
    const int home = warps("MainComp"), away = warps(event);
    // If both readings were -1, the last check would hold without proving anything.
    ASSERT_GE(away, 0) << "the event's store sells no stacked warps";

    BoxReward::CreateReward("supreme_pass", "MainComp")->ClaimReward(std::nullopt, GainType::Earned);
    EXPECT_EQ(warps("MainComp"), home + 1);
    EXPECT_EQ(warps(event), away);
}

TEST_F(ChestsTest, EventChestsHaveTrophiesAndTheLastEntryServesHigherRanks) {
    // These lists are shorter than the number of ranks, so that rank 8 has to fall back on their
    // last entries.
    const EventChestDto chest{{10, 1234}, {100}, {5, 6, 7}, {50}, {4}, {0}};
    const CardSlotsDto slots{.Common = {1, 1}, .Rare = {0, 1}, .Total = {1, 2}};
    RemoteConfigDto balance;
    balance.EventChests = {
        {{"Wooden", slots}, {"Stone", slots}, {"Silver", slots}, {"Gold", slots}}, chest, chest, chest, chest};
    Company().Settings()->Gatcha->LoadRemoteConfig(balance);

    SetRank(8);
    const RandomBox& box = Shipped(BoxRarity::Silver);
    // Rank 8 falls back on 1234. A tenth either way gives about 1,111 to 1,357, which the row
    // shows in round hundreds.
    EXPECT_EQ(box.TemplateDisplayData(7).front()->Quantity(), "1100-1400");
    EXPECT_NEAR(Haul(box.GetRewards()).trophies, 100, 10);
    // Prices are looked up by the rank itself: rank 1 gets the second entry, 6, and rank 8 runs
    // past the end and gets the last one, 7. The research price has a single entry, 50, which
    // serves here too.
    EXPECT_THAT((std::array{box.GetPrice(ResourceType::HardCurrency, 1), box.GetPrice(ResourceType::HardCurrency, 8),
                            box.GetPrice(ResourceType::ResearchPoints, 8)}),
                ElementsAre(6, 7, 50));
    // The same balance is refused by a catalogue that holds no chests of its own, with an
    // exception.
    EXPECT_THROW(GatchaSettings().LoadRemoteConfig(balance), DataError);
}

TEST_F(ChestsTest, PacksShareOutAllTheirCards) {
    ASSERT_EQ(CardDraw::AvailableManagers(Common).size(), 2u);
    std::vector<std::string> shares;
    for (const auto& reward : RandomCardsOfRarityReward::CreateReward(10, 5, Common)->Rewards())
        shares.push_back(reward->Quantity());
    // Five managers are asked for but two can take cards. The ten cards still all go out, as 8 and
    // 2, and none are lost with the three who are not there.
    EXPECT_THAT(shares, ElementsAre("8", "2"));

    // No legendary manager works here yet: the pack pays every card in research, shows that once opened, and a
    // second grant (the doubling) pays it again.
    ASSERT_TRUE(CardDraw::AvailableManagers(Legendary).empty());
    const auto legendary = RandomCardsOfRarityReward::CreateReward(3, 2, Legendary);
    const int before = Company().ResearchPoints.Value();
    legendary->ClaimReward(std::nullopt, GainType::Earned);
    // Each legendary card is worth 2000 research, so three make 6000, and the second grant below
    // brings the sum to 12,000.
    EXPECT_EQ(Company().ResearchPoints.Value() - before, 3 * 2000);
    const RewardDisplayList shown = legendary->Content(0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(dynamic_cast<const ResearchReward*>(shown.front().get()), nullptr);
    EXPECT_EQ(shown.front()->Quantity(), "6000");
    for (const auto& reward : legendary->Rewards()) reward->ClaimReward(std::nullopt, GainType::AdReward);
    EXPECT_EQ(Company().ResearchPoints.Value() - before, 2 * 3 * 2000);

    SetRank(10);
    // Even with no different managers left to give to.
    for (const int unique : {0, 1, 4}) {
        for (int i = 0; i < 50; ++i) {
            const auto set = RandomCardsSetReward::CreateReward(10, 0.3f, 0.2f, 0.01f, unique);
            // Has to be set before Rewards() draws. At rank 10 the highest rarity is legendary,
            // and with a chance of 0.01 two of them would hardly turn up without this minimum.
            set->atLeastOfHighestPossibleRarity = 2;
            Haul haul(set->Rewards());
            ASSERT_EQ(haul.total, 10);
            ASSERT_GE(haul.cards[Legendary], 2);
        }
    }
}

TEST_F(ChestsTest, RandomManagersGetEqualShares) {
    for (const auto& manager : Company().GetAllManagerConfigs()) manager->Level = 1;
    const auto reward = std::make_shared<RandomManagerReward>();
    reward->numCards = 10;
    reward->numUniqueCards = 3;
    reward->ClaimReward(std::nullopt, GainType::Earned);
    // Ten cards over three managers make 3 each in whole numbers. The 6 in hand are two such
    // shares, and the rest is not dealt out to make up the ten.
    EXPECT_EQ(CardsHeld(), 6);

    reward->numUniqueCards = 0;
    reward->ClaimReward(std::nullopt, GainType::Earned);
    // With 0 as the number of managers all ten cards are given, so the collection goes from 6 to
    // 16. The second claim of the same reward pays again.
    EXPECT_EQ(CardsHeld(), 16);
}
