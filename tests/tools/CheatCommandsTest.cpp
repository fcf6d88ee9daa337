#include "analytics/AnalyticsCheats.h"
#include "analytics/HighValueUser.h"
#include "backend/game/DataPointSystem.h"
#include "backend/game/NetworkSystem.h"
#include "config/DebugSettings.h"
#include "config/RemoteConfigSettings.h"
#include "config/variants/AssemblyPanelVersionSystem.h"
#include "config/variants/BoosterVersionSystem.h"
#include "config/variants/VipOfferVersionSystem.h"
#include "economy/boosters/Booster.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "events/season/SeasonPassSystem.h"
#include "flow/GameFlowSystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/compensation/CompensationSystem.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "save/SaveSystem.h"
#include "support/SystemsFixture.h"
#include "support/game/LaunchFixture.h"
#include "tools/DebugConsoleSettings.h"
#include "tools/cheats/Cheats.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "tools/console/ConsoleCommands.h"
#include "tutorial/TutorialSettings.h"
#include "ui/currency/AnimatedCurrencyContainer.h"
#include "ui/window/CanvasUISystem.h"

namespace {

WheelOfFortunePlayerData& Wheel() { return *GameSettings::GetSetting<WheelOfFortunePlayerData>(); }

// What the HUD's counter of that currency shows.
double Shown(AnimatedCurrencyContainer::CurrencyType currency) {
    for (const Ref<AnimatedCurrencyContainer>& counter : Scene::FindAll<AnimatedCurrencyContainer>()) {
        if (counter->Currency() == currency) return counter->ShownValue();
    }
    throw std::runtime_error("no counter of that currency");
}

bool AllLinesUnlocked() {
    for (const auto& site : Cheats::Company().AssemblySites()) {
        if (site->GetStatus() != LockStatus::Unlocked) continue;
        for (const AssemblyLine* line : site->SortedAssemblyLines())
            if (line->GetStatus() != LockStatus::Unlocked) return false;
    }
    return true;
}

class CheatCommandsTest : public LaunchFixture {
protected:
    CheatCommandsTest() {
        LaunchToReady();
        game->Wait(1);
    }
};

TEST_F(CheatCommandsTest, EachCommandDoesWhatItsNameSays) {
    using Currency = AnimatedCurrencyContainer::CurrencyType;
    const EventLog<AnimatedCurrencyContainer::UpdateAnimatedCurrency> sent;
    // Each category of the game's log, as a tester's build writes it.
    BridgeLog::EnableAllLogs();
    std::vector<std::string> lines;
    const Subscription listening =
        EngineLog::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    const auto logged = [&lines](const std::string& part) {
        return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(part) != line.npos; });
    };
    const auto linked = [] { return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::LinkedGameService, 1); };
    auto& analyzer = *Systems::Get<Analytics::AHighValueUserAnalyzer>();
    struct Case {
        std::string_view line;
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {"SetCash 1234", [] { return Cheats::Company().SoftCurrency.Value().mainValue == 1234; }},
        {"SetCash lots", [] { return Cheats::Company().SoftCurrency.Value().mainValue == 0; }},
        {"SetResearch 7", [] { return Cheats::Company().ResearchPoints.Value() == 7; }},
        {"SetGold 250", [] { return Shown(Currency::Hard) == 250; }},
        {"SetTokens 5",
         [&sent] {
             return Wheel().TokenCurrency.Value() == 5 && !sent.empty() &&
                    sent.back().currencyType == Currency::Tokens && sent.back().value == 5;
         }},
        {"SetSpinProgress 3", [] { return Wheel().SpinsProgress.Value() == 3; }},
        {"SetPiggyAmount 9", [] { return Wheel().PiggyAmount.Value() == 9; }},
        {"ForceWheelReward true", [] { return WheelOfFortuneSystem::State().ForceReward; }},
        {"SetForceWheelRewardID 4", [] { return WheelOfFortuneSystem::State().ForceRewardId == 4; }},
        {"SetLuckyWheelVersion All", [] { return WheelOfFortuneSystem::State().currentWheelMode == WheelMode::All; }},
        {"SetFPS 500", [] { return Application::TargetFrameRate() == 60; }},
        {"SetFPS 0", [] { return Application::TargetFrameRate() == 1; }},
        {"SetInterstitialsToRewardedRatio 0.5", [] { return RewardFeeAdd::InterstitialRewardedRatio() == 0.5f; }},
        {"SetBoosterRemainingTime 1 30",
         [] { return std::abs(Cheats::Company().GetBooster().RemainingSeconds.Value() - 5400) < 2; }},
        {"SetLineBoostForAllLines 2", [] { return AllLinesUnlocked(); }},
        {"ToggleDeveloperMode", [] { return CommonCheatsScript::DeveloperMode(); }},
        {"AddSeasonPassMedals 0", [] { return Systems::Get<SeasonPassSystem>()->Medals().Value() == 0; }},
        {"SetRank 3",
         [this] {
             game->Until(
                 "the third rank", [] { return Cheats::IsReady() && Cheats::Company().PrestigeLevel() == 3; }, 20);
             return true;
         }},
        {"ToggleOfflineMode", [] { return NetworkSystem::ForceOfflineMode(); }},
        {"ToggleOfflineMode", [] { return !NetworkSystem::ForceOfflineMode(); }},
        {"SetUseLocalTime true 5",
         [] {
             const Ref<DebugSettings> debug = GameSettings::GetSetting<DebugSettings>();
             return debug->UseDeviceTime() && debug->TimeServerOffsetInSeconds() == 5;
         }},
        {"SetUseLocalTime false 0", [] { return !GameSettings::GetSetting<DebugSettings>()->UseDeviceTime(); }},
        {"TryShowCompensationPopupNextLaunch", [] { return CompensationSystem::ForceCompensationPopupNextLaunch(); }},
        {"ClearInterstitialsDisabledFlag",
         [] { return !Systems::Get<SaveSystem>()->KeyExists(PrefsKeysEnum::DisableInterstitials); }},
        {"SetRateUsSavedPopupTime 2",
         [] { return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::RateUsAccepted, 1) == 0; }},
        {"SetVipWindowVersion Carousel",
         [] { return Systems::Get<VipOfferVersionSystem>()->CurrentMode() == VipOfferVersion::Carousel; }},
        {"PrintDeviceUniqueIdentifier", [&] { return logged("deviceUniqueIdentifier: "); }},
        {"GetNotchInfo", [&] { return logged("Safe area"); }},
        {"ResetReferral", [&] { return logged("Reset Referral"); }},
        {"SetBoosterVersion New",
         [] { return Systems::Get<BoosterVersionSystem>()->CurrentMode() == BoosterVersion::New; }},
        {"SetAssemblyPanelVersion B",
         [] { return Systems::Get<AssemblyPanelVersionSystem>()->CurrentMode() == AssemblyPanelType::B; }},
        {"PrintSubscriptionStatus", [&] { return logged("TESTSUBSTATE - sub state "); }},
        {"TogleGameCenter", [&] { return linked() == 0; }},
        {"TogleGameCenter", [&] { return linked() == 1; }},
        {"PrintDataPointId", [&] { return logged(Systems::Get<DataPointSystem>()->DataPointId()); }},
        {"PrintTrackUserStats", [&] { return logged(" HighValueUser:") && logged("TimeFrame:24h"); }},
        {"SetTimeFrameWindow 30", [&] { return analyzer.TimeFrameWindow.TotalHours() == 30; }},
        {"SaveCompany spare", [] { return ConsoleCommands::Current().Find("LoadSave_spare") != nullptr; }},
        {"SaveCompany spare", [] { return ConsoleCommands::Current().Find("DeleteSave_spare") != nullptr; }},
        // Listed twice, so one deletion leaves it once.
        {"DeleteSave_spare", [] { return ConsoleCommands::Current().Find("LoadSave_spare") != nullptr; }},
        {"DeleteSave_spare", [] { return ConsoleCommands::Current().Find("LoadSave_spare") == nullptr; }},
    };
    for (const Case& c : cases) {
        game->Run("cheat " + std::string(c.line));
        game->Wait(0.5);
        EXPECT_TRUE(c.holds()) << c.line;
    }
}

