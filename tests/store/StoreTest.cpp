/*
 * Drives the store mostly as a player would, by opening a section and tapping objects by name, and
 * reads the outcome from balances, open windows, drawn deals and what the tiles show. Where a tap
 * would add nothing, the tests call the item, the fee or the parser directly. Time matters
 * throughout: a change reaches the screen only as the game runs, so a wait stands between an act
 * and the look at its result. Whether videos succeed is set before the tap that plays one.
 */
#include <set>

#include "economy/boosters/Booster.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/reflection/JsonMapping.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/settings/GameSettings.h"
#include "playtest/Sight.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/fees/RewardFees.h"
#include "rewards/recurring/RecurringReward.h"
#include "save/SaveSystem.h"
#include "store/StoreFixture.h"
#include "store/deals/StoreItemsPicker.h"
#include "store/items/HardCurrencyStoreItem.h"
#include "store/offers/SpecialOfferInApp.h"
#include "ui/localization/Localize.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/store/StoreWindow.h"
#include "windows/store/passes/CarouselParser.h"
#include "windows/store/passes/StoreCarousel.h"
#include "windows/store/passes/SupremePassWindow.h"
#include "windows/store/views/InAppViewElement.h"

namespace {

class StoreTest : public StoreFixture {
protected:
    // Describes each deal by its name, quantity and price run together, so that two draws can be
    // compared by content even after a relaunch.
    static std::vector<std::string> Deals() {
        std::vector<std::string> deals;
        for (const auto& deal : StoreItemsPicker::GetCustomItems(Company()))
            deals.push_back(deal->Name() + deal->GetReward()->Quantity() + deal->FormattedPrice());
        return deals;
    }
    // Taps a button of the store and backs out of wherever it leads.
    void PressLeadsSomewhere(StoreSectionType section, const char* button) {
        // Names the button in a failure, which the callers' loops would otherwise leave open.
        SCOPED_TRACE(button);
        OpenStore(section);
        // The list of windows is taken before the tap, so a button that opens or closes nothing
        // fails the comparison after it.
        const auto windows = State()["windows"];
        Press(button);
        EXPECT_NE(State()["windows"], windows);
        // The confirmation sheet counts as an answer too: it waits for the player, so waiting for
        // the lock alone might never end.
        game->Until("an answer", [&] { return !IsOpen("LockView") || IsOpen("PurchaseConfirmationWindow"); });
        game->Wait(0.4);
        game->Run("key Escape");
        game->Wait(0.6);
        // Backing out must not leave the lock behind, which would cover the store for the next
        // button.
        EXPECT_FALSE(IsOpen("LockView"));
    }
};

}  // namespace

// Tests both sides of a price of 30 gold for 150 research: 29 gold opens the refusal and moves
// neither balance, while 30 leaves 0 gold and 150 research.
TEST_F(StoreTest, GoldEqualToThePricePaysAndOneLessTakesNothing) {
    Gold().SetValue(29);
    OpenStore(StoreSectionType::ResearchCurrency);
    Press("Research1");
    Press("DefaultPanel/Purchase");
    EXPECT_TRUE(IsOpen("NotEnoughGemsWindow"));
    EXPECT_EQ(Gold().Value(), 29);
    EXPECT_EQ(Company().ResearchPoints.Value(), 0);
    // The refusal has to lead on to the gold packs; Locate throws if the last of them is not
    // within reach.
    Press("GetGold");
    EXPECT_NO_THROW(game->Locate("Gold6"));

    Gold().SetValue(30);
    OpenStore(StoreSectionType::ResearchCurrency);
    Press("Research1");
    Press("DefaultPanel/Purchase");
    EXPECT_EQ(Gold().Value(), 0);
    EXPECT_EQ(Company().ResearchPoints.Value(), 150);
}

