/*
 * Types console commands into a running game and checks what they changed. The helpers at the top
 * read the game's state through its systems and settings. The large table pairs a command with a
 * check, an optional setup and an optional refusal, and one loop runs the rows in order in the
 * same game. Rows share the locals declared above the table, and some build on what earlier rows
 * left, so moving one can break another. Separate tests cover reloads, commands typed while the
 * game loads, the version text and the locked console.
 */
#include "analytics/AnalyticsCheats.h"
#include "analytics/AnalyticsSystem.h"
#include "analytics/HighValueUser.h"
#include "analytics/StandardParameters.h"
#include "backend/game/DataPointSystem.h"
#include "backend/game/NetworkSystem.h"
#include "backend/game/ScoreSystem.h"
#include "backend/notifications/ALocalNotificationsSystem.h"
#include "backend/time/TimeSystem.h"
#include "config/DebugSettings.h"
#include "config/RemoteConfigSettings.h"
#include "config/abtest/AAbTestSystem.h"
#include "config/abtest/AbTestSettings.h"
#include "config/variants/AssemblyPanelVersionSystem.h"
#include "config/variants/BoosterVersionSystem.h"
#include "config/variants/VipOfferVersionSystem.h"
#include "economy/boosters/Booster.h"
#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/company/PartialCompanyJson.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/ManagerConfig.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/systems/OfflineGainSystem.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "events/SerializableDateTime.h"
#include "events/company/TimedEventCompanySystem.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "events/season/SeasonPassVersionSystem.h"
#include "flow/GameFlowEvents.h"
#include "flow/GameFlowSystem.h"
#include "framework/diagnostics/FpsCounter.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/Device.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/playfab/PlayFabClient.h"
#include "playtest/GameReport.h"
#include "rewards/airdrop/AirdropSystem.h"
#include "rewards/compensation/CompensationSystem.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "rewards/gifts/GiftsForAdsSystem.h"
#include "rewards/objectives/Objective.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/referrals/ReferralSystem.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"
#include "store/StoreItemSettings.h"
#include "store/deals/StoreItemsPicker.h"
#include "store/offers/SpecialOfferInApp.h"
#include "support/SystemsFixture.h"
#include "support/game/LaunchFixture.h"
#include "tools/DebugConsoleSettings.h"
#include "tools/cheats/Cheats.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "tools/console/ConsoleCommands.h"
#include "tutorial/TutorialSettings.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/currency/AnimatedCurrencyContainer.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/production/AssemblyLineWindow.h"
#include "windows/production/AssemblyWindowManagerElement.h"
#include "windows/production/ProductionWindows.h"
#include "windows/production/panel/LevelUpgradeView.h"
#include "world/input/CameraSetupGui.h"
#include "world/input/GameplayCamera.h"

namespace {

using AbTest::AbTestSettings;
using AbTest::AbTestType;
using AbTest::IAbTestSystem;
using ZizoVuru::Scripts::Notifications::ALocalNotificationsSystem;

// These accessors look their object up on each call, because commands in the table reload the game
// and a kept reference could outlive what it refers to.
WheelOfFortunePlayerData& Wheel() { return *GameSettings::GetSetting<WheelOfFortunePlayerData>(); }
AssemblySiteSystem& Sites() { return *Systems::Get<AssemblySiteSystem>(); }
SaveSystem& Saved() { return *Systems::Get<SaveSystem>(); }
IAbTestSystem& Tests() { return *Systems::Get<IAbTestSystem>(); }
ALocalNotificationsSystem& Notes() { return *Systems::Get<ALocalNotificationsSystem>(); }
Analytics::AHighValueUserAnalyzer& Analyzer() { return *Systems::Get<Analytics::AHighValueUserAnalyzer>(); }
GameplayCamera::Setup& Camera() { return GameplayCamera::SharedSetup(); }

// What the HUD's counter of that currency shows.
double Shown(AnimatedCurrencyContainer::CurrencyType currency) {
    for (const Ref<AnimatedCurrencyContainer>& counter : Scene::FindAll<AnimatedCurrencyContainer>()) {
        if (counter->Currency() == currency) return counter->ShownValue();
    }
    // A missing counter throws, so that it cannot pass for a counter that shows some value.
    throw std::runtime_error("no counter of that currency");
}

// Gathers the lines of the unlocked sites. Lines that are still locked are included, which is what
// lets AllLinesUnlocked ask about them.
std::vector<AssemblyLine*> OpenSitesLines() {
    std::vector<AssemblyLine*> lines;
    for (const auto& site : Cheats::Company().AssemblySites()) {
        if (site->GetStatus() != LockStatus::Unlocked) continue;
        for (AssemblyLine* line : site->SortedAssemblyLines()) lines.push_back(line);
    }
    return lines;
}

bool AllLinesUnlocked() {
    // Holds for an empty list as well, so it says something only while at least one site is open.
    return std::ranges::all_of(OpenSitesLines(),
                               [](const AssemblyLine* line) { return line->GetStatus() == LockStatus::Unlocked; });
}

// Covers just the site the player is at, where OpenSitesLines goes through the unlocked sites of
// the whole company.
std::vector<AssemblyLine*> CurrentSiteLines() { return Sites().CurrentAssemblySite()->SortedAssemblyLines(); }

// For each line, the cards of the manager who automates it, and one more once that manager is hired: the first card
// hires them. -1 for a line that has no such manager.
std::vector<int> AutomationCards(const std::vector<AssemblyLine*>& lines) {
    std::vector<int> cards;
    for (const AssemblyLine* line : lines) {
        // A manager is found by what he manages and by his bonus: the line's id with
        // ProductionBoost gives the one who automates it. The config is null where there is none.
        const ManagerId id(line->ManageableID(), ManagerBonusType::ProductionBoost);
        const ManagerConfig* config = Cheats::Company().GetConfigById(id);
        // The card that hires a manager is no longer among those held, so his level makes up for
        // it. A first card takes the sum from 0 + 0 to 0 + 1, and a fourth held card takes it from
        // 3 + 1 to 4 + 1: one more in both cases.
        cards.push_back(config ? Cheats::Company().PlayerCollectibles().GetNumCards(id) + (config->Level > 0) : -1);
    }
    return cards;
}

// Every line that has a manager to automate it gained one card of them.
bool OneCardMoreEach(const std::vector<int>& before, const std::vector<int>& after) {
    bool any = false;
    for (std::size_t i = 0; i < after.size(); ++i) {
        // The lists are compared by position, so both must come from the same lines in the same
        // order. Before {-1, 2, 0} and after {-1, 3, 1} pass, as the first line has no manager to
        // count.
        if (before[i] < 0) continue;
        if (after[i] != before[i] + 1) return false;
        any = true;
    }
    // False if no line had such a manager, so a list without managers does not pass as a success.
    return any;
}

// The cards that the player has had of each manager: those held, and the one that hired a manager.
int CardsHeld(std::optional<ManagerRarity> rarity = {}) {
    int held = 0;
    for (const auto& config : Cheats::Company().GetAllManagerConfigs()) {
        if (rarity && config->Rarity != *rarity) continue;
        // Counts as AutomationCards does, with one more for a hired manager, so the total rises by
        // one for a card whether it hires or is kept.
        held += Cheats::Company().PlayerCollectibles().GetNumCards(config->ID()) + (config->Level > 0);
    }
    return held;
}

std::vector<std::string> Windows() { return GameReport::OpenWindows(); }
bool Shows(std::string_view window) { return GameReport::IsWindowOpen(window); }

// Every notification can be shown, as on a phone that allows them.
struct Center final : LocalNotifications::INotificationCenter {
    // Does nothing, since the rows look at the pending notifications and at the log, not at what a
    // phone would show.
    void Show(const LocalNotifications::Notification&) override {}
};

int TestNotesPending() {
    // Compares titles. Two rows schedule a test notification one after the other and both expect
    // 1, so the second must take the place of the first.
    return static_cast<int>(std::ranges::count(Notes().Pending(), std::string("Test"),
                                               &ZizoVuru::Scripts::Notifications::NotificationData::title));
}

std::string OwnPlayerId() { return Engine::Get<PlayFab::PlayFabClient>().PlayerContext().PlayFabId; }

// The board of an event club, which the command of the top scores names by its club.
std::string EventBoard() {
    const AssemblyCompany& club =
        *GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetCompanyTemplate("WesternComp");
    // Gives the identifier to which SetScore is told to send, so that the score lands on the board
    // that GetTopScores WesternComp reads.
    return ScoreSystem::ScoreCategory(club).Identifier();
}

float ConfirmedScore() {
    float confirmed = 0;
    // Read from the save, where a row that sent a score can see that it has been confirmed.
    Systems::Get<SaveSystem>()->LoadFloat(PrefsKeysEnum::LastConfirmedScore, confirmed, 0);
    return confirmed;
}

class CheatCommandsTest : public LaunchFixture {
protected:
    CheatCommandsTest() {
        LaunchToReady();
        game->Wait(1);
    }
};

// The table plays at the rank where the season pass opens, so that its commands have missions, medals and a super
// chest to work on. The game's own service answers the commands of the boards and referrals.
class CheatTableTest : public LaunchFixture {
protected:
    CheatTableTest() { LaunchAtSeasonPassRank(); }

