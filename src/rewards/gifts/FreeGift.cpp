#include "rewards/gifts/FreeGift.h"

#include "rewards/bundles/CompositeReward.h"
#include "rewards/kinds/MedalsReward.h"

FreeGift::GiftState FreeGift::StateInRow(int index, int next) {
    if (index < next) return GiftState::Claimed;
    return index == next ? GiftState::ToBeClaimed : GiftState::Locked;
}

void FreeGift::Grant() const {
    const auto gift = CompositeReward::CreateReward(Reward, {MedalsReward::CreateReward(Points)});
    gift->ClaimReward(ClaimRewardVisualsData(), GainType::Granted);
    // The gift comes round again, and a chest must not bring the same cards then.
    Reward->ResetState();
}