TEST(InstallVersionTest, GroupsOfThreeDigitsFromTheRightWithoutLeadingZeros) {
    EXPECT_EQ(AnalyticsCheats::VersionText(1002003), "1.2.3");
    EXPECT_EQ(AnalyticsCheats::VersionText(12000), "12.0");
    EXPECT_EQ(AnalyticsCheats::VersionText(7), "7");
    EXPECT_EQ(AnalyticsCheats::VersionText(0), "");
}

// A forced configuration may start the rank's objectives afresh; dialogs stay while the game loads; the event's club
// is entered under whatever is open.
TEST_F(CheatCommandsTest, ReloadsAndWhatTheyLeaveOpen) {
    const auto balance = [] { return Cheats::Company().Settings()->RemoteConfig; };
    game->Run("cheat ConfigTypeForce Develop true");
    game->Run("until ready");
    EXPECT_TRUE(balance()->ForceOverrideConfigType());
    EXPECT_EQ(balance()->ForcedConfigType(), ConfigType::Develop);
    EXPECT_GT(Systems::Get<ObjectiveSystem>()->AllPrestigeObjectives.Count(), 0) << "the reload's own objectives";
    game->Run("cheat ConfigTypeReset");
    game->Run("until ready");
    EXPECT_FALSE(balance()->ForceOverrideConfigType());

    ConsoleCommands::Current().Execute("ReloadGameplay");
    ASSERT_FALSE(Cheats::IsReady());
    ConsoleCommands::Current().Execute("TestOpenSubscriptionOnHoldWindow");
    game->Step();
    const auto open = Systems::Get<CanvasUISystem>()->GetAllWindows().size();
    ASSERT_GT(open, 0u);
    ConsoleCommands::Current().Execute("CloseAllDialogs true");
    EXPECT_EQ(Systems::Get<CanvasUISystem>()->GetAllWindows().size(), open);
    game->Run("until ready");

    game->Run("cheat GoTo DailyDeals");
    game->Wait(1);
    ASSERT_THAT(State()["windows"], testing::Contains("StoreWindow"));
    game->Run("cheat CurrentEventCompany");
    game->Run("until ready");
    EXPECT_TRUE(Cheats::Company().IsEvent());
}

