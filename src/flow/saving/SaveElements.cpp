// Everything that a save holds. A piece takes its snapshot before it returns; a system that is missing is skipped.

#include "analytics/AnalyticsSystem.h"
#include "economy/boosters/BoosterSettings.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/stats/PlayerStats.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "events/season/SeasonPassSystem.h"
#include "flow/saving/GameStateSaver.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"

std::vector<Task<>> GameStateSaver::SaveElements(bool isEvent, bool carriesWhatIsHeld) {
    std::vector<Task<>> pieces;
    // First, because it pays out what is still owed to the player.
    if (const auto sites = Systems::Find<AssemblySiteSystem>()) pieces.push_back(sites->Save(carriesWhatIsHeld));
    if (const auto objectives = Systems::Find<ObjectiveSystem>()) pieces.push_back(objectives->Save(isEvent));
    if (const auto seasons = Systems::Find<SeasonPassSystem>()) pieces.push_back(seasons->SaveData());
    if (const auto analytics = Systems::Find<Analytics::AnalyticsSystem>()) pieces.push_back(analytics->Save());

    if (const auto freeRewards = Systems::Find<RecurringFreeRewardSystem>()) freeRewards->Save();
    pieces.push_back(GameSettings::GetSetting<PlayerInventory>()->SaveData());
    // After the sites, whose payouts may settle a prize of the wheel.
    pieces.push_back(GameSettings::GetSetting<WheelOfFortunePlayerData>()->SaveData());

    pieces.push_back(GameSettings::GetSetting<BoosterSettings>()->SaveData());
    pieces.push_back(GameSettings::GetSetting<PlayerStats>()->SaveData());
    return pieces;
}