TEST_F(StoreTest, EveryTileLeadsSomewhere) {
    using enum StoreSectionType;
    // Deals 2 to 4 are tapped in TheOfferThePassesAndTheStoresOwnButtonsLeadSomewhere, which also
    // covers the tiles that need a higher rank or a running offer. Research1 and Gold1 have
    // purchase tests of their own.
    const std::pair<StoreSectionType, std::vector<const char*>> sections[] = {
        {Boxes, {"FreeAdBox", "BoxSmall", "BoxMedium", "BoxLarge"}},
        {CustomOffer, {"Deal0", "Deal1", "Deal5"}},
        {Subscriptions, {"SupremePass"}},
        {TimeWarps, {"TimeWarp1H", "TimeWarp4H", "TimeWarp24H", "FreeTimeWarpSmall", "FreeTimeWarpBig"}},
        {ResearchCurrency, {"Research2", "Research3"}},
        {HardCurrency, {"Gold2", "Gold3", "Gold4", "Gold5", "Gold6"}},
    };
    // A video then ends in a notice, which is quicker to leave than a reward.
    LetVideos(false);
    // The section is opened again for each tile, so no tile depends on where the one before it
    // left the game.
    for (const auto& [section, tiles] : sections) {
        for (const char* tile : tiles) PressLeadsSomewhere(section, tile);
    }
}

// Using a held warp reads differently from buying one: the button and the price change their look while some are held.
TEST_F(StoreTest, ATimeWarpTileChangesItsButtonWhileWarpsAreHeld) {
    OpenStore(StoreSectionType::TimeWarps);
    // Finds the tile by the item it sells, anew on each call. An item without a tile throws, since
    // the result is a reference and cannot be null.
    const auto tile = [](std::string_view item) -> SceneObject& {
        for (const auto& view : Systems::Get<CanvasUISystem>()
                                    ->GetWindowInstance<StoreWindow>()
                                    ->Node()
                                    .GetComponentsInChildren<LurvanTimeWarpViewElement>())
            if (view->ConnectedItem() == item) return view->Node();
        throw std::logic_error("No tile sells " + std::string(item));
    };
    // Reads the price plate's sprite and the label's raw text. The markup is kept because the
    // material tag in it is part of what changes.
    const auto look = [&](std::string_view item) {
        const SceneObject& price = *tile(item).FindDescendant("Price");
        return std::pair(price.GetComponent<Image>()->GetSprite().Name(),
                         price.FindDescendant("Label")->GetComponent<Text>()->GetText());
    };
    const std::string price = Item("TimeWarp4H")->FormattedPrice();
    auto& held = dynamic_cast<HardCurrencyStackStoreItem&>(*Item("TimeWarp4H")).GetRewardFeeWithStack();

    EXPECT_EQ(look("TimeWarp4H").first, "price_plate");
    EXPECT_EQ(look("TimeWarp4H").second, "<material=\"Outline\">" + price + "</material>");
    held.SetNumItems(3);
    // The count was set on the fee and not on the tile, so the tile needs game time to follow it.
    game->Wait(1.1);
    EXPECT_EQ(look("TimeWarp4H").first, "price_plate_held");
    // The price is asked for again instead of reusing the one from before, so the expected text
    // follows what the item gives while warps are held.
    EXPECT_EQ(look("TimeWarp4H").second,
              "<material=\"Lurvan_OutlineBlack\">" + Item("TimeWarp4H")->FormattedPrice() + "</material>");
    EXPECT_EQ(tile("TimeWarp4H").FindDescendant("Held")->FindDescendant("Label")->GetComponent<Text>()->GetText(), "3");
    EXPECT_EQ(look("TimeWarp24H").first, "price_plate") << "each tile counts its own";
    held.SetNumItems(0);
    game->Wait(1.1);
    EXPECT_EQ(look("TimeWarp4H").first, "price_plate");
    // One that is never held keeps the look of its fee.
    for (const char* single : {"TimeWarp1H", "FreeTimeWarpSmall"}) EXPECT_EQ(look(single).first, "") << single;
    // And shows no count: a free warp waiting to be claimed says so on its button alone.
    const auto& free = dynamic_cast<const IStoreRecurringItem&>(*Item("FreeTimeWarpSmall"));
    // Without a reward waiting, a hidden count would prove nothing.
    ASSERT_GT(free.GetRecurringReward()->NumberOfRewards().Value(), 0);
    EXPECT_FALSE(tile("FreeTimeWarpSmall").FindDescendant("Held")->ActiveInHierarchy());
}

