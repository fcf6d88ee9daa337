/*
 * Rewards are written to their stored text, rebuilt from it and claimed, and the effect is read
 * from the company's research points, the gold and the chest count. Stored wraps a type and its
 * text the way a save does, so a test can start from saved data instead of a live object. The last
 * test relaunches the game with Gift objects to follow a compensation from offer to claim.
 */
#include "config/JsonRewardTypeExtension.h"
#include "economy/managers/ManagerConfig.h"
#include "events/CollectibleRewardConverter.h"
#include "rewards/EnumSafeConverter.h"
#include "rewards/RewardDisplayDataExtensions.h"
#include "rewards/bundles/CompositeReward.h"
#include "rewards/bundles/OfferBundleRewards.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/cards/RandomCardsOfRarityReward.h"
#include "rewards/cards/RandomCardsSetReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/compensation/CompensationSystem.h"
#include "rewards/kinds/RandomResearchReward.h"
#include "rewards/kinds/TimeWarpReward.h"
#include "save/SaveSystem.h"
#include "support/game/RewardsFixture.h"
#include "ui/messages/MessagingSystem.h"

namespace {

class RewardsTest : public RewardsFixture {
protected:
    // The reward's own JSON goes in as a string under "json", not as a nested object, so dump
    // escapes it. The collectible form checked further down nests the object under "reward"
    // instead.
    static RewardData Stored(const std::string& type, const std::string& json) {
        RewardData data;
        SavedJson::ReadIfAny(Json{{"type", type}, {"json", json}}.dump(), data);
        return data;
    }
};

// A gift keeps no record of having been claimed. New objects with the same keys are made at each
// launch, so what was claimed has to be remembered outside them.
struct Gift : ICompensation {
    Gift(std::string key, bool owed) : key(std::move(key)), owed(owed) {}

    bool ShouldCompensate() const override { return owed; }
    void GrantCompensation() override { gold->ClaimReward(std::nullopt, GainType::Granted); }
    std::shared_ptr<IRewardDisplayData> GetReward() const override { return gold; }
    std::string Key() const override { return key; }
    std::string TextHeader() const override { return "Sorry!"; }
    std::string TextToDisplay() const override { return "The lights went out."; }

    std::string key;
    bool owed;
    std::shared_ptr<Reward> gold = HardCurrencyReward::CreateReward(25);
};

}  // namespace

TEST_F(RewardsTest, TheStoredFormsStayAsOldSavesHaveThem) {
    // The texts are compared character for character, so field names and their order count. The
    // time warp's flag leaves no trace in its text, and the 9 given to the random cards is stored
    // as 5, the same as the total.
    const std::pair<std::shared_ptr<Reward>, std::string> cases[] = {
        {CashReward::CreateReward(2.5), R"({"num":{"val":2.5}})"},
        {HardCurrencyReward::CreateReward(7), R"({"num":7})"},
        {TimeWarpReward::CreateReward(90.5f, true), R"({"_warpTime":90.5})"},
        {BoxReward::CreateReward("Iron", "MainComp"), R"({"boxTypeId":"Iron","company":"MainComp"})"},
        {RandomCardsOfRarityReward::CreateReward(5, 9, ManagerRarity::Legendary),
         R"({"boxToMockVisuals":"","totalCards":5,"totalUniqueCards":5,"rarityToPick":3})"},
    };
    for (const auto& [reward, json] : cases) {
        EXPECT_EQ(RewardData(reward).RewardJson, json);
        // Writing the rebuilt reward again catches a field that is written but not read back,
        // which comparing the first text alone would miss.
        const auto rebuilt = Stored(reward->TypeName(), json).GetReward();
        EXPECT_EQ(SavedJson::Write(*rebuilt), json);

        Json tagged;
        CollectibleRewardConverter::WriteJson(reward.get(), tagged);
        EXPECT_EQ(tagged.dump(), R"({"type":")" + reward->TypeName() + R"(","reward":)" + json + "}");
        EXPECT_EQ(CollectibleRewardConverter::ReadJson(tagged)->ItemId(), reward->ItemId());
    }
    // No reward is stored as null, and the document around it stays whole.
    Json holder = Json::parse(R"({"reward": {"type": "CashReward"}})");
    // The slot already holds an object with a type. Writing null has to replace that whole value,
    // and parsing the dump again proves the result is still valid JSON.
    CollectibleRewardConverter::WriteJson(nullptr, holder["reward"]);
    EXPECT_EQ(Json::parse(holder.dump()).dump(), R"({"reward":null})");
    EXPECT_FALSE(CollectibleRewardConverter::ReadJson(holder["reward"]));

    const auto rare =
        Company().GetManagerConfigs([](const auto& m) { return m.Rarity == ManagerRarity::Rare; }).front();
    // The manager reward is taken through its stored form, so name, portrait and order below must
    // be found again from what the text holds.
    const RewardData cards = Stored("ManagerReward", RewardData(ManagerReward::CreateReward(rare->ID(), 3)).RewardJson);
    EXPECT_EQ(cards.GetReward()->Name(), "Rare");
    EXPECT_EQ(cards.GetReward()->Portrait(), rare->RuntimeLoadedIcon());
    EXPECT_EQ(RewardDisplayDataExtensions::RewardOrder(cards.GetReward().get()), 4);
}

