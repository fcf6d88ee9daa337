/*
 * Registers commands that set the wheel's progress, its piggy amount and a forced reward. The
 * numbers go into the player's data, the forcing into the wheel system's state.
 */
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "tools/cheats/Cheats.h"

namespace {

WheelOfFortunePlayerData& Wheel() { return *GameSettings::GetSetting<WheelOfFortunePlayerData>(); }

}  // namespace

void Cheats::AddWheel(CommandGroup& commands) {
    commands.Add("SetSpinProgress", [](int value) {
        // Until the game is ready the typed value is dropped without a message, here and in the
        // three commands that follow.
        if (IsReady()) Wheel().SpinsProgress.SetValue(value);
    });
    commands.Add("SetPiggyAmount", [](int value) {
        if (IsReady()) Wheel().PiggyAmount.SetValue(value);
    });
    commands.Add("ForceWheelReward", [](bool value) {
        if (IsReady()) WheelOfFortuneSystem::State().ForceReward = value;
    });
    commands.Add("SetForceWheelRewardID", [](int value) {
        // The id is stored apart from the ForceReward flag; setting one leaves the other
        // unchanged.
        if (IsReady()) WheelOfFortuneSystem::State().ForceRewardId = value;
    });
    commands.Add("SetLuckyWheelVersion", [](WheelMode mode) {
        WheelOfFortuneSystem::WheelModeChange change;
        change.WheelMode = mode;
        // The mode is not stored here but sent out as an event, for its listeners to apply.
        EventsManager::SendEvent(change);
    });
}