TEST_F(StoreTest, TheCountOfHeldWarpsCoversNoneOfTheTilesWords) {
    // The longest of the names, in the narrowest of the tiles.
    const Ref<Localize> localize = GameSettings::GetSetting<Localize>();
    localize->UseLanguage(localize->GetLanguage("Spanish"));
    // Both stacks need a count above zero, or there would be no count on the tiles to cover
    // anything.
    for (const char* item : {"TimeWarp4H", "TimeWarp24H"})
        dynamic_cast<HardCurrencyStackStoreItem&>(*Item(item)).GetRewardFeeWithStack().SetNumItems(2);
    OpenStore(StoreSectionType::TimeWarps);
    game->Wait(1.1);
    // Makes sure that the Spanish name is really on the screen; otherwise an empty list of
    // overlaps could come from a store that shows something else.
    ASSERT_TRUE(Sight::ShowsText("Salto de tiempo"));
    EXPECT_EQ(Sight::Overlaps()["overlaps"], Playtest::Answer::array());
    localize->UseLanguage(Localize::DefaultLanguage());
}

TEST_F(StoreTest, TheOfferThePassesAndTheStoresOwnButtonsLeadSomewhere) {
    using enum StoreSectionType;
    SetRank(5);
    // Starts the offer by hand, so its tile is there without the offer system having to pick one.
    StoreItemSettings::Current().GetSpecialOffers().at(0)->Start();
    LetVideos(false);
    const std::pair<StoreSectionType, const char*> buttons[] = {
        {SpecialOffers, "Offer/Buy"}, {CustomOffer, "Deal2"},         {CustomOffer, "Deal3"},
        {CustomOffer, "Deal4"},       {Subscriptions, "PremiumPass"}, {CustomOffer, "RefreshDeals"},
    };
    for (const auto& [section, button] : buttons) PressLeadsSomewhere(section, button);

    // A watched video draws the deals anew.
    LetVideos(true);
    // Taken before the refresh, as the deals themselves are the only evidence that they were drawn
    // again.
    const std::vector<std::string> drawn = Deals();
    OpenStore(CustomOffer);
    Press("RefreshDeals");
    game->Until("the video", [&] { return !IsOpen("LockView"); });
    EXPECT_NE(Deals(), drawn);

    OpenStore(HardCurrency);
    Press("Restore");
    EXPECT_TRUE(IsOpen("MessageToastWindow"));
    // The toast that answers Restore must not keep Close from reaching the store.
    Press("Close");
    EXPECT_FALSE(IsOpen("StoreWindow"));
}

TEST_F(StoreTest, TheFreeChestIsInSightAndOpensAsOftenAsItIsDue) {
    game->Wait(1);
    Press("Store");
    // Three taps give two chests: the second shows that another chest can be due soon after the
    // first, and the third that a tap with none due gives nothing. Each reward is dismissed before
    // the next tap, so that the tile is within reach again.
    for (int tap = 0; tap < 3; ++tap) {
        Press("FreeChest");
        DismissRewards();
        game->Wait(2);
    }
    EXPECT_EQ(ChestsCollected(), 2);
    EXPECT_EQ(GameSettings::GetSetting<PlayerStats>()->GetIntValue(CollectedValueType::CollectFreeChest,
                                                                   CollectedContainerType::Total),
              2);
    // The next one is drawn anew.
    EXPECT_THAT(dynamic_cast<IRewardWithContent&>(*Item("FreeBox")->GetReward()).Content(0),
                testing::Each(testing::Truly(
                    [](const auto& entry) { return !std::dynamic_pointer_cast<ManagerReward>(entry); })));
}