    // Runs frames until it holds, for the commands that wait for the service; false after ten seconds.
    bool Eventually(const std::function<bool()>& holds) {
        // Ten seconds of game time, counted in frames. The check comes before each frame and once
        // more after the last, so it may run many times and should change nothing itself.
        for (int frame = 0; frame < 10 * Playtest::FramesPerSecond; ++frame) {
            if (holds()) return true;
            game->Step();
        }
        return holds();
    }
    // Waits until a reload is over and clears the offers away. It returns true so that it can
    // stand in a chain of conditions: what is to its left is read before the reload has finished,
    // what is to its right after it.
    bool Reloaded() {
        game->Run("until ready");
        game->Wait(1);
        CloseOffers();
        return true;
    }
    // A chest's show waits for taps; the back key plays it through.
    void EndChestShows() {
        // Stops after 40 presses, half a second apart, which is 20 seconds. Without a chest show
        // it returns at once, so the loop can call it after each row.
        for (int taps = 0; taps < 40 && Systems::Get<AnimationSystem>()->IsPlayingChestAnimation(); ++taps) {
            game->Key(KeyCode::Escape);
            game->Wait(0.5);
        }
    }
};

// Each row of the table: what the tester types, and what it changed. A row may first set up what the command is to
// change, and may name the error that refuses it. A row checked at once is checked in the frame of the command, with
// the economy held still, so that only the command moves the lines. Rows follow one another in the same game, the
// reloading ones last.
struct Row {
    // The views refer to string literals in the table, which live as long as the program.
    std::string_view line;
    std::function<bool()> holds;
    std::function<void()> before = {};
    // A part of the error's text is enough. Left empty, it means that the command must not fail.
    std::string_view refusal = {};
    bool atOnce = false;
};

TEST_F(CheatTableTest, EachCommandChangesWhatItNames) {
    using Currency = AnimatedCurrencyContainer::CurrencyType;
    // Declared before the rows run, so that it holds the event which the SetTokens row looks for.
    const EventLog<AnimatedCurrencyContainer::UpdateAnimatedCurrency> sent;
    // Each category of the game's log, as a tester's build writes it. A row sees only the lines since it ran.
    BridgeLog::EnableAllLogs();
    std::vector<std::string> lines;
    // Declared after `lines`, so it stops listening before the vector is destroyed.
    const Subscription listening =
        EngineLog::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // A line that holds the part, and the second part after it.
    const auto logged = [&lines](const std::string& part, const std::string& then = {}) {
        return std::ranges::any_of(lines, [&](const std::string& line) {
            const std::size_t at = line.find(part);
            // The second part is searched for behind the first in the same line. Left empty it is
            // found at once, so a single part is enough.
            return at != line.npos && line.find(then, at + part.size()) != line.npos;
        });
    };
    const auto loggedLine = [&lines](const std::string& start) {
        return std::ranges::any_of(lines, [&](const std::string& line) { return line.starts_with(start); });
    };
    // The 1 is what GetInt gives when the key is missing, on which the ClearAllPrefs row relies.
    const auto linked = [] { return Saved().GetInt(PrefsKeysEnum::LinkedGameService, 1); };
    const auto cash = [] { return Cheats::Company().SoftCurrency.Value(); };
    // In seconds: SetBoosterRemainingTime 1 30 is one hour and thirty minutes, so 3600 + 1800 =
    // 5400. The TimeWarp rows measure from what is left of that.
    const auto booster = [] { return Cheats::Company().GetBooster().RemainingSeconds.Value(); };
    const auto rank = [] { return Cheats::Company().PrestigeLevel(); };
    const auto balance = [] { return Cheats::Company().Settings()->RemoteConfig; };
    // Reads the stored text of the company and not the live one, so it shows what
    // SaveCurrentCompany wrote. Text that cannot be parsed counts as an empty company.
    const auto storedCash = [] {
        return PartialCompanyJson::Parse(Saved().GetString(PrefsKeysEnum::CompanyMain))
            .value_or(PartialCompanyJson())
            .SoftCurrency.mainValue;
    };

    // The locals from here on carry values from a row's setup to its check. The lambdas hold them
    // by reference, so they must be declared before the table and outlive the loop.
    std::vector<int> cardsBefore;
    std::vector<ObjectivePtr> objectives;
    // Carries the medals over three rows: AddSeasonPassMedals 5 raises them to number + 5, and the
    // rows for 0 and -3 still expect number + 5, so neither amount may change the total.
    double number = 0;
    BigValue value;
    int startRank = 0;
    // Points into the open line window, so the two ToggleManagerView rows must stay together and
    // before the CloseAllDialogs that follows them.
    SceneObject* managerView = nullptr;
    bool viewWasActive = false;
    bool wasOn = false;
    // Stays -1 until the company is left, so a command that does not reload cannot match the
    // group.
    int groupOnLeaving = -1;
    // Held out here because it must outlive the setup that assigns it. As a local of that lambda
    // it would end before the command runs.
    Subscription onLeaving;

    const Row rows[] = {
        // Currencies
        {"SetCash 1234", [] { return Cheats::Company().SoftCurrency.Value().mainValue == 1234; }},
        {"SetCash lots", [] { return Cheats::Company().SoftCurrency.Value().mainValue == 0; }},
        {"SetResearch 7", [] { return Cheats::Company().ResearchPoints.Value() == 7; }},
        {"SetGold 250", [] { return Shown(Currency::Hard) == 250; }},
        {"SetTokens 5",
         [&sent] {
             // Checks the stored value and the event that carries it. The list is tested for being
             // empty first, because back() needs an element.
             return Wheel().TokenCurrency.Value() == 5 && !sent.empty() &&
                    sent.back().currencyType == Currency::Tokens && sent.back().value == 5;
         }},

        // The wheel
        {"SetSpinProgress 3", [] { return Wheel().SpinsProgress.Value() == 3; }},
        {"SetPiggyAmount 9", [] { return Wheel().PiggyAmount.Value() == 9; }},
        {"ForceWheelReward true", [] { return WheelOfFortuneSystem::State().ForceReward; }},
        {"SetForceWheelRewardID 4", [] { return WheelOfFortuneSystem::State().ForceRewardId == 4; }},
        {"SetLuckyWheelVersion All", [] { return WheelOfFortuneSystem::State().currentWheelMode == WheelMode::All; }},

        // Rewards
        {"ClaimChest", [&] { return CardsHeld() > cardsBefore[0]; }, [&] { cardsBefore = {CardsHeld()}; }},
        {"ClaimManagerCards Rare 4 2", [&] { return CardsHeld(ManagerRarity::Rare) == cardsBefore[0] + 4; },
         [&] { cardsBefore = {CardsHeld(ManagerRarity::Rare)}; }},
        {"ClaimManagerCards Shiny 4 2", [&] { return CardsHeld() == cardsBefore[0]; },
         [&] { cardsBefore = {CardsHeld()}; }, "not a card rarity"},
        {"ClaimSuperAdsChest",
         [&] { return Eventually([] { return Systems::Get<GiftsForAdsSystem>()->MainPrizeClaimed(); }); },
         [] { LetVideos(true); }},
        {"CompleteAllCurrentObjectives false",
         [&] {
             // all_of holds for an empty list, so there must have been objectives. The setup
             // copied them before the command, since the current list may change. With `false`
             // their rewards stay to be claimed, and the next row, with `true`, expects them
             // claimed.
             return !objectives.empty() && std::ranges::all_of(objectives, [](const ObjectivePtr& objective) {
                 return objective->IsCompleted() && objective->GetRewardState() == RewardState::ToBeClaimed;
             });
         },
         [&] { objectives = Systems::Get<ObjectiveSystem>()->CurrentPrestigeObjectives.Items(); }},
        {"CompleteAllCurrentObjectives true",
         [&] { return std::ranges::all_of(objectives, &Objective::IsCompletedAndClaimed); },
         [&] { objectives = Systems::Get<ObjectiveSystem>()->CurrentPrestigeObjectives.Items(); }},
        {"SetInterstitialsToRewardedRatio 0.5", [] { return RewardFeeAdd::InterstitialRewardedRatio() == 0.5f; }},
        {"TryShowCompensationPopupNextLaunch", [] { return CompensationSystem::ForceCompensationPopupNextLaunch(); }},

        // Lines
        {"UnlockAndMaxOutAllLines false",
         [&] {
             // With `false` the lines are opened without handing out manager cards, so the count
             // must not move. The later row with `true` expects one card more for the lines that
             // have a manager.
             return AllLinesUnlocked() && CardsHeld() == cardsBefore[0] &&
                    std::ranges::all_of(OpenSitesLines(), [](AssemblyLine* line) {
                        // A line is held against the maximum of its own calculator, not against
                        // one number for the whole site.
                        return line->Level().Value() == line->UpgradeCalculator().MaxLevel();
                    });
         },
         [&] { cardsBefore = {CardsHeld()}; }},
        {"RandomizeLineProgress",
         [] {
             // The setup puts the progress to 0 and the economy is paused, so progress found here
             // comes from the command. One line above 0 is enough.
             return std::ranges::any_of(CurrentSiteLines(),
                                        [](const AssemblyLine* line) { return line->Progress() > 0; });
         },
         [] {
             for (AssemblyLine* line : CurrentSiteLines()) line->SetProgress(0);
         },
         {},
         true},
        {"UnlockAndMaxOutAllLines true",
         [&] { return OneCardMoreEach(cardsBefore, AutomationCards(OpenSitesLines())); },
         [&] { cardsBefore = AutomationCards(OpenSitesLines()); }},
        {"AutomateAllActiveLines", [&] { return OneCardMoreEach(cardsBefore, AutomationCards(CurrentSiteLines())); },
         [&] { cardsBefore = AutomationCards(CurrentSiteLines()); }},
        {"SetLineBoostForAllLines 2",
         [] {
             return AllLinesUnlocked() && std::ranges::all_of(OpenSitesLines(), [](const AssemblyLine* line) {
                        // The boost is given in minutes: 2 makes 120 seconds, allowed to differ by
                        // less than one.
                        return std::abs(line->GetBooster()->RemainingSeconds.Value() - 120) < 1;
                    });
         },
         {},
         {},
         true},
        {"ClearLinesVault",
         [] {
             return std::ranges::all_of(CurrentSiteLines(),
                                        [](const AssemblyLine* line) { return line->AssemblyLineVault.Value() == 0; });
         },
         [] {
             // Fills the vaults first, so that finding 0 shows they were cleared. While paused,
             // the lines do not fill them again before the check.
             for (AssemblyLine* line : CurrentSiteLines()) line->AssemblyLineVault.SetValue(500);
         },
         {},
         true},
        {"LaunchAirdrop", [] { return Systems::Get<AirdropSystem>()->IsFlying(); },
         [] { Systems::Get<AirdropSystem>()->SetAirdropMayLaunch(true); }},
        {"SetBoosterRemainingTime 1 30", [&] { return std::abs(booster() - 5400) < 2; }},
        {"ToggleManagerView", [&] { return managerView && managerView->ActiveSelf() != viewWasActive; },
         [&, this] {
             // Opens the window of the first line and gives it a second, so that there is an
             // instance in which to look for the manager's view.
             ProductionWindows::OpenLineWindow(*CurrentSiteLines().front(), {});
             game->Wait(1);
             const auto window = Systems::Get<CanvasUISystem>()->GetWindowInstance<LevelUpgradeView>();
             const auto element = window->Node().GetComponentInChildren<AssemblyWindowManagerElement>(true);
             // Which object the command toggles depends on the kind of window: the element itself
             // in an AssemblyLineWindow, its parent in another LevelUpgradeView.
             managerView = window.As<AssemblyLineWindow>() ? &element->Node() : element->Node().Parent().Get();
             // The state is noted and not assumed. The first toggle must differ from it and the
             // second must bring it back.
             viewWasActive = managerView->ActiveSelf();
         }},
        {"ToggleManagerView", [&] { return managerView->ActiveSelf() == viewWasActive; }},
        {"CloseAllDialogs false", [] { return !Shows("AssemblyLineWindow") && Shows("TopHudView"); }},

        // Progress
        {"ToggleTutorial", [&] { return TutorialSettings::Get().ForceDisableTutorials() != wasOn; },
         [&] { wasOn = TutorialSettings::Get().ForceDisableTutorials(); }},
        {"ToggleTutorial", [&] { return TutorialSettings::Get().ForceDisableTutorials() == wasOn; }},

        // Time
        {"SetTimeMultiplier 3", [] { return Sites().TimeFactor() == 3; }},
        {"SetTimeMultiplier 1", [] { return Sites().TimeFactor() == 1; }},
        {"TimeWarp 1 false", [&] { return cash() > value && std::abs(booster() - number) < 2; },
         [&] {
             // Both TimeWarp rows expect the cash to grow. With `false` the booster keeps its time
             // to within 2 seconds. With `true` it must lose more than 3000 seconds, for which the
             // 5400 of an earlier row leave room.
             value = cash();
             number = booster();
         }},
        {"TimeWarp 1 true", [&] { return cash() > value && booster() < number - 3000; },
         [&] {
             value = cash();
             number = booster();
         }},
        {"OfflineGainWithPopup 3600",
         [&] {
             // The contract must be there right away, while its window may need some frames to
             // open, so just the window is waited for.
             return Systems::Get<OfflineGainSystem>()->PendingContract() &&
                    Eventually([] { return Shows("IdleCashWindow"); });
         }},
        {"CloseAllDialogs false", [] { return !Shows("IdleCashWindow"); }},
        {"SetUseLocalTime true 5",
         [] {
             const Ref<DebugSettings> debug = GameSettings::GetSetting<DebugSettings>();
             // Both arguments are checked, the switch and the offset in seconds. The next row
             // turns device time off again, so that it does not reach the rest of the table.
             return debug->UseDeviceTime() && debug->TimeServerOffsetInSeconds() == 5;
         }},
        {"SetUseLocalTime false 0", [] { return !GameSettings::GetSetting<DebugSettings>()->UseDeviceTime(); }},
        {"PrintDateTimeServer",
         [&] { return logged(Systems::Get<TimeSystem>()->GetCurrentTime().ToString().substr(0, 10)); }},
        {"SetFPS 500", [] { return Application::TargetFrameRate() == 60; }},
        {"SetFPS 0", [] { return Application::TargetFrameRate() == 1; }},
        {"SetFPS 30", [] { return Application::TargetFrameRate() == 30; }},

        // The interface
        {"Toast", [] { return Shows("MessageToastWindow"); }},
        {"GoTo TimeWarps", [] { return Shows("StoreWindow"); }},
        {"GoTo MainScreen", [] { return !Shows("StoreWindow"); }},
        {"SetRateUsSavedPopupTime 1000",
         [] {
             SerializableDateTime last;
             Saved().Load(PrefsKeysEnum::RateUsLastShownTime, last);
             // The argument is in hours: the stored time must lie 1000 hours back, give or take a
             // tenth of an hour, which is six minutes.
             const double hours = (DateTime::Now() - last.AsDateTime()).TotalHours();
             // The setup stores 1 and the default is 1 too, so neither an untouched value nor a
             // missing key passes.
             return Saved().GetInt(PrefsKeysEnum::RateUsAccepted, 1) == 0 && std::abs(hours - 1000) < 0.1;
         },
         [] { Saved().SaveInt(PrefsKeysEnum::RateUsAccepted, PrefsTypeEnum::RateUs, 1); }},
        {"TryShowRateUs", [] { return Shows("RateUsPopup"); }},
        {"CloseAllDialogs false", [] { return !Shows("RateUsPopup"); }},
        {"TestOpenSubscriptionOnHoldWindow", [] { return Shows("SubscriptionHoldWindow"); }},
        {"CloseAllDialogs false", [] { return !Shows("SubscriptionHoldWindow"); }},
        {"ToggleFpsCounter true",
         [] {
             const Ref<FpsCounter> counter = Scene::FindFirst<FpsCounter>(true);
             return counter && counter->Node().ActiveInHierarchy();
         }},
        {"ToggleFpsCounter false",
         [] {
             const Ref<FpsCounter> counter = Scene::FindFirst<FpsCounter>(true);
             // Off may mean hidden or not there: a counter that cannot be found passes as well.
             return !counter || !counter->Node().ActiveInHierarchy();
         }},
        {"GetNotchInfo", [&] { return logged("Safe area"); }},
        {"ToggleDeveloperMode", [&] { return CommonCheatsScript::DeveloperMode() && logged("Developer mode: true"); }},
        {"ToggleDeveloperMode", [&] { return !CommonCheatsScript::DeveloperMode(); }},

        // The store
        {"SetSpecialOfferNotYetBought",
         [] {
             return std::ranges::none_of(StoreItemSettings::Current().GetSpecialOffers(),
                                         [](const auto& offer) { return offer->OfferAlreadyBought(); });
         },
         [] {
             // Marks the offers as bought first. Otherwise the check could hold without the
             // command having done anything.
             for (const auto& offer : StoreItemSettings::Current().GetSpecialOffers())
                 offer->SetOfferAlreadyBought(true);
         }},
        {"ResetCurrentDailyDeals", [] { return StoreItemsPicker::RefreshesLeft() == StoreItemsPicker::MaxRefreshes; },
         [] { StoreItemsPicker::Refresh(Cheats::Company()); }},
        {"PrintSubscriptionStatus",
         [&] {
             const auto passes = StoreItemSettings::Current().Subscriptions();
             // The passes must not be empty, since all_of would then hold. Each pass needs a line
             // with its own identifier and state.
             return !passes.empty() && std::ranges::all_of(passes, [&](const auto& pass) {
                 return logged("TESTSUBSTATE - sub state " + pass->Identifier() + " " + Enum::Name(pass->State()));
             });
         }},
        {"ClearInterstitialsDisabledFlag", [] { return !Saved().KeyExists(PrefsKeysEnum::DisableInterstitials); },
         [] { Saved().SaveInt(PrefsKeysEnum::DisableInterstitials, PrefsTypeEnum::Store, 1); }},

        // The season pass
        {"AddSeasonPassMedals 5", [&] { return Systems::Get<SeasonPassSystem>()->Medals().Value() == number + 5; },
         [&] { number = Systems::Get<SeasonPassSystem>()->Medals().Value(); }},
        {"AddSeasonPassMedals 0", [&] { return Systems::Get<SeasonPassSystem>()->Medals().Value() == number + 5; }},
        {"AddSeasonPassMedals -3", [&] { return Systems::Get<SeasonPassSystem>()->Medals().Value() == number + 5; }},
        {"SetSeasonPassCycleStartId 4",
         [] { return GameSettings::GetSetting<SeasonPassSettings>()->RewardsSets().FirstSeasonToStartCycling() == 4; }},
        {"CompleteCurrentSeasonPassMissions",
         [&] { return !objectives.empty() && std::ranges::all_of(objectives, &Objective::IsCompleted); },
         [&] { objectives = Systems::Get<SeasonPassSystem>()->CurrentObjectives().Items(); }},

        // Variants of the windows
        {"SetVipWindowVersion Carousel",
         [] { return Systems::Get<VipOfferVersionSystem>()->CurrentMode() == VipOfferVersion::Carousel; }},
        {"SetSeasonPassWindowVersion Carousel",
         [] { return Systems::Get<SeasonPassVersionSystem>()->CurrentMode() == SeasonPassOfferVersion::Carousel; }},
        {"SetAssemblyPanelVersion B",
         [] { return Systems::Get<AssemblyPanelVersionSystem>()->CurrentMode() == AssemblyPanelType::B; }},
        {"SetBoosterVersion New",
         [] { return Systems::Get<BoosterVersionSystem>()->CurrentMode() == BoosterVersion::New; }},

        // A/B tests
        {"ABTestOverride LuckyWheel 2",
         [&] { return Eventually([] { return Tests().GetUserGroup(AbTestType::LuckyWheel) == 2; }); }},
        {"ABTestStatus", [&] { return logged("AbTestStatus: Active Tests:") && logged("LuckyWheel : 2 "); }},
        {"PrintTestConfiguration", [&] { return logged(Tests().GetAbTestConfigurationKey()); }},
        {"PrintTestValidation",
         [&] { return !Tests().GetAbTestValidationString().empty() && logged(Tests().GetAbTestValidationString()); }},
        {"AddForcedABTest LuckyWheel 1", [] { return Tests().GetUserGroup(AbTestType::LuckyWheel) == 1; }},
        {"RemoveForcedABTest LuckyWheel", [] { return Tests().GetUserGroup(AbTestType::LuckyWheel) == 2; }},
        {"ABTestPreset VIP_v1",
         [&] {
             // The preset's line may come some frames after the command, so it is waited for
             // before the setting is read.
             return Eventually([&] { return logged("AbTestStatus: TestPreset: VIP_v1 "); }) &&
                    AbTestSettings::Current().currentABTestsPreset == AbTest::ABTestPresetName::VIP_v1;
         }},
        {"ABTestPreset None", [&] { return Eventually([&] { return logged("AbTestStatus: Active Tests:"); }); }},
        // The group holds until the reload asks the remote configuration again.
        {"SetAbTestGroup LuckyWheel 1", [&, this] { return groupOnLeaving == 1 && Reloaded(); },
         [&] {
             // The group is read inside the event, while the command's value is still in force.
             // The row's check compares that copy first and then lets the reload finish, so the
             // next row starts in a ready game.
             onLeaving = EventsManager::AddListener<LeavingCompanyGameEvent>(
                 [&] { groupOnLeaving = Tests().GetUserGroup(AbTestType::LuckyWheel); });
         }},
        {"ClearAllAbTestsSavedData",
         [&] {
             return Eventually([] {
                 // The setup saves the first of these keys, so there is at least one to clear. The
                 // check waits because the command may need more than a frame.
                 return std::ranges::none_of(AbTest::AAbTestSystem::AbTestKeys(),
                                             [](PrefsKeysEnum key) { return Saved().KeyExists(key); });
             });
         },
         [] { Saved().SaveInt(AbTest::AAbTestSystem::AbTestKeys().front(), PrefsTypeEnum::AbTests, 1); }},

        // Notifications
        {"RequestNotificationsAuthorization", [] { return Notes().GetPermissionStatusInternal(); },
         [] { LocalNotifications::SetCenter(std::make_unique<Center>()); }},
        {"ScheduleTestNotification 600", [] { return TestNotesPending() == 1; }},
        {"ScheduleTestNotification 900", [] { return TestNotesPending() == 1; }},
        {"PrintLocalNotificationList",
         [&] { return logged(fmt::format("status Enabled, {} notifications:", Notes().Pending().size())); }},
        {"CancelTestNotification", [] { return TestNotesPending() == 0; }},
        {"ScheduleTestNotification 600", [] { return TestNotesPending() == 1; }},
        {"ClearLocalNotificationList",
         [&] {
             // The list in memory, the stored data and the printed status must agree that nothing
             // is left.
             return Notes().Pending().empty() && Notes().LoadNotificationData().empty() &&
                    logged("status Enabled, 0 notifications:");
         }},

        // The service's boards and referrals
        // The service's boards hold other players already; this one goes to the top.
        {"SetScore 9999999 cheats", [&] { return Eventually([] { return ConfirmedScore() == 9999999; }); }},
        {"GetScore cheats", [&] { return Eventually([&] { return loggedLine("1 _ "); }); }},
        {"GetScore nobody", [&] { return Eventually([&] { return logged("Failed to retrive score from server"); }); }},
        {"GetTopScores WesternComp",
         [&] { return Eventually([&] { return logged("> 1. ", " (" + OwnPlayerId() + "): 99999"); }); },
         [&, this] {
             // Puts the player on the event club's board first, so that the command has a top
             // entry to print. Lines logged by this command do not count for the row, as the loop
             // clears them after the setup.
             game->Run("cheat SetScore 99999 " + EventBoard());
             // The score confirmed before was 9999999, from the SetScore row, so finding 99999
             // shows that this one has come through.
             Eventually([] { return ConfirmedScore() == 99999; });
         }},
        {"GetTopScores Nowhere", [&] { return Eventually([&] { return logged("No company is called Nowhere"); }); }},
        {"PrintReferralCode",
         [&] {
             // The expected code is worked out from the player's own id by the function the game
             // has for it, so no fixed code is written here.
             return Eventually(
                 [&] { return logged("Referral code " + ReferralSystem::PlayerProfileToReferralCode(OwnPlayerId())); });
         }},
        {"ConsumeReferralCode ABCDEF",
         [&] { return Eventually([&] { return logged("is not offered"); }) && !logged("consumption result"); }},
        {"PrintNumReferrals",
         [&] { return Eventually([&] { return logged("is not offered"); }) && !logged("Num referrals"); }},
        {"ResetReferral",
         [&] { return logged("Reset Referral") && Saved().GetInt(PrefsKeysEnum::NumClaimedReferrals, 1) == 0; },
         [] { Saved().SaveInt(PrefsKeysEnum::NumClaimedReferrals, PrefsTypeEnum::Account, 3); }},
        {"PrintDataPointId",
         [&] {
             const std::string id = Systems::Get<DataPointSystem>()->DataPointId();
             // An empty id would be found in any logged line, so it is ruled out first.
             return !id.empty() && logged(id);
         }},
        {"ToggleOfflineMode", [] { return NetworkSystem::ForceOfflineMode(); }},
        {"ToggleOfflineMode", [this] { return !NetworkSystem::ForceOfflineMode() && Reloaded(); }},

        // Diagnostics
        {"PrintInstallVersion",
         [&] {
             const auto version = Systems::Get<Analytics::AnalyticsSystem>()->Parameters()->FirstLaunchVersion();
             // VersionText gives an empty text for 0, which would be found in any line, so the
             // version must be above 0.
             return version > 0 && logged(AnalyticsCheats::VersionText(version));
         }},
        // The log shows the identifier's beginning only.
        {"PrintDeviceUniqueIdentifier",
         [&] { return logged("deviceUniqueIdentifier: " + Device::UniqueIdentifier().substr(0, 6)); }},
        {"PrintPlayerStats", [&] { return logged("Total all companies stats") && logged("Prestige stats"); }},
        {"PrintTrackUserStats", [&] { return logged(" HighValueUser:") && logged("TimeFrame:24h"); }},
        {"SetTimeFrameWindow 0",
         [] { return Analyzer().TimeFrameWindow.TotalHours() == 0 && !Analyzer().InTimeWindow(); }},
        {"ToggleHVUInfiniteTimeWindow true", [] { return Analyzer().InTimeWindow(); }},
        {"ToggleHVUInfiniteTimeWindow true", [] { return Analyzer().InTimeWindow(); }},
        {"ToggleHVUInfiniteTimeWindow false", [] { return !Analyzer().InTimeWindow(); }},
        {"SetTimeFrameWindow 30", [] { return Analyzer().TimeFrameWindow.TotalHours() == 30; }},
        {"PrintCurrentConfigVersionAndHash", [&] { return logged("Config version: "); }},

        // The camera's set-up panel
        {"CameraSetupGuiOpen", [] { return Scene::FindAll<CameraSetupGui>().size() == 1; }},
        {"CameraSetupGuiOpen", [] { return Scene::FindAll<CameraSetupGui>().size() == 1; },
         [] { Scene::FindFirst<CameraSetupGui>()->Node().SetActive(false); }},
        {"CameraSetupGuiSetPositionStep 0.25",
         [] { return CameraSetupGui::SharedSteps().CameraSetupPositionStep == 0.25f; }},
        {"CameraSetupGuiSetAngleStep 2.5", [] { return CameraSetupGui::SharedSteps().CameraSetupAngleStep == 2.5f; }},
        {"CameraSetupGuiResetToDefault",
         [] {
             const GameAxisVector& offset = Camera().CameraStateSetupPositionOffset;
             // The angle goes back to the default angle, which need not be zero, while the three
             // position offsets go to 0.
             return Camera().CameraStateSetupAngleOffset == Camera().DefaultCameraAngle && offset.Height == 0 &&
                    offset.SecondaryAxis == 0 && offset.PrimaryAxis == 0;
         },
         [] {
             // Moves the angle and the height away first, so that the reset has something to undo.
             // The row after it looks for the zeros in the log.
             Camera().CameraStateSetupAngleOffset += Vector3(3, 4, 0);
             Camera().CameraStateSetupPositionOffset.Height = 7;
         }},
        {"CameraSetupGuiLogValues", [&] { return logged("Height offset: 0, secondary axis offset: 0,"); }},

        // What saves and reloads. The forced crash ends the process: the crash report's test types it.
        {"SaveCurrentCompany", [&] { return storedCash() == 4321; },
         [] { Cheats::Company().SoftCurrency.SetValue(BigValue(4321)); }},
        {"TogleGameCenter", [&] { return linked() == 0; }},
        {"TogleGameCenter", [&] { return linked() == 1; }},
        // Research stands still while the lines sell, so it shows which save was loaded.
        {"SaveCompany spare", [] { return ConsoleCommands::Current().Find("LoadSave_spare") != nullptr; },
         [] { Cheats::Company().ResearchPoints.SetValue(4321); }},
        {"SaveCompany spare", [] { return ConsoleCommands::Current().Find("DeleteSave_spare") != nullptr; }},
        {"LoadSave_spare", [&, this] { return Reloaded() && Cheats::Company().ResearchPoints.Value() == 4321; },
         [] { Cheats::Company().ResearchPoints.SetValue(1); }},
        // Listed twice, so one deletion leaves it once.
        {"DeleteSave_spare", [] { return ConsoleCommands::Current().Find("LoadSave_spare") != nullptr; }},
        {"DeleteSave_spare", [] { return ConsoleCommands::Current().Find("LoadSave_spare") == nullptr; }},
        {"ClearEventData", [] { return Systems::Get<TimedEventCompanySystem>()->LastLaunchedEventId() == 0; },
         [] { Systems::Get<TimedEventCompanySystem>()->SetLastLaunchedEventId(41); }},
        {"CloseAllDialogs true", [] { return Windows().empty(); }},
        {"IncreasePrestige false", [&, this] { return Reloaded() && rank() == startRank + 1; },
         [&] { startRank = rank(); }},
        {"SetRank 8",
         [&, this] {
             // The game stands at rank 6 here, as the setup asserts, so the command has two ranks
             // to climb and is given time for it. IsReady is asked first, so that the rank is not
             // read while a company is loading.
             game->Until("the eighth rank", [&] { return Cheats::IsReady() && rank() == 8; }, 20);
             return Reloaded();
         },
         [&] { ASSERT_EQ(rank(), 6); }},
        {"ConfigTypeForce Develop false",
         [&, this] {
             // The reload stands first in the chain, so the values read after it show that the
             // forced type outlasts a reload.
             return Reloaded() && balance()->ForceOverrideConfigType() &&
                    balance()->ForcedConfigType() == ConfigType::Develop;
         }},
        {"ConfigTypeReset", [&, this] { return Reloaded() && !balance()->ForceOverrideConfigType(); }},
        {"ReloadGameplay", [&, this] { return !Cheats::IsReady() && Reloaded() && rank() == 8; }, {}, {}, true},
        {"SaveCompany spare", [] { return ConsoleCommands::Current().Find("LoadSave_spare") != nullptr; }},
        {"CurrentEventCompany", [this] { return Reloaded() && Cheats::Company().IsEvent(); }},
        {"ClearAllPrefs",
         [&, this] {
             // The setup stored 0 for the linked service, so linked() gives 1 just because the key
             // is gone. The save named spare was made again two rows earlier, so there was one to
             // lose.
             return Reloaded() && rank() == 1 && linked() == 1 &&
                    !Saved().KeyExists(PrefsKeysEnum::LinkedGameService) &&
                    GameSettings::GetSetting<SaveSettings>()->Saves().empty();
         },
         [] { Saved().SaveInt(PrefsKeysEnum::LinkedGameService, PrefsTypeEnum::LinkedAccounts, 0); }},
    };
    for (const Row& row : rows) {
        // The pause comes before the setup, so that values set there are not moved by the lines
        // before the command runs.
        if (row.atOnce) Sites().SetPause(true);
        if (row.before) row.before();
        // Cleared after the setup, because a setup may run commands of its own whose lines could
        // satisfy the check.
        lines.clear();
        std::string refusal;
        // A refused command throws. It is caught here so that the rows after it still run and the
        // message can be compared below.
        try {
            game->Run("cheat " + std::string(row.line));
        } catch (const PlaytestFailure& error) {
            refusal = error.what();
        }
        // Half a second for windows and events to follow. A row checked at once skips it, since it
        // looks at the state that the command left.
        if (!row.atOnce) game->Wait(0.5);
        EndChestShows();
        // Without a named refusal the error must be empty. With one, its text must occur in the
        // error, so a command that is wrongly accepted fails too, its error being empty.
        EXPECT_TRUE(row.refusal.empty() ? refusal.empty() : refusal.find(row.refusal) != refusal.npos)
            << row.line << ": " << refusal;
        // Checked after a refusal as well: the row for Shiny cards shows in this way that none
        // were handed out. It is called just once, because some checks wait for a reload.
        EXPECT_TRUE(row.holds()) << row.line;
        // A reload within the row may have taken the paused system away, so it is looked for
        // before the pause is lifted.
        if (row.atOnce && Systems::Find<AssemblySiteSystem>()) Sites().SetPause(false);
    }
}

TEST(InstallVersionTest, GroupsOfThreeDigitsFromTheRightWithoutLeadingZeros) {
    // Splits into 1, 002 and 003, and the zeros in front of a group are dropped.
    EXPECT_EQ(AnalyticsCheats::VersionText(1002003), "1.2.3");
    // Splits into 12 and 000. A group of zeros behind another stays as a single 0.
    EXPECT_EQ(AnalyticsCheats::VersionText(12000), "12.0");
    EXPECT_EQ(AnalyticsCheats::VersionText(7), "7");
    // Zero has no group at all, so the text is empty and not "0".
    EXPECT_EQ(AnalyticsCheats::VersionText(0), "");
}

// A forced configuration may start the rank's objectives afresh; dialogs stay while the game loads; the event's club
// is entered under whatever is open.
TEST_F(CheatCommandsTest, ReloadsAndWhatTheyLeaveOpen) {
    // Asked for on each call, since the reloads in between may bring other settings.
    const auto balance = [] { return Cheats::Company().Settings()->RemoteConfig; };
    game->Run("cheat ConfigTypeForce Develop true");
    game->Run("until ready");
    EXPECT_TRUE(balance()->ForceOverrideConfigType());
    EXPECT_EQ(balance()->ForcedConfigType(), ConfigType::Develop);
    // `true` asks for the objectives to start afresh, and the reload must fill the list again and
    // not leave it empty.
    EXPECT_GT(Systems::Get<ObjectiveSystem>()->AllPrestigeObjectives.Count(), 0) << "the reload's own objectives";
    game->Run("cheat ConfigTypeReset");
    game->Run("until ready");
    EXPECT_FALSE(balance()->ForceOverrideConfigType());

    // Given straight to the console, so that the test is still within the load when the next
    // commands come. The assertion below makes sure of that.
    ConsoleCommands::Current().Execute("ReloadGameplay");
    ASSERT_FALSE(Cheats::IsReady());
    ConsoleCommands::Current().Execute("TestOpenSubscriptionOnHoldWindow");
    game->Step();
    const auto open = Systems::Get<CanvasUISystem>()->GetAllWindows().size();
    // There must be a window open, or the check after CloseAllDialogs would hold with nothing to
    // close.
    ASSERT_GT(open, 0u);
    ConsoleCommands::Current().Execute("CloseAllDialogs true");
    // While the game loads, even `true` leaves the windows alone, so their number stays the same.
    EXPECT_EQ(Systems::Get<CanvasUISystem>()->GetAllWindows().size(), open);
    game->Run("until ready");

    game->Run("cheat GoTo DailyDeals");
    game->Wait(1);
    // The store has to be open here, since the point is that the event's club can be entered from
    // under a window.
    ASSERT_THAT(State()["windows"], testing::Contains("StoreWindow"));
    game->Run("cheat CurrentEventCompany");
    game->Run("until ready");
    EXPECT_TRUE(Cheats::Company().IsEvent());
}

// Forcing a configuration keeps the rank's claimed objectives unless the tester asks to start them afresh.
TEST_F(CheatCommandsTest, AForcedConfigurationResetsTheObjectivesOnlyWhenAsked) {
    // Collects texts and not the objectives themselves, so that lists from before and after a
    // reload can be compared even if the objects are new.
    const auto claimed = [] {
        std::vector<std::string> ids;
        for (const ObjectivePtr& objective : Systems::Get<ObjectiveSystem>()->AllPrestigeObjectives)
            if (objective->IsCompletedAndClaimed()) ids.push_back(objective->ToString());
        return ids;
    };
    // The first rank shows its objectives one at a time.
    for (int shown = 0; shown < 3; ++shown) {
        // One command completes just the objectives shown at the time. The second after it lets
        // the next ones come up, so three rounds claim at least three.
        game->Run("cheat CompleteAllCurrentObjectives true");
        game->Wait(1);
    }
    const std::vector<std::string> done = claimed();
    // With nothing claimed, the two comparisons below would hold whatever the commands do.
    ASSERT_GE(done.size(), 3u);

    game->Run("cheat ConfigTypeForce Develop false");
    game->Run("until ready");
    // The same objectives must be claimed, in the same order, after the configuration has been
    // forced and the game reloaded.
    EXPECT_EQ(claimed(), done);

    game->Run("cheat ConfigTypeForce Develop true");
    game->Run("until ready");
    EXPECT_THAT(claimed(), testing::IsEmpty());
    // The list holds more objectives than were claimed before, so the empty result above means
    // that they were started afresh and not that they are missing.
    EXPECT_GT(Systems::Get<ObjectiveSystem>()->AllPrestigeObjectives.Count(), done.size()) << "the rank's objectives";
}

using CheatsWhileLoadingTest = LaunchFixture;

TEST_F(CheatsWhileLoadingTest, CurrencyCommandsWaitUntilTheGameIsReady) {
    // Launch leaves the game in its loading scene. Frames then run just until CommonCheatsScript
    // is there, which must be before the game is ready.
    Launch();
    while (!Scene::FindFirst<CommonCheatsScript>()) game->Step();
    ASSERT_FALSE(Cheats::IsReady());
    // The command is accepted without an error but has no effect. The gold is read after loading
    // has ended, so this also shows that the command is dropped and not carried out later.
    game->Run("cheat SetGold 77");
    game->Run("until ready");
    EXPECT_NE(State()["gold"], 77);
    game->Run("cheat SetGold 77");
    // The same command now works, so it was the loading that kept it from taking effect before.
    EXPECT_EQ(State()["gold"], 77);
}

}  // namespace

namespace {

using LockedConsoleTest = LaunchFixture;

TEST_F(LockedConsoleTest, OnlyThePasswordUntilItIsGivenOnceForTheDevice) {
    LaunchToReady();
    Scene::FindFirst<CommonCheatsScript>()->EnableConsole();
    std::vector<std::string> offered;
    // An empty search text asks for whatever the console offers, which must be the Password
    // command alone.
    for (const ConsoleCommand* command : ConsoleCommands::Current().Suggest("")) offered.push_back(command->name);
    EXPECT_THAT(offered, testing::ElementsAre("Password"));

    // The password comes from the game's own settings, so the test still holds when it is changed
    // there.
    ConsoleCommands::Current().Execute("Password " + GameSettings::GetSetting<DebugConsoleSettings>()->Password);
    // Ends the game in the regular way, where a launch alone would kill it. The next launch uses
    // the same profile, so the unlocking must have been stored.
    game->Quit();
    LaunchToReady();
    // SetGold is found although the password was not given again in this launch.
    EXPECT_NE(ConsoleCommands::Current().Find("SetGold"), nullptr);
}

}  // namespace
