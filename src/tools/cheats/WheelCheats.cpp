#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "tools/cheats/Cheats.h"

void Cheats::AddWheel(CommandGroup& commands) {
    commands.Add("WheelAddChips", [](int chips) {
        GameSettings::GetSetting<WheelOfFortunePlayerData>()->GainTokenCurrency(chips, GainType::Cheats);
    });
    // A field's index, or -1 for chance again.
    commands.Add("WheelForceField", [](int field) {
        WheelOfFortuneSystem::State().ForceReward = field >= 0;
        WheelOfFortuneSystem::State().ForceRewardId = std::max(field, 0);
    });
    commands.Add("WheelMode", [](WheelMode mode) {
        WheelOfFortuneSystem::WheelModeChange change;
        change.WheelMode = mode;
        EventsManager::SendEvent(change);
    });
}