TEST_F(StoreTest, ADealPaidByAVideoGlintsWithoutCallingItselfFree) {
    const auto deal = StoreItemsPicker::GetCustomItems(Company()).front();
    // The checks below only mean something for a deal paid by a video, so the test stops here if
    // the first deal has another fee.
    ASSERT_EQ(deal->Fee()->FeeType(), RewardFeeType::AdRequired);
    OpenStore(StoreSectionType::CustomOffer);
    const Ref<SceneObject> tile =
        Systems::Get<CanvasUISystem>()->GetWindowInstance<StoreWindow>()->Node().FindDescendant("Deal0");
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->FindDescendant("Shine")->ActiveInHierarchy());
    for (const char* word : {"FREE", "Free"}) EXPECT_FALSE(Sight::ShowsText(word)) << word;
    EXPECT_TRUE(Sight::ShowsText(Localize::Text("claim")));
}

TEST_F(StoreTest, DealsAreSoldOnceKeptOverARestartAndDrawnAnewByRankOrClock) {
    // Both balances are filled because the deal may be priced in either. The check on their sum
    // then holds for both: a price of 40 leaves 1960, whichever balance paid it.
    Gold().SetValue(1000);
    Company().ResearchPoints.SetValue(1000);
    // The second deal is used because the first is paid by a video and has no price.
    const auto deal = StoreItemsPicker::GetCustomItems(Company()).at(1);
    int sales = 0;
    // The second claim must neither run the callback nor take the price again.
    for (int tap = 0; tap < 2; ++tap) deal->TryToClaim([&] { ++sales; });
    EXPECT_EQ(sales, 1);
    EXPECT_EQ(Gold().Value() + Company().ResearchPoints.Value(), 2000 - deal->GetDeal().Price);

    const std::vector<std::string> drawn = Deals();
    game->Quit();
    // Comes back one minute short of twelve hours, when the deals must still be the same. The 61
    // seconds away that follow carry the clock past the twelve hours.
    LaunchToReady(12 * 3600 - 60);
    EXPECT_EQ(Deals(), drawn);
    game->Away(61);
    // This slot was sold above, so its being active again shows that a new deal has taken its
    // place.
    EXPECT_TRUE(StoreItemsPicker::GetCustomItems(Company()).at(1)->IsActive());

    for (int rank = 2; rank <= 10; ++rank) {
        SCOPED_TRACE(rank);
        const auto before = StoreItemsPicker::GetCustomItems(Company());
        SetRank(rank);
        const auto deals = StoreItemsPicker::GetCustomItems(Company());
        // Compares the items themselves and not their texts, unlike the checks through Deals().
        EXPECT_NE(deals, before);
        EXPECT_EQ(deals.size(), 6u);
        std::set<std::string> managers;
        for (const auto& one : deals) {
            const auto cards = std::dynamic_pointer_cast<ManagerReward>(one->GetReward());
            // Inserting a manager a second time returns false, so no two deals of a draw may offer
            // cards of the same one. Deals with other rewards pass.
            EXPECT_TRUE(!cards || managers.insert(cards->ManagerID().ToString()).second);
            // Holds in both directions: the first deal has no price, and every other one has.
            EXPECT_EQ(one->GetDeal().Price > 0, one != deals.front());
        }
    }

    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::StoreManagers, PrefsTypeEnum::Store, "{broken");
    // Reading the broken entry is expected to log one error, and a full set of six deals is drawn
    // all the same.
    ++expectedErrors;
    EXPECT_EQ(Deals().size(), 6u);
}

TEST_F(StoreTest, MissingResearchIsPricedAlongThePacksAndCanBeBought) {
    // Between two packs the price runs in a straight line: 525 lies halfway from 150 to 900, and
    // 90 halfway from 30 to 150. Below the first pack its rate of 5 research per gold holds,
    // rounded up, so 6 costs 2, and even 0 costs 1. Past 4200 the price grows in step, so 8400
    // costs twice as much.
    const std::pair<int, int> prices[] = {{0, 1},    {1, 1},     {6, 2},      {150, 30},
                                          {525, 90}, {900, 150}, {4200, 600}, {8400, 1200}};
    for (const auto [research, gold] : prices)
        EXPECT_EQ(StoreItemSettings::Current().GetGoldForResearch(research), gold) << research;

    Company().ResearchPoints.SetValue(50);
    Gold().SetValue(30);
    bool paid = false;
    // With 50 of the 200 held, 150 are missing, which cost exactly the 30 gold there is. Both
    // balances therefore end at zero, and the callback runs only after the exchange.
    RewardFeeResearch(200, "test", ItemCategory::Chest).TryToPayFee([&] { paid = true; });
    game->Wait(0.6);
    Press("ExchangeCurrencyPopup/Buy");
    EXPECT_TRUE(paid);
    EXPECT_EQ(Gold().Value() + Company().ResearchPoints.Value(), 0);
}

