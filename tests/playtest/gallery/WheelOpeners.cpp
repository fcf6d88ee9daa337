/*
 * Puts the wheel of fortune and its piggy bank into chosen states by changing the player data, the
 * reward timers or the wheel's shared state. Some openers also open a window, while others only
 * prepare what the next spin or window will meet, so a script runs those first.
 */
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "playtest/gallery/Gallery.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "rewards/recurring/RecurringReward.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/wheel/WheelOfFortuneWindowMediator.h"

namespace {

WheelOfFortunePlayerData& Player() { return *GameSettings::GetSetting<WheelOfFortunePlayerData>(); }

}  // namespace

// A player who has spun a while: chips to spare, the piggy half full, the first prize of the row within reach.
GALLERY_OPENER(Wheel) {
    WheelOfFortunePlayerData& player = Player();
    player.GainTokenCurrency(3, GainType::Earned);
    player.GainPiggyAmount(340);
    player.GainSpinProgress(9);
    Systems::Get<WheelOfFortuneSystem>()->WheelOpenCloseWindow(true, true);
}

GALLERY_OPENER(WheelVipSpin) {
    Player().SetVipSpinAvailableState(true);
    Systems::Get<WheelOfFortuneSystem>()->WheelOpenCloseWindow(true, true);
}

// Every free spin and every spin for a video used.
GALLERY_OPENER(WheelOutOfSpins) {
    const auto timers = Systems::Get<RecurringFreeRewardSystem>();
    for (const RecurringRewardType type : {RecurringRewardType::FreeSpin, RecurringRewardType::FreeSpinForAd}) {
        // Claims one reward at a time until none is left; a timer already at zero is not claimed
        // at all. The loop ends only because claiming lowers the count.
        const Ref<RecurringReward> timer = timers->GetRecurringReward(type);
        while (timer->NumberOfRewards().Value() > 0) timer->Claim();
    }
}

GALLERY_OPENER(PiggyBankFull) {
    Player().GainPiggyAmount(100000);
    // The amount is raised first, so the window opens on the filled bank.
    WheelOfFortuneWindowMediator::OpenPiggyBankWindow({});
}

GALLERY_OPENER(PiggyBankBroken) {
    Player().SetPiggyBoughtState(true);
    WheelOfFortuneWindowMediator::OpenPiggyBankWindow({});
}

GALLERY_OPENER(WheelDoubleReward) {
    // Shows an offer to double a prize of 50 hard currency, with a video ad as the fee. The prize
    // is made up here, so no spin is needed before it.
    auto data = std::make_shared<WheelOfFortuneDoubleRewardWindowData>();
    data->RewardData = {.rewardType = WheelRewardType::HardCurrency, .rewardAmount = 50};
    data->VideoAdFee =
        std::make_shared<RewardFeeAdd>(VideoPlacement::LuckyWheel_DoubleReward, AdRewardType::LuckyWheelDoubleReward);
    OpenWindowCommand<WheelOfFortuneDoubleRewardWindow, WheelOfFortuneDoubleRewardWindowData>(std::move(data))
        .Execute();
}

// The next spins land on the regular wheel's first field of that prize.
static void RigFor(WheelRewardType prize) {
    // Takes the lowest index with a matching prize: if fields 2 and 5 both match, the forced id is
    // 2. If none matches, the state stays as it was, including an earlier rig.
    const auto& fields = Systems::Get<WheelOfFortuneSystem>()->FieldDatas_Regular();
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        if (fields[i].rewardData.rewardType != prize) continue;
        WheelOfFortuneSystem::State().ForceReward = true;
        WheelOfFortuneSystem::State().ForceRewardId = i;
        return;
    }
}

GALLERY_OPENER(WheelRigForVip) { RigFor(WheelRewardType::VIPSPIN); }
GALLERY_OPENER(WheelRigForGold) { RigFor(WheelRewardType::HardCurrency); }

// Clears only the flag. The old id may stay, since RigFor writes both together.
GALLERY_OPENER(WheelFair) { WheelOfFortuneSystem::State().ForceReward = false; }
