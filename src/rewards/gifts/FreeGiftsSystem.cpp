/*
 * Hands out the free gifts of the season pass one at a time, in step with a recurring timer. The
 * list is built afresh at each request from the main company's table, the played company's
 * prestige level and the saved tier. A claim needs a reward ready on the timer and a tier within
 * the list; it then grants, uses up the timer, moves the saved counters, tells the listeners and
 * saves.
 */
#include "rewards/gifts/FreeGiftsSystem.h"

#include "analytics/SeasonPassDevToDevEvent.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/inventory/AwardEvent.h"
#include "economy/stats/PlayerStats.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "rewards/Reward.h"
#include "rewards/gifts/FreeGiftsSettings.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "save/SaveSystem.h"

namespace {

Ref<RecurringReward> GiftTimer() { return Systems::Get<RecurringFreeRewardSystem>()->SeasonPassFreeGifts(); }

// The gifts come from the main company's table, whichever company is played.
const FreeGiftsSettings* Table() {
    const AssemblyCompanySettings* main = GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetMainCompanySettings();
    return main ? main->FreeGifts.Get() : nullptr;
}

void Store(PrefsKeysEnum key, int value) { Systems::Get<SaveSystem>()->SaveInt(key, PrefsTypeEnum::SeasonPass, value); }

}  // namespace

DESCRIBE(FreeGiftsSystem) { type.Base<GameSystem>(); }

std::vector<FreeGift> FreeGiftsSystem::GetCurrentGifts() const {
    const auto sites = Systems::Find<AssemblySiteSystem>();
    // The site system may be absent, which counts as no company being played.
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    const FreeGiftsSettings* table = Table();
    if (!company || !table) return {};
    const FreeGiftConfig* set = table->GetCurrentGifts(company->PrestigeLevel(), 0);
    if (!set) return {};

    std::vector<FreeGift> gifts;
    const int tier = CurrentRewardTier();
    for (int i = 0; i < static_cast<int>(set->gifts.size()); ++i)
        gifts.push_back({set->gifts[i].GetReward(), set->points, FreeGift::StateInRow(i, tier)});
    return gifts;
}

bool FreeGiftsSystem::TryClaimNextFreeGift() {
    const Ref<RecurringReward> timer = GiftTimer();
    // The timer decides whether a gift is due; the states in the list only tell which one is next.
    if (!timer || timer->NumberOfRewards().Value() <= 0) return false;
    const std::vector<FreeGift> gifts = GetCurrentGifts();
    const int tier = CurrentRewardTier();
    // The tier comes from the save and the list from the balance, so they are checked against each
    // other. An empty list ends here too.
    if (tier < 0 || tier >= static_cast<int>(gifts.size()) || !gifts[tier].Reward) return false;

    const FreeGift& gift = gifts[tier];
    // Granting comes first: if it throws, neither the timer nor the counters have moved.
    gift.Grant();
    timer->Claim();
    EventsManager::SendEvent(
        Analytics::SeasonPassDevToDevEvent(Analytics::SeasonPassDevToDevEvent::ActionType::FreeGiftClaim, tier));
    // The tier goes 0, 1, 2 and back to 0, while the cycle below grows by one with each gift and
    // does not wrap. Both are stored before the state event, so listeners read the new values.
    Store(PrefsKeysEnum::FreeGiftsCurrentTier, (tier + 1) % NumTiers);
    Store(PrefsKeysEnum::FreeGiftsCurrentCycle, CurrentRewardCycle() + 1);
    GameSettings::GetSetting<PlayerStats>()->UpdateValue(CollectedValueType::CollectFreeGifts, 1, true);
    EventsManager::SendEvent(FreeGiftsStateChanged());
    EventsManager::SendEvent(AwardEvent(*gift.Reward, AwardSource::FreeGift, RewardFeeType::Free));
    // Saved last, so that the timer, the counters and the statistics go in together.
    Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
    return true;
}

TimeSpan FreeGiftsSystem::NextRewardRemainingTime() const {
    const Ref<RecurringReward> timer = GiftTimer();
    // A timer that names no waiting time gives zero, the same as a gift that is ready.
    return timer ? timer->TimeToNextReward().value_or(TimeSpan::Zero()) : TimeSpan::Zero();
}

int FreeGiftsSystem::RewardsToBeClaimedAmount() const {
    if (NextRewardRemainingTime() > TimeSpan::Zero()) return 0;
    // At most 1, since only one index in a row can equal the tier.
    return static_cast<int>(std::ranges::count(GetCurrentGifts(), FreeGift::GiftState::ToBeClaimed, &FreeGift::State));
}

int FreeGiftsSystem::CurrentRewardTier() const {
    return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::FreeGiftsCurrentTier);
}

int FreeGiftsSystem::CurrentRewardCycle() const {
    return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::FreeGiftsCurrentCycle);
}
