/*
 * Registers the commands that change the running economy: currencies, production lines, whole
 * sites, time, prestige, rank and the tutorial. Currency commands do nothing until
 * Cheats::IsReady, then set the stored value and tell the counter on screen. ForEachLine walks the
 * lines of all open sites and can build locked ones on the way. Commands reach the sites either
 * through OnSites, which does nothing without a running club, or through Sites and Company, which
 * need one.
 */
#include "economy/boosters/Booster.h"
#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/ManagerConfig.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/site/AssemblySite.h"
#include "economy/stats/PlayerStats.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/codes/RedeemCodeSystem.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "tools/cheats/Cheats.h"
#include "tutorial/TutorialSettings.h"
#include "tutorial/TutorialSystem.h"
#include "ui/currency/AnimatedCurrencyContainer.h"

namespace {

using Cheats::Company;

AssemblySiteSystem& Sites() { return *Systems::Find<AssemblySiteSystem>(); }

// Commands of the running club do nothing while there is none, on the loading screen for one.
void OnSites(const std::function<void(AssemblySiteSystem&)>& action) {
    if (const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>()) action(*sites);
}

// With `unlock`, every line of the open sites; otherwise those that are built.
void ForEachLine(bool unlock, const std::function<void(AssemblyLine&)>& action) {
    for (const auto& site : Company().AssemblySites()) {
        if (site->GetStatus() != LockStatus::Unlocked) continue;
        // The index is the place in the sorted list, locked lines included, since
        // UnlockAssemblyLine is given it. With the lines open, locked, open, locked it is called
        // with 1 and 3, so the count has to advance on every line.
        for (int index = 0; AssemblyLine * line : site->SortedAssemblyLines()) {
            if (unlock && line->GetStatus() != LockStatus::Unlocked) {
                site->UnlockAssemblyLine(index, Company().PrestigeLevel());
                line->RandomizeOutput();
            }
            // Asked again after the unlock, so the action never gets a line that is still locked.
            if (line->GetStatus() == LockStatus::Unlocked) action(*line);
            ++index;
        }
    }
}

// A line whose production manager is not in the company's configs gets no card. Each call adds one
// card, however many were added before.
void AddManagerCard(const AssemblyLine& line) {
    const ManagerId id(line.ManageableID(), ManagerBonusType::ProductionBoost);
    if (const ManagerConfig* config = Company().GetConfigById(id))
        Company().PlayerCollectibles().AddManagerCard(id, config->Rarity, 1);
}

using Currency = AnimatedCurrencyContainer::CurrencyType;

// The counters roll to the new amount at once, without the gain's flourish.
void ShowCurrency(Currency currency, double value) {
    EventsManager::SendEvent(AnimatedCurrencyContainer::UpdateAnimatedCurrency(currency, value, false));
}

void AddCurrencies(CommandGroup& commands) {
    commands.Add("SetCash", [](const std::string& cash) {
        if (!Cheats::IsReady()) return;
        BigValue amount;
        // Text that does not parse sets the default BigValue rather than leaving the cash as it
        // was. The counter then gets the main value of what was stored.
        Company().SoftCurrency.SetValue(BigValue::TryParse(cash, amount) ? amount : BigValue());
        ShowCurrency(Currency::Soft, Company().SoftCurrency.Value().mainValue);
    });
    commands.Add("SetResearch", [](int research) {
        if (!Cheats::IsReady()) return;
        Company().ResearchPoints.SetValue(research);
        ShowCurrency(Currency::Research, research);
    });
    commands.Add("SetGold", [](int gold) {
        if (!Cheats::IsReady()) return;
        GameSettings::GetSetting<PlayerInventory>()->HardCurrency.SetValue(gold);
        ShowCurrency(Currency::Hard, gold);
    });
    commands.Add("SetTokens", [](int tokens) {
        if (!Cheats::IsReady()) return;
        GameSettings::GetSetting<WheelOfFortunePlayerData>()->TokenCurrency.SetValue(tokens);
        ShowCurrency(Currency::Tokens, tokens);
    });
}

void AddLines(CommandGroup& commands) {
    // A pointer to a member works as the action: std::function calls it on the line passed in.
    commands.Add("RandomizeLineProgress", [] { ForEachLine(false, &AssemblyLine::RandomizeOutput); });
    commands.Add("UnlockAndMaxOutAllLines", [](bool automate) {
        ForEachLine(true, [&](AssemblyLine& line) {
            line.SetLevel(line.UpgradeCalculator().MaxLevel(), 1);
            if (automate) AddManagerCard(line);
        });
    });
    commands.Add("SetLineBoostForAllLines", [](int minutes) {
        // Passing true builds the locked lines of open sites first, so they are boosted too. 5
        // minutes make 300 seconds.
        ForEachLine(true, [&](AssemblyLine& line) { line.GetBooster()->SetBoosterRemainingSeconds(60.0f * minutes); });
    });
    commands.Add("AutomateAllActiveLines", [] {
        // Covers the current site alone, where UnlockAndMaxOutAllLines covers every open site.
        for (const AssemblyLine* line : Sites().CurrentAssemblySite()->GetUnlockedLines()) AddManagerCard(*line);
    });
    commands.Add("ClearLinesVault", [] {
        OnSites([](AssemblySiteSystem& sites) {
            for (AssemblyLine* line : sites.CurrentAssemblySite()->SortedAssemblyLines())
                line->AssemblyLineVault.SetValue(0);
        });
    });
    commands.Add("SetBoosterRemainingTime", [](int hours, int minutes) {
        // 2 hours and 30 minutes make 7200 + 1800 = 9000 seconds. The multiplier is recalculated
        // afterwards, once the new time is in place.
        Company().GetBooster().SetBoosterRemainingSeconds(3600.0f * hours + 60.0f * minutes);
        Company().RecalculateBoosterMultiplier();
    });
}

// Every open site as it looks at the end: all built, at the highest level, and with every manager hired.
void FillSites() {
    // Taking the common base lets one lambda serve the lines, the trains and the cranes.
    const auto maxOut = [](AssemblyElement& element) { element.SetLevel(element.UpgradeCalculator().MaxLevel(), 1); };
    ForEachLine(true, maxOut);
    for (const auto& site : Company().AssemblySites()) {
        if (site->GetStatus() != LockStatus::Unlocked) continue;
        maxOut(site->GetAssemblyTrain());
        maxOut(site->GetAssemblyCrane());
    }
    // Goes over the company's whole manager list, outside the check for open sites, and adds a
    // card for each on every run.
    for (const auto& config : Company().GetAllManagerConfigs())
        Company().PlayerCollectibles().AddManagerCard(config->ID(), config->Rarity, 1);
}

void AddTime(CommandGroup& commands) {
    commands.Add(
        "SetTimeMultiplier",
        [](int multiplier) { OnSites([=](AssemblySiteSystem& sites) { sites.SetTimeFactor(multiplier); }); },
        "set time multiplier [1 <-> 10]\nuses same delta, calls multiple runs");
    commands.Add("TimeWarp", [](int hours, bool updateBoosters) {
        // The command takes hours and the warp seconds: 3 hours make 10800.
        OnSites([=](AssemblySiteSystem& sites) { sites.TimeWarp(3600.0f * hours, updateBoosters, true); });
    });
    commands.Add("OfflineGainWithPopup",
                 [](int seconds) { Sites().GrantUserOfflineGain(true, TimeSpan::FromSeconds(seconds)); });
}

}  // namespace

