/*
 * Registers commands for the season pass: medals, the start of the reward cycle, missions and the
 * window's variant.
 */
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "events/season/SeasonPassVersionSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/objectives/Objective.h"
#include "save/SaveSystem.h"
#include "tools/cheats/Cheats.h"

void Cheats::AddSeason(CommandGroup& commands) {
    commands.Add("AddSeasonPassMedals", [](int medals) { Systems::Get<SeasonPassSystem>()->GainMedals(medals); });
    commands.Add("SetSeasonPassCycleStartId", [](int id) {
        // The new id is set before the save, so that the value written is the new one.
        GameSettings::GetSetting<SeasonPassSettings>()->RewardsSets().SetFirstSeasonToStartCycling(id);
        Systems::Get<SaveSystem>()->SaveToPersistentLocation();
    });
    commands.Add("CompleteCurrentSeasonPassMissions", [] {
        // The loop runs over a copy, because completing a mission may change the collection it
        // came from. Missions are only marked completed here; no reward is claimed.
        const std::vector<ObjectivePtr> missions = Systems::Get<SeasonPassSystem>()->CurrentObjectives().Items();
        for (const ObjectivePtr& mission : missions) mission->SetCompleted(true);
    });
    commands.Add("SetSeasonPassWindowVersion",
                 [](SeasonPassOfferVersion version) { Systems::Get<SeasonPassVersionSystem>()->SwitchMode(version); });
}
