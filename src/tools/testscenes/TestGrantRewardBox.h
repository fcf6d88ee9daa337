#pragma once

#include "rewards/chests/Box.h"

// A chest that a test scene hands out through the chest dialog, to try the dialog on fixed contents.
class TestGrantRewardBox : public Object {
    REFLECTED(TestGrantRewardBox);

    RewardList Rewards() const { return box.GetRewards(); }
    // Queues the chest's opening with the animations, with no interstitial after the claim.
    void GrantRewardBoxWithDialog() const;

    CustomBox box;
};
