/*
 * Runs a row of gifts paid for with videos, and a main prize that opens after enough ads. Progress
 * is three numbers and a time stamp in the save; the only derived state in memory is the time of
 * the next restart, worked out from the stamp and the cooldown. A repeating tick compares that
 * time with the clock and clears the progress when it is due. Claims start a video, and the gift
 * is granted and the progress stored only in its success callback.
 */
#include "rewards/gifts/GiftsForAdsSystem.h"

#include <algorithm>

#include "ads/VideoAdFactory.h"
#include "analytics/SeasonPassDevToDevEvent.h"
#include "backend/time/ClockStamps.h"
#include "backend/time/TimeSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Observable.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "rewards/Reward.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "rewards/gifts/FreeGiftsSystem.h"
#include "rewards/gifts/GiftsForAdsSettings.h"
#include "save/SaveSystem.h"

namespace {

// Stamps and remaining times both use this clock, which keeps them comparable.
DateTime Now() { return Systems::Get<TimeSystem>()->GetCurrentTime(); }
Ref<SaveSystem> Save() { return Systems::Get<SaveSystem>(); }
void Store(PrefsKeysEnum key, int value) { Save()->SaveInt(key, PrefsTypeEnum::SeasonPass, value); }

AdRewardType GetAdRewardType(const Reward& reward) {
    switch (reward.Category()) {
        case ItemCategory::Research: return AdRewardType::Research;
        case ItemCategory::Gold: return AdRewardType::Gold;
        case ItemCategory::TimeWarp: return AdRewardType::TimeWarp;
        case ItemCategory::Chest: return AdRewardType::Chest;
        case ItemCategory::ManagerCard: return AdRewardType::ManagerCards;
        // Rewards of other categories can still be claimed; their videos just carry no reward
        // type.
        default: return AdRewardType::None;
    }
}

void SendChanged() {
    EventsManager::SendEvent(FreeGiftsSystem::FreeGiftsStateChanged());
    EventsManager::SendEvent(GiftsForAdsSystem::RefreshGiftsForAds());
}

}  // namespace

DESCRIBE(GiftsForAdsSystem) { type.Base<GameSystem>(); }

void GiftsForAdsSystem::AwakeSystem() {
    _disposables += EventsManager::AddListener<AdWatched>([this] { CountAd(); });
    _disposables += Observables::Interval(1, TimeKind::Real).Subscribe([this] {
        // The reset writes a new stamp, which moves the restart a full cooldown ahead and keeps
        // the next tick from resetting again.
        if (NextRewardRemainingTime() <= TimeSpan::Zero()) ResetProgress(true);
    });
    // The stamp has moved with the clock, and the row starts over where it now says.
    _disposables += EventsManager::AddListener<ClockSetGameEvent>([this] { RefreshNextRewardTime(); });
    // Without a stored stamp the restart time is now, so a following tick starts the first row and
    // writes one.
    RefreshNextRewardTime();
}

GiftsForAdsSystem::GiftsForAdsGifts GiftsForAdsSystem::GetCurrentGifts() const {
    const auto settings = GameSettings::GetSetting<GiftsForAdsSettings>();
    if (!settings) return {};

    GiftsForAdsGifts gifts;
    const auto& main = settings->MainPrizeChest();
    using enum FreeGift::GiftState;
    // The claimed flag is tested first because the ad count stays at its top after the claim.
    // Unclaimed, 9 ads give Locked and 10 give ToBeClaimed.
    const auto mainState = MainPrizeClaimed()                           ? Claimed
                           : CurrentNumOfAdsWatched() < TotalAdsToWatch ? Locked
                                                                        : ToBeClaimed;
    // Without a reward the main gift stays empty, which callers must check.
    if (main.RewardData.GetReward()) gifts.MainGift = FreeGift{main.RewardData.GetReward(), main.Medals, mainState};
    const int next = CurrentReward();
    for (int i = 0; i < static_cast<int>(settings->SubRewards().size()); ++i) {
        const auto& sub = settings->SubRewards()[i];
        // A gift is added even if its reward is null, so that positions keep matching the saved
        // index.
        gifts.SubGifts.push_back({sub.RewardData.GetReward(), sub.Medals, FreeGift::StateInRow(i, next)});
    }
    return gifts;
}

int GiftsForAdsSystem::RewardsToBeClaimedAmount() const {
    const GiftsForAdsGifts gifts = GetCurrentGifts();
    const bool mainReady = gifts.MainGift && gifts.MainGift->State == FreeGift::GiftState::ToBeClaimed;
    // Between 0 and 2: the main prize and at most one gift of the row.
    return (mainReady ? 1 : 0) +
           static_cast<int>(std::ranges::count(gifts.SubGifts, FreeGift::GiftState::ToBeClaimed, &FreeGift::State));
}

