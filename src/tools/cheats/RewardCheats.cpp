#include "economy/company/AssemblyCompany.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "rewards/airdrop/AirdropSystem.h"
#include "rewards/cards/RandomCardsOfRarityReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/compensation/CompensationSystem.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "save/SaveSystem.h"
#include "tools/cheats/Cheats.h"

void Cheats::AddRewards(CommandGroup& commands) {
    commands.Add("ClaimChest", [] {
        BoxReward::CreateReward("Gold", Company().Name())->ClaimReward(ClaimRewardVisualsData(), GainType::Cheats);
    });
    commands.Add("ClaimManagerCards", [](const std::string& rarity, int amount, int uniqueCards) {
        RandomCardsOfRarityReward::CreateReward(amount, uniqueCards, rarity)
            ->ClaimReward(ClaimRewardVisualsData(), GainType::Cheats);
    });
    commands.Add("SetInterstitialsToRewardedRatio",
                 [](float ratio) { RewardFeeAdd::SetInterstitialRewardedRatio(ratio); });
    commands.Add("ClearInterstitialsDisabledFlag",
                 [] { Systems::Get<SaveSystem>()->ClearKey(PrefsKeysEnum::DisableInterstitials); });
    commands.Add("SetAirdropMayLaunch",
                 [](bool mayLaunch) { Systems::Get<AirdropSystem>()->SetAirdropMayLaunch(mayLaunch); });
    commands.Add("LaunchAirdrop", [] { Systems::Get<AirdropSystem>()->CheatLaunchAirdrop(); });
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
    commands.Add("TryShowCompensationPopupNextLaunch", [] {
        CompensationSystem::SetForceCompensationPopupNextLaunch(true);
        Systems::Get<SaveSystem>()->SaveToPersistentLocation();
    });
}
