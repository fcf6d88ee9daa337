#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/site/AssemblySite.h"
#include "framework/settings/GameSettings.h"
#include "playtest/Sight.h"
#include "support/game/LaunchFixture.h"
#include "tools/cheats/Cheats.h"
#include "ui/window/WindowCommands.h"
#include "windows/managers/ExchangeCurrencyPopup.h"
#include "windows/managers/ManagerViewData.h"

namespace {

using Cheats::Company;

class ManagersTest : public LaunchFixture {
protected:
    ManagersTest() {
        LaunchToReady();
        game->Wait(1);
    }

    static AssemblyLine& FirstStage() { return *Company().GetAssemblySite(0)->GetAssemblyLine(0); }
    static ManagerViewDataPtr Dancer() {
        return ManagerViewData::Of({FirstStage().ManageableID(), ManagerBonusType::ProductionBoost});
    }
    static void GiveCards(int count) {
        Company().PlayerCollectibles().AddManagerCard(Dancer()->ID, Dancer()->ManagerConfig->Rarity, count);
    }
    static ReactiveProperty<int>& Gold() { return GameSettings::GetSetting<PlayerInventory>()->HardCurrency; }

    void TapAndWait(std::string_view name) {
        game->Tap(name);
        game->Wait(0.8);
    }

    void OpenDancer() {
        TapAndWait("Managers");
        TapAndWait(Dancer()->ManagerConfig->ExportID);
    }
};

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

TEST_F(ManagersTest, NoPromotionIsOfferedAfterTheLastOne) {
    GiveCards(1000000);
    Dancer()->SetLevelAction(Dancer()->MaxLevel - 1);
    Company().ResearchPoints.SetValue(100000000);
    OpenDancer();
    TapAndWait("Promote");
    TapAndWait("Skip");
    EXPECT_EQ(Dancer()->Level, Dancer()->MaxLevel);
    EXPECT_THROW(game->Locate("Promote"), PlaytestFailure);
}

TEST_F(ManagersTest, TheGoldExchangeLeavesResearchThatArrivedMeanwhile) {
    Company().ResearchPoints.SetValue(4);
    Gold().SetValue(3);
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

}  // namespace
