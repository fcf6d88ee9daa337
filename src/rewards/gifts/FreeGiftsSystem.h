#pragma once

#include <vector>

#include "engine/core/DateTime.h"
#include "framework/events/GameEvent.h"
#include "framework/systems/GameSystem.h"
#include "rewards/gifts/FreeGift.h"

// Three gifts that are taken in turn, one whenever the free gift timer has one ready.
class FreeGiftsSystem : public GameSystem {
    REFLECTED(FreeGiftsSystem);

    static constexpr int NumTiers = 3;

    // Either row of gifts has changed.
    struct FreeGiftsStateChanged : GameEvent {};

    // Empty while no company is played, and at a rank without gifts.
    std::vector<FreeGift> GetCurrentGifts() const;
    bool TryClaimNextFreeGift();
    // Zero when a gift is ready.
    TimeSpan NextRewardRemainingTime() const;
    int RewardsToBeClaimedAmount() const;

    // The index of the next gift, and how many have been taken so far.
    int CurrentRewardTier() const;
    int CurrentRewardCycle() const;
};