void Cheats::AddEconomy(CommandGroup& commands) {
    AddCurrencies(commands);
    AddLines(commands);
    AddTime(commands);
    commands.Add("IncreasePrestige", [](bool reset) {
        // The tutorial is ended first, before the prestige changes.
        Systems::Get<TutorialSystem>()->TerminateTutorial();
        Sites().IncreasePrestige(reset);
    });
    // Moves the company to that rank as a redeem code does.
    commands.Add("SetRank", [](int rank) { RedeemCodeSystem::SetRank(rank).Forget(); });
    commands.Add("ToggleTutorial", [] {
        TutorialSettings& settings = TutorialSettings::Get();
        // The setting is flipped even when no tutorial system exists. With one, the change is also
        // applied at once: forcing tutorials off ends the current one, allowing them again
        // initialises the system and then refreshes it.
        settings.SetForceDisableTutorials(!settings.ForceDisableTutorials());
        const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
        if (!tutorial) return;
        if (settings.ForceDisableTutorials()) return tutorial->TerminateTutorial();
        tutorial->InitTutorial();
        tutorial->RefreshTutorials();
    });
    commands.Add("FillSites", FillSites);
    commands.Add("PrintPlayerStats", [] { GameSettings::GetSetting<PlayerStats>()->LogStats(); });
}
