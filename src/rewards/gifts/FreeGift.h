#pragma once

#include <memory>

#include "engine/core/reflection/Enum.h"

class Reward;

// One gift of the season pass's two rows, as a window shows it.
struct FreeGift {
    enum class GiftState { Claimed, ToBeClaimed, Locked };

    // The state of the gift at `index` in a row whose next gift is at `next`.
    static GiftState StateInRow(int index, int next);
    // Grants the reward and the medals in one popup.
    void Grant() const;

    std::shared_ptr<::Reward> Reward;
    // The medals that come with it.
    int Points = 0;
    GiftState State = GiftState::Locked;
};
DESCRIBE_ENUM(FreeGift::GiftState, Claimed, ToBeClaimed, Locked);