void GiftsForAdsSystem::TryClaimNextReward() {
    const GiftsForAdsGifts gifts = GetCurrentGifts();
    const int next = CurrentReward();
    // After the last gift the index equals the size of the row, and nothing can be claimed until
    // the restart.
    if (next < 0 || next >= static_cast<int>(gifts.SubGifts.size()) || !gifts.SubGifts[next].Reward) return;
    // The index is fixed when the video starts, and the answer works from that copy.
    GrantForVideo(gifts.SubGifts[next], [next] {
        EventsManager::SendEvent(
            Analytics::SeasonPassDevToDevEvent(Analytics::SeasonPassDevToDevEvent::ActionType::GiftForAdClaim, next));
        // After gift 0 the save holds 1, so gift 0 reads as claimed and gift 1 as next. Stored
        // before the event, for listeners that read it.
        Store(PrefsKeysEnum::GiftsForAdsCurrentTier, next + 1);
        EventsManager::SendEvent(FreeGiftsSystem::FreeGiftsStateChanged());
    });
}

void GiftsForAdsSystem::TryClaimMainPrize() {
    const GiftsForAdsGifts gifts = GetCurrentGifts();
    if (!gifts.MainGift || !gifts.MainGift->Reward) return;
    GrantForVideo(*gifts.MainGift, [] {
        EventsManager::SendEvent(
            Analytics::SeasonPassDevToDevEvent(Analytics::SeasonPassDevToDevEvent::ActionType::SuperChestClaim));
        // Exactly 1 means claimed; MainPrizeClaimed takes any other number as not claimed.
        Store(PrefsKeysEnum::GifsForAdsMainPrizeClaimed, 1);
    });
}

// Needs a gift with a reward, which both callers check first. The order is grant, then
// `onGranted`, so progress moves only after the gift has been given.
void GiftsForAdsSystem::GrantForVideo(const FreeGift& gift, std::function<void()> onGranted) {
    try {
        RewardFeeAdd fee(VideoPlacement::SeasonPassGiftsForAds, GetAdRewardType(*gift.Reward));
        fee.TryToPayFee(
            [gift, onGranted = std::move(onGranted)] {
                gift.Grant();
                onGranted();
            },
            [] { VideoAdFactory::DefaultFailAdCallback(false); });
    } catch (const std::exception& error) {
        BridgeLog::LogError(error.what(), LogMessageType::GENERAL);
    }
}

TimeSpan GiftsForAdsSystem::NextRewardRemainingTime() const {
    // Rounded to whole milliseconds, so a rest of 0.4 ms counts as zero and the row is due.
    return TimeSpan::FromMilliseconds(std::round((_nextRewardTimeServer - Now()).TotalMilliseconds()));
}

float GiftsForAdsSystem::RefreshRewardTimeInSeconds() const {
    const auto settings = GameSettings::GetSetting<GiftsForAdsSettings>();
    // The cooldown is in hours: 24 gives 86400 seconds.
    return settings ? settings->Cooldown() * 60.0f * 60.0f : 0.0f;
}

// Clears the row, the ad count and the main prize together. Without a new timer the stamp stays,
// and the current period runs on to its old end.
void GiftsForAdsSystem::ResetProgress(bool startNewTimer) {
    Store(PrefsKeysEnum::GiftsForAdsCurrentTier, 0);
    Store(PrefsKeysEnum::GifsForAdsTotalAdsWatched, 0);
    Store(PrefsKeysEnum::GifsForAdsMainPrizeClaimed, 0);
    if (startNewTimer) {
        // Must come before the refresh, which reads this stamp back.
        ClockStamps::Save(PrefsKeysEnum::GiftsForAdsTimeStamp, PrefsTypeEnum::SeasonPass, Now());
        RefreshNextRewardTime();
    }
    // Sent last, so listeners see the cleared progress and the new time.
    SendChanged();
}

int GiftsForAdsSystem::CurrentReward() const { return Save()->GetInt(PrefsKeysEnum::GiftsForAdsCurrentTier); }

int GiftsForAdsSystem::CurrentNumOfAdsWatched() const {
    return Save()->GetInt(PrefsKeysEnum::GifsForAdsTotalAdsWatched);
}

bool GiftsForAdsSystem::MainPrizeClaimed() const {
    return Save()->GetInt(PrefsKeysEnum::GifsForAdsMainPrizeClaimed) == 1;
}

void GiftsForAdsSystem::RefreshNextRewardTime() {
    // Set before the load, so that a missing or unreadable stamp leaves the restart due at once.
    _nextRewardTimeServer = Now();
    const auto save = Save();
    try {
        if (const std::optional<DateTime> stamp = ClockStamps::Load(PrefsKeysEnum::GiftsForAdsTimeStamp))
            _nextRewardTimeServer = stamp->AddSeconds(RefreshRewardTimeInSeconds());
    } catch (const std::exception& error) {
        // The row then starts over at the next tick, with a stamp that can be read.
        save->SetAsideUnreadable(PrefsKeysEnum::GiftsForAdsTimeStamp, error);
    }
}

void GiftsForAdsSystem::CountAd() {
    // Stops at the target: an eleventh ad leaves 10. A negative number in the save is brought back
    // to 0. Videos watched for the gifts of the row count here as well.
    Store(PrefsKeysEnum::GifsForAdsTotalAdsWatched, std::clamp(CurrentNumOfAdsWatched() + 1, 0, TotalAdsToWatch));
    EventsManager::SendEvent(RefreshGiftsForAds());
}
