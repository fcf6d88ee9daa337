/*
 * Keeps the referral shortcut's badge equal to the number of rewards that wait, and opens the
 * referral window at a tap.
 */
#include "ui/hud/side/AdditionalButtonReferral.h"

#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "rewards/referrals/ReferralSystem.h"

DESCRIBE(AdditionalButtonReferral) { type.Base<AdditionalButtonBase>(); }

void AdditionalButtonReferral::AddListeners() {
    // Whether it shows is the template's and its registered element's to say.
    AdditionalButtonBase::AddListeners();
    const Ref<ReferralSystem> referrals = Systems::Get<ReferralSystem>();
    SetBadge(referrals->RewardsToClaim());
    // Held in _disposables, because the handler uses this button and has to end with its
    // listeners.
    _disposables += referrals->RewardsToClaimChanged().Subscribe([this](int waiting) { SetBadge(waiting); });
    OnTap([] { Systems::Get<ReferralSystem>()->OpenReferralWindow(); });
}
