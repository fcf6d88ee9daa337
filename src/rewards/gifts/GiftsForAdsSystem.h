#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/events/GameEvent.h"
#include "framework/systems/GameSystem.h"
#include "rewards/gifts/FreeGift.h"

// A row of gifts, each taken for a video, and a main prize for ten videos watched anywhere in the game.
// All of it starts over when its time is up, taken or not.
class GiftsForAdsSystem : public GameSystem {
    REFLECTED(GiftsForAdsSystem);

    static constexpr int TotalAdsToWatch = 10;

    struct GiftsForAdsGifts {
        std::optional<FreeGift> MainGift;
        std::vector<FreeGift> SubGifts;
    };
    struct RefreshGiftsForAds : GameEvent {};
    // Sent by every video fee that has been paid.
    struct AdWatched : GameEvent {};

    void AwakeSystem() override;
    void RemoveSystem() override { _disposables.Clear(); }

    GiftsForAdsGifts GetCurrentGifts() const;
    int RewardsToBeClaimedAmount() const;
    // Both start a video. The main prize is given whatever its state, so offer it only when it is to be claimed.
    void TryClaimNextReward();
    void TryClaimMainPrize();

    // Until the row starts over; zero or less when that is due.
    TimeSpan NextRewardRemainingTime() const;
    DateTime NextRewardTimeServer() const { return _nextRewardTimeServer; }
    float RefreshRewardTimeInSeconds() const;
    void ResetProgress(bool startNewTimer);

    int CurrentReward() const;
    int CurrentNumOfAdsWatched() const;
    bool MainPrizeClaimed() const;

private:
    void RefreshNextRewardTime();
    void CountAd();
    void GrantForVideo(const FreeGift& gift, std::function<void()> onGranted);

    DateTime _nextRewardTimeServer;
    DisposableGroup _disposables;
};
