/*
 * Adds console commands that change how scripted ads behave. All but one write a single value into
 * the script held by the mediation, and the last one flips a field of the interstitial settings
 * instead. The values are stored as given, without a range check.
 */
#include "ads/AdCheats.h"

#include "ads/InterstitialSettings.h"
#include "engine/core/Engine.h"
#include "framework/settings/GameSettings.h"
#include "platform/ads/Mediation.h"

DESCRIBE(AdCheats) { type.Base<CheatsScriptBase>(); }

void AdCheats::AddCommands(CommandGroup& commands) {
    // The script is looked up anew whenever a command runs, so no reference to it is held from the
    // time the commands are added.
    const auto script = []() -> Mediation::Script& { return Engine::Get<Mediation>().Scripted(); };
    commands.Add(
        "AdFill", [script](double share) { script().fill = share; }, "The share of ad loads that fill, 0 to 1");
    commands.Add(
        "AdOutcome", [script](Mediation::Outcome outcome) { script().outcome = outcome; },
        "How the next ads end: Watch, CloseEarly, DisplayFail or Random");
    commands.Add("AdSeconds", [script](double seconds) { script().adSeconds = seconds; }, "The countdown of an ad");
    commands.Add(
        "AdLoadSeconds", [script](double seconds) { script().loadSeconds = seconds; }, "How long a load takes");
    commands.Add("AdRevenue", [script](double dollars) { script().revenue = dollars; }, "US dollars per impression");
    commands.Add(
        "AdCloseByItself", [script](bool closes) { script().closeByItself = closes; },
        "Whether a watched ad closes when its countdown is over");
    // This writes to the settings object itself, so it affects everything that reads the field
    // from there.
    commands.Add(
        "InterstitialsAfterClaims",
        [](bool shown) { GameSettings::GetSetting<InterstitialSettings>()->ShowInterstitialAfterRewardClaim = shown; },
        "Whether claimed rewards may be followed by an interstitial, as the remote switch says");
}