TEST_F(StoreTest, TheBoostButtonRaisesProductionOnlyAfterAWatchedVideo) {
    SetRank(3);
    const AssemblyTrain& train = Company().GetAssemblySite(0)->GetAssemblyTrain();
    const float plain = train.BoosterMultiplier.Value();
    // Sets how the video will end before the tap that starts it, then waits until the lock is
    // gone, as the multiplier may change only after that.
    const auto watch = [&](bool succeeds) {
        LetVideos(succeeds);
        Press("Renew");
        game->Until("the video", [&] { return !IsOpen("LockView"); });
        game->Wait(0.6);
    };
    game->Wait(1);
    Press("Boost");

    watch(false);
    EXPECT_EQ(train.BoosterMultiplier.Value(), plain);
    // Leaves the notice of the failed video, so that Renew is within reach for the second try.
    game->Run("key Escape");
    game->Wait(0.6);
    watch(true);
    EXPECT_EQ(train.BoosterMultiplier.Value(), plain * 2);
}

TEST_F(StoreTest, ThePremiumCarouselShowsNothingWithoutASeason) {
    LurvanPremiumPassCarouselParser parser;
    FromJsonText(R"({"parserEntries": [{"category": "NoAds"}, {"category": "Gold"}, {"category": "Gold"}]})", parser);
    // Checked while the season is still set, so that the empty list below comes from the missing
    // season and not from a text that failed to parse.
    EXPECT_EQ(parser.GetCarouselRewards().rewards.size(), 2u);
    Systems::Get<SeasonPassSystem>()->SetCurrentInstance(nullptr);
    EXPECT_THAT(parser.GetCarouselRewards().rewards, testing::IsEmpty());
}

// The pass's rewards pass through a well that clips them: none may show cut in two at its edges.
TEST_F(StoreTest, ThePassesCarouselShowsNoRewardCutAtItsEdges) {
    OpenStore(StoreSectionType::Subscriptions);
    Press("SupremePass");
    game->Wait(1);
    const Ref<UIWindow> window = Systems::Get<CanvasUISystem>()->GetWindowInstance<LurvanSupremePassWindow>();
    ASSERT_TRUE(window);
    const Ref<SceneObject> carousel = window->Node().FindDescendant("Carousel");
    ASSERT_TRUE(carousel);
    // Measured once, as the well stays in place while the rewards move through it.
    const Rect well = RectTransform::Of(*carousel).ScreenRect();
    int seen = 0;
    // A few seconds are more than one reward's passing.
    for (int frame = 0; frame < 150; ++frame) {
        // 150 steps of a thirtieth of a second make five seconds of movement.
        game->Wait(1.0 / 30);
        for (const Ref<StoreCarouselElement>& reward : carousel->GetComponentsInChildren<StoreCarouselElement>()) {
            const Ref<CanvasGroup> fade = reward->GetComponent<CanvasGroup>();
            // Skips what the player cannot see: inactive rewards and those faded out completely.
            // One without a fade counts as visible, and so does one that is only partly faded.
            if (!reward->Node().ActiveInHierarchy() || (fade && fade->Alpha() <= 0)) continue;
            const Rect rect = RectTransform::Of(reward->Node()).ScreenRect();
            // One unit of slack on either side allows for rounding in the layout.
            EXPECT_GE(rect.x, well.x - 1) << frame;
            EXPECT_LE(rect.Max().x, well.Max().x + 1) << frame;
            ++seen;
        }
    }
    // Guards against a pass in which nothing was measured: on average, more than one visible
    // reward per frame must have been checked.
    EXPECT_GT(seen, 150);
}
