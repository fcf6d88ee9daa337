/*
 * Registers commands that grant chests and cards, and others that steer advertising, airdrops and
 * the compensation popup. Rewards are built by the same factories for any amount and claimed on
 * the spot, with GainType::Cheats marking where they came from.
 */
#include "economy/company/AssemblyCompany.h"
#include "rewards/airdrop/AirdropSystem.h"
#include "rewards/cards/RandomCardsOfRarityReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/compensation/CompensationSystem.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "rewards/gifts/GiftsForAdsSystem.h"
#include "save/SaveSystem.h"
#include "tools/cheats/Cheats.h"

void Cheats::AddRewards(CommandGroup& commands) {
    commands.Add("ClaimChest", [] {
        BoxReward::CreateReward("Gold", Company().Name())->ClaimReward(ClaimRewardVisualsData(), GainType::Cheats);
    });
    commands.Add("ClaimSuperAdsChest", [] { Systems::Get<GiftsForAdsSystem>()->TryClaimMainPrize(); });
    commands.Add("ClaimManagerCards", [](const std::string& rarity, int amount, int uniqueCards) {
        // The factory takes the rarity last, whereas it is typed first: "ClaimManagerCards
        // <rarity> 10 2" asks for 10 cards with 2 as the unique count.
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
    commands.Add("TryShowCompensationPopupNextLaunch", [] {
        // The flag is meant for the next launch, so it is saved at once and does not wait for a
        // later save.
        CompensationSystem::SetForceCompensationPopupNextLaunch(true);
        Systems::Get<SaveSystem>()->SaveToPersistentLocation();
    });
}