TEST_F(RewardsTest, DataThatMakesNoSenseGivesNoReward) {
    using JsonRewardTypeExtension::CreateRewardInstance;
    EXPECT_TRUE(Stored("", "").IsRewardNull());
    EXPECT_FALSE(CreateRewardInstance(JsonRewardType::None, 1, "MainComp", ""));
    RewardData incomplete;
    // A type without its "json" part throws, unlike the empty type above, which quietly gives a
    // null reward. Neither leaves an error in the log, as the count of zero shows.
    EXPECT_THROW(SavedJson::ReadIfAny(R"({"type": "CashReward"})", incomplete), DataError);
    EXPECT_EQ(EngineLog::ErrorCount(), 0);

    EXPECT_TRUE(Stored("PonyReward", "{}").IsRewardNull());
    EXPECT_FALSE(CollectibleRewardConverter::ReadJson(ParseJson(R"({"a": "PonyReward", "b": {}})")));
    EXPECT_FALSE(CreateRewardInstance(JsonRewardType::FromData, 1, "MainComp", ""));
    EXPECT_FALSE(CreateRewardInstance(JsonRewardType::ManagerCards, 3, "MainComp", "", "", ""));
    // An id that matches no manager is handled like the empty one in the line before: no reward
    // comes back and nothing is thrown.
    EXPECT_FALSE(CreateRewardInstance(JsonRewardType::ManagerCards, 3, "MainComp", "", "", "nobody"));
    EXPECT_EQ(EnumSafeConverter<BoxRarity>::ReadJson("Gold"), BoxRarity::Wood);
    // Six calls were made since the log was found empty, from PonyReward to the unknown rarity,
    // which falls back to Wood.
    expectedErrors = 6;
}

TEST_F(RewardsTest, TimeWarpsAreNamedInMinutesOrHours) {
    // Below an hour the text counts minutes, 0.25 * 60 = 15, while the id still counts hours and
    // shows 0. From an hour on both round to whole hours, so 1.5 gives 2 in each.
    const std::tuple<double, std::string, std::string> cases[] = {
        {0.25, "15 minutes", "time_warp_0_hours"},
        {1, "1 hour", "time_warp_1_hours"},
        {1.5, "2 hours", "time_warp_2_hours"},
    };
    for (const auto& [hours, quantity, id] : cases) {
        const auto warp =
            JsonRewardTypeExtension::CreateRewardInstance(JsonRewardType::TimeWarp, hours, "MainComp", "");
        EXPECT_EQ(warp->Quantity(), quantity);
        EXPECT_EQ(warp->ItemId(), id);
        EXPECT_TRUE(warp->Icon());
    }
}

TEST_F(RewardsTest, RandomResearchKeepsItsDrawUntilReset) {
    const auto reward =
        Stored("RandomResearchReward", R"({"range": {"start": 10, "length": 5, "end": 15}})").GetReward();
    const auto claim = [&] {
        // Clearing the balance first makes the value read afterwards the amount of this claim
        // alone.
        Company().ResearchPoints.SetValue(0);
        reward->ClaimReward(std::nullopt, GainType::Earned);
        return Company().ResearchPoints.Value();
    };
    std::set<int> amounts;
    for (int i = 0; i < 100; ++i) {
        reward->ResetState();
        const int amount = claim();
        // A second claim without ResetState must pay the same amount again, so the draw belongs to
        // the reward and not to the claim.
        ASSERT_EQ(claim(), amount);
        amounts.insert(amount);
    }
    // The end of the range, 15, is excluded. If the five values are equally likely, a hundred
    // draws miss one of them about once in a billion runs.
    EXPECT_THAT(amounts, testing::ElementsAre(10, 11, 12, 13, 14));
}