TEST_F(CheatCommandsTest, ToggleTutorialTwiceRestoresTheSwitch) {
    const bool before = TutorialSettings::Get().ForceDisableTutorials();
    game->Run("cheat ToggleTutorial");
    EXPECT_NE(TutorialSettings::Get().ForceDisableTutorials(), before);
    game->Run("cheat ToggleTutorial");
    EXPECT_EQ(TutorialSettings::Get().ForceDisableTutorials(), before);
}

using CheatsWhileLoadingTest = LaunchFixture;

TEST_F(CheatsWhileLoadingTest, CurrencyCommandsWaitUntilTheGameIsReady) {
    Launch();
    while (!Scene::FindFirst<CommonCheatsScript>()) game->Step();
    ASSERT_FALSE(Cheats::IsReady());
    game->Run("cheat SetGold 77");
    game->Run("until ready");
    EXPECT_NE(State()["gold"], 77);
    game->Run("cheat SetGold 77");
    EXPECT_EQ(State()["gold"], 77);
}

}  // namespace

namespace {

using LockedConsoleTest = LaunchFixture;

TEST_F(LockedConsoleTest, OnlyThePasswordUntilItIsGivenOnceForTheDevice) {
    LaunchToReady();
    Scene::FindFirst<CommonCheatsScript>()->EnableConsole();
    std::vector<std::string> offered;
    for (const ConsoleCommand* command : ConsoleCommands::Current().Suggest("")) offered.push_back(command->name);
    EXPECT_THAT(offered, testing::ElementsAre("Password"));

    ConsoleCommands::Current().Execute("Password " + GameSettings::GetSetting<DebugConsoleSettings>()->Password);
    game->Quit();
    LaunchToReady();
    EXPECT_NE(ConsoleCommands::Current().Find("SetGold"), nullptr);
}

}  // namespace
