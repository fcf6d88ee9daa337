/*
 * Drives the launched game through its managers' windows and compares what the screen shows with
 * the economy behind it. A test sets cards, research or gold directly on the company, taps widgets
 * by name, lets some time pass and reads the result. Manager figures come as view data that is
 * asked for again after a change, so one taken earlier serves as the record of how things stood.
 * The later tests go below the taps: they execute a window command or feed a mediator by hand, to
 * reach states that the buttons do not lead to.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/managers/ManagersViewDataSystem.h"
#include "economy/site/AssemblySite.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "playtest/GameReport.h"
#include "playtest/Sight.h"
#include "store/StoreItemSettings.h"
#include "support/game/LaunchFixture.h"
#include "tools/cheats/Cheats.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/managers/ExchangeCurrencyPopup.h"
#include "windows/managers/ManagerViewData.h"
#include "windows/managers/details/ManagerDetailsMediator.h"
#include "windows/production/AssemblyLineWindow.h"
#include "windows/production/AssemblyWindowManagerElement.h"

namespace {

using Cheats::Company;

// Starts a fresh game for each test. The helpers that reach into the economy are static because
// they read the running company rather than anything kept in the fixture.
class ManagersTest : public LaunchFixture {
protected:
    ManagersTest() {
        LaunchToReady();
        game->Wait(1);
    }

    static AssemblyLine& FirstStage() { return *Company().GetAssemblySite(0)->GetAssemblyLine(0); }
    // Asks for the view data anew at each call. The tests rely on this: a pointer kept in `before`
    // must go on showing the old level and prices while a new call shows the changed ones.
    static ManagerViewDataPtr Dancer() {
        return ManagerViewData::Of({FirstStage().ManageableID(), ManagerBonusType::ProductionBoost});
    }
    static void GiveCards(int count) {
        Company().PlayerCollectibles().AddManagerCard(Dancer()->ID, Dancer()->ManagerConfig->Rarity, count);
    }
    // A reference to the live setting, so setting a value here changes what the game itself
    // spends.
    static ReactiveProperty<int>& Gold() { return GameSettings::GetSetting<PlayerInventory>()->HardCurrency; }

    // The pause lets a window or an effect that the tap starts get far enough for the next tap to
    // find its target.
    void TapAndWait(std::string_view name) {
        game->Tap(name);
        game->Wait(0.8);
    }

    // The card in the list is a scene object named by the manager's `ExportID`, so the list has to
    // be open before the second tap.
    void OpenDancer() {
        TapAndWait("Managers");
        TapAndWait(Dancer()->ManagerConfig->ExportID);
    }
};

// Unlocking a stage does not automate it; the first cards do. The promotion is then checked
// against the figures held in `before`, where `first` is what the player has and `second` what the
// promotion costs. Exact differences, rather than "less than before", catch a price that is taken
// twice.
TEST_F(ManagersTest, FirstCardsAutomateTheStageAndAPromotionTakesCardsAndResearchOnce) {
    TapAndWait("UnlockButton");
    EXPECT_FALSE(FirstStage().IsAutomated());
    GiveCards(50);
    EXPECT_TRUE(FirstStage().IsAutomated());

    Company().ResearchPoints.SetValue(1000);
    const ManagerViewDataPtr before = Dancer();
    OpenDancer();
    TapAndWait("Promote");
    EXPECT_EQ(Dancer()->Level, before->Level + 1);
    EXPECT_EQ(Dancer()->CardsForUpgrade.first, before->CardsForUpgrade.first - before->CardsForUpgrade.second);
    EXPECT_EQ(Company().ResearchPoints.Value(), 1000 - before->ResearchPointsForUpgrade.second);
    EXPECT_TRUE(Sight::ShowsText("Promoted!"));
}

// While the window is open, what a promotion asks of the research held follows every change of it.
TEST_F(ManagersTest, TheHiredManagersFollowTheResearchHeldWhileTheWindowIsOpen) {
    GiveCards(50);
    TapAndWait("Managers");
    ASSERT_TRUE(GameReport::IsWindowOpen("ManagersWindow"));
    // Set after the window has opened, so the 777 can reach the view data only through an update,
    // not through the filling of the list.
    Company().ResearchPoints.SetValue(777);
    for (const auto& manager : Systems::Get<ManagersViewDataSystem>()->GetCompanyManagers(Company()))
        if (manager->ID == Dancer()->ID) EXPECT_EQ(manager->ResearchPointsForUpgrade.first, 777);
}

// A heading must not stand over an empty space while the cards come in, one a frame.
TEST_F(ManagersTest, TheCardsInViewAreThereAtOnce) {
    // Counts only active cards, and gives 0 when there is no grid yet, so that an early call
    // yields a number instead of a crash.
    const auto cardsShown = [] {
        const Ref<SceneObject> grid = Scene::Find("LockedGrid");
        if (!grid) return 0;
        return static_cast<int>(
            std::ranges::count_if(grid->Children(), [](const auto& card) { return card->ActiveSelf(); }));
    };
    // A plain tap and a wait for the window, not `TapAndWait`: its 0.8 seconds would let further
    // cards arrive before the first count.
    game->Tap("Managers");
    game->Run("until window ManagersWindow");
    const int first = cardsShown();
    game->Wait(2);
    const int all = cardsShown();
    // Stops here if the full list is itself shorter than six, since the check of the first count
    // would then say nothing about timing.
    ASSERT_GE(all, 6);
    // At least the rows that the heading stands over.
    EXPECT_GE(first, 6);
}

// A row holds as many cards as the window's width has room for, three on a phone, and stands in the middle.
TEST_F(ManagersTest, AWiderWindowFitsMoreCardsToARowAndCentresThem) {
    // Opens the window, measures the grid and closes the window again, so that it can run once per
    // screen size. Gives the number of columns and the free space to the left and right of the
    // cards.
    const auto row = [&] {
        TapAndWait("Managers");
        game->Wait(1);
        const Ref<SceneObject> grid = Scene::Find("LockedGrid");
        const Rect area = RectTransform::Of(*grid).ScreenRect();
        // Cards in one column share a left edge, so the number of different edges is the number of
        // columns. Rounding keeps tiny float differences from counting as extra columns.
        std::set<long> lefts;
        // The bounds start crossed over, left at the right edge and right at the left edge, so
        // that the first card sets both.
        float left = area.Max().x;
        float right = area.x;
        for (const auto& card : grid->Children()) {
            if (!card->ActiveSelf()) continue;
            const Rect shown = RectTransform::Of(*card).ScreenRect();
            lefts.insert(std::lround(shown.x));
            left = std::min(left, shown.x);
            right = std::max(right, shown.Max().x);
        }
        game->Run("key Escape");
        game->Wait(1);
        return std::tuple(lefts.size(), left - area.x, area.Max().x - right);
    };
    EXPECT_EQ(std::get<0>(row()), 3);

    // The window size is an option of the launch, so the game has to be started again for the new
    // one to count.
    game->Quit();
    options.width = 768;
    options.height = 1024;
    LaunchToReady();
    game->Wait(1);
    const auto [columns, left, right] = row();
    EXPECT_EQ(columns, 4);
    EXPECT_NEAR(left, right, 2);
}

// With more hired than fit, the cards come in a frame at a time; those the player looks at must be the first.
TEST_F(ManagersTest, WithEveryManagerHiredTheCardsInViewComeFirst) {
    game->Run("cheat FillSites");
    game->Tap("Managers");
    game->Run("until window ManagersWindow");
    // The names by which a card is told from the other tappable things that `see` reports, some of
    // which may have no name at all.
    std::set<std::string> managers;
    for (const auto& config : Company().GetAllManagerConfigs()) managers.insert(config->ExportID);
    const auto cardsInView = [&] {
        const auto tappable = game->Run("see")["tappable"];
        return std::ranges::count_if(tappable, [&](const auto& item) {
            return item.contains("name") && managers.contains(item["name"].template get<std::string>());
        });
    };
    EXPECT_GE(cardsInView(), 6);
}

TEST_F(ManagersTest, NoPromotionIsOfferedAfterTheLastOne) {
    GiveCards(1000000);
    // One level short of the last, so that a single promotion reaches the end and the button has
    // to go.
    Dancer()->SetLevelAction(Dancer()->MaxLevel - 1);
    Company().ResearchPoints.SetValue(100000000);
    OpenDancer();
    TapAndWait("Promote");
    TapAndWait("Skip");
    EXPECT_EQ(Dancer()->Level, Dancer()->MaxLevel);
    EXPECT_THROW(game->Locate("Promote"), PlaytestFailure);
}

// The player holds 4 and is offered 6 more for 3 gold; 7 arrive while the popup is open. Buying
// spends the 4 and the 6 that the offer was about: 4 + 7 + 6 - 10 = 7. Clearing the whole balance
// instead would lose the newcomers.
TEST_F(ManagersTest, TheGoldExchangeLeavesResearchThatArrivedMeanwhile) {
    Company().ResearchPoints.SetValue(4);
    Gold().SetValue(3);
    // Empty until the popup answers, which tells "never called" from an answer of false.
    std::optional<bool> result;
    ExchangeCurrencyData offer;
    offer.GoldValue = 3;
    offer.ResearchValue = offer.CurrencyAmountToGain = 6;
    offer.SpendResearch = true;
    offer.ResultCallback = [&](bool bought) { result = bought; };
    OpenWindowCommand<ExchangeCurrencyPopup, ExchangeCurrencyData>(offer).Execute();
    game->Wait(0.5);

    Company().GainResearchPoints(7, GainType::Earned);
    TapAndWait("Buy");
    EXPECT_EQ(result, true);
    EXPECT_EQ(Gold().Value(), 0);
    EXPECT_EQ(Company().ResearchPoints.Value(), 7);
}

// With 1 point held, `missing` is the full price less 1. The first tap only brings up the offer
// and must leave the level alone; buying tops the research up to exactly the price, so the
// promotion leaves 0.
TEST_F(ManagersTest, TooLittleResearchOffersGoldForTheRestAndTheExchangePromotes) {
    GiveCards(50);
    const ManagerViewDataPtr before = Dancer();
    const int missing = before->ResearchPointsForUpgrade.second - 1;
    Company().ResearchPoints.SetValue(1);
    Gold().SetValue(1000);
    OpenDancer();
    TapAndWait("Promote");
    EXPECT_EQ(Dancer()->Level, before->Level);
    const int price = StoreItemSettings::Current().GetGoldForResearch(missing);
    ASSERT_TRUE(Sight::ShowsText(std::to_string(price)));

    TapAndWait("ExchangeCurrencyPopup/Buy");
    EXPECT_EQ(Dancer()->Level, before->Level + 1);
    EXPECT_EQ(Company().ResearchPoints.Value(), 0);
    EXPECT_EQ(Gold().Value(), 1000 - price);
}

TEST_F(ManagersTest, AWindowReusedWithoutAManagerHidesItsSlotUntilOneIsSet) {
    GiveCards(50);
    Company().ResearchPoints.SetValue(1000);
    TapAndWait("UnlockButton");
    TapAndWait("Slot0/LevelButton");
    // Shows that the button is there to begin with; otherwise its absence further down would prove
    // nothing.
    EXPECT_NO_THROW(game->Locate("Promote"));
    const Ref<AssemblyWindowManagerElement> slot = Systems::Get<CanvasUISystem>()
                                                       ->GetWindowInstance<LevelUpgradeView>()
                                                       ->Node()
                                                       .GetComponentInChildren<AssemblyWindowManagerElement>();
    // Compared as a difference, so that only errors logged from here on count.
    const int errors = EngineLog::ErrorCount();
    // A mediator of the test's own, registered on the slot of the open window, so that data can be
    // set on it without going through the window's opening.
    ManagerDetailsMediatorComponent mediator;
    mediator.OnRegister(*slot);

    ManagerDetailsData nobody;
    mediator.SetData(nobody);
    game->Wait(0.1);
    EXPECT_FALSE(slot->Node().ActiveInHierarchy());
    EXPECT_THROW(game->Locate("Promote"), PlaytestFailure);
    EXPECT_EQ(EngineLog::ErrorCount(), errors) << "a slot without a manager is no error";

    ManagerDetailsData dancer(Dancer());
    mediator.SetData(dancer);
    game->Wait(0.1);
    EXPECT_TRUE(slot->Node().ActiveInHierarchy());
}

// The details window itself is never opened without someone to show: that is a fault, and the log says so.
TEST_F(ManagersTest, TheDetailsWindowWithoutAManagerLogsTheFault) {
    // Declared before the subscription, whose callback writes to it, and therefore destroyed after
    // it.
    std::vector<std::string> errors;
    const Subscription listener = EngineLog::Listen([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    OpenWindowCommand<IManagerDetailsWindow, ManagerDetailsData>(ManagerDetailsData(), {.forceShow = true}).Execute();
    game->Wait(0.8);
    EXPECT_THAT(errors,
                testing::Contains(testing::HasSubstr("Manager should always be set to default value, but is null")));
    EXPECT_THROW(game->Locate("Promote"), PlaytestFailure);
}

}  // namespace