TEST_F(RewardsTest, ACompositeHoldsAChestsContentsAndCountsAsThatChest) {
    const auto chest = BoxReward::CreateReward("Wood", "MainComp");
    const auto composite = CompositeReward::CreateReward(chest, {HardCurrencyReward::CreateReward(3)});
    // The extra gold is added beside the chest's own contents, which makes the list one longer,
    // while the id stays that of the chest.
    EXPECT_EQ(composite->Rewards().size(), chest->Rewards().size() + 1);
    EXPECT_EQ(composite->ItemId(), "chest_wood");
    composite->ClaimReward(std::nullopt, GainType::Earned);
    EXPECT_EQ(Gold().Value(), 3);
    EXPECT_EQ(ChestsCollected(), 1);

    // The flag affects only the statistics. The claim after it still goes through, but the chest
    // count stays at 1.
    composite->SetCountAsChestInPlayerStats(false);
    composite->ClaimReward(std::nullopt, GainType::Earned);
    EXPECT_EQ(ChestsCollected(), 1);
}

TEST_F(RewardsTest, ABundleSurvivesStorageGrantsItsPartsAndEndsInterstitials) {
    const auto offer = std::make_shared<EventOfferBundleReward>();
    offer->researchData = RewardData(ResearchReward::CreateReward(40));
    offer->hardCurrencyRewardData = RewardData(HardCurrencyReward::CreateReward(9));
    offer->cardsSetData = RewardData(RandomCardsSetReward::CreateReward(6, "Common", 2));

    // The rebuilt copy is claimed, not the offer itself, so the parts must survive two layers of
    // text: each is stored inside the bundle, which is stored in turn.
    Stored(offer->TypeName(), RewardData(offer).RewardJson).GetReward()->ClaimReward(std::nullopt, GainType::Purchased);
    EXPECT_EQ(Company().ResearchPoints.Value(), 40);
    EXPECT_EQ(Gold().Value(), 9);
    EXPECT_EQ(ChestsCollected(), 1);
    EXPECT_EQ(Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::DisableInterstitials), 1);

    // A wrong part is found before anything has been granted.
    offer->hardCurrencyRewardData = offer->researchData;
    EXPECT_THROW(offer->ClaimReward(std::nullopt, GainType::Purchased), DataError);
    // The research part was valid and would have raised this to 80 if parts were paid one by one
    // as they were checked.
    EXPECT_EQ(Company().ResearchPoints.Value(), 40);
}

TEST_F(RewardsTest, ACompensationIsOfferedUntilItIsClaimed) {
    const auto relaunchWithGifts = [&](bool secondIsOwed) {
        LaunchToReady();
        // The system is dropped after the launch so that TryInitialize sets up a new one with just
        // these two gifts.
        Systems::Remove<CompensationSystem>();
        Systems::Get<CompensationSystem>()->TryInitialize(
            {std::make_shared<Gift>("outage", true), std::make_shared<Gift>("veterans", secondIsOwed)});
        Systems::Get<MessagingSystem>()->TriggerNextMessage();
        game->Wait(1);
        return IsOpen("CompensationPopup");
    };
    // The popup is left unclaimed here, so quitting must not count as a claim and the next launch
    // offers it again.
    EXPECT_TRUE(relaunchWithGifts(false));
    game->Quit();

    ASSERT_TRUE(relaunchWithGifts(true));
    game->Tap("CompensationPopup/Claim");
    game->Wait(1);
    EXPECT_FALSE(IsOpen("CompensationPopup"));

    EXPECT_FALSE(relaunchWithGifts(true));
    // Two gifts of 25 were owed at the claim, yet the total is 25 and nothing is offered
    // afterwards. One claim pays a single gift and settles both.
    EXPECT_EQ(Gold().Value(), 25);
}
