/*
 * Gathers the type registration of the whole rewards area. It first runs the lists for reward
 * kinds and objectives, then adds the settings and systems for airdrops, codes, referrals and
 * gifts. Apart from filling the registry, it names one system class to Systems.
 */
#include "rewards/RewardsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "framework/systems/Systems.h"
#include "rewards/RewardKindTypes.h"
#include "rewards/airdrop/AirdropSystem.h"
#include "rewards/codes/RedeemCodeSettings.h"
#include "rewards/codes/RedeemCodeSystem.h"
#include "rewards/gifts/FreeGiftsSettings.h"
#include "rewards/gifts/FreeGiftsSystem.h"
#include "rewards/gifts/GiftsForAdsSettings.h"
#include "rewards/gifts/GiftsForAdsSystem.h"
#include "rewards/objectives/ObjectivesTypes.h"
#include "rewards/referrals/ReferralSettings.h"
#include "rewards/referrals/ReferralSystem.h"

void RegisterRewardsTypes(TypeRegistry& types) {
    RegisterRewardKindTypes(types);
    RegisterObjectivesTypes(types);

    types.Add<AirdropSettings>();
    types.Add<AirdropSystem>();
    types.Add<RedeemCodeSettings>();
    types.Add<RedeemCodeSystem>();
    types.Add<ReferralSettings>();
    types.Add<ReferralSystem>();
    // Both referral systems are known as types, but only this one is also registered with Systems
    // here.
    types.Add<PlayFabReferralSystem>();
    // Invitations are counted by the account service.
    Systems::RegisterSystemType<PlayFabReferralSystem>();
    types.Add<FreeGiftsSettings>();
    types.Add<FreeGiftsSystem>();
    types.Add<GiftsForAdsSettings>();
    types.Add<GiftsForAdsSystem>();
}
