/*
 * Adds the airdrop, claim window and gift view types to the type registry, and ties the claim
 * window's view to its interface and mediator.
 */
#include "windows/rewards/RewardWindowTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "ui/binding/MediationBinder.h"
#include "windows/rewards/AirdropDrone.h"
#include "windows/rewards/ClaimAirdropRewardWindow.h"
#include "windows/rewards/LurvanAirdropDrone.h"
#include "windows/rewards/LurvanGiftViews.h"

void RegisterRewardWindowTypes(TypeRegistry& types) {
    types.Add<AirdropDrone>();
    types.Add<ClaimAirdropRewardWindow>();
    types.Add<LurvanAirdropDrone>();
    types.Add<LurvanAirdropHandPointer>();
    types.Add<LurvanFreeGiftView>();
    types.Add<LurvanGiftsForAdsElement>();
    types.Add<LurvanGiftsForAdsPanel>();
}

// The mediator is bound to the view here, separately from the view's registration as a type above.
void BindRewardWindows(MediationBinder& binder) {
    binder.BindView<ClaimAirdropRewardWindow>()
        .ToAbstraction<IClaimAirdropRewardWindow>()
        .ToMediator<ClaimAirdropRewardWindowMediator>();
}
