#include "ui/hud/side/AdditionalButtonReferral.h"

#include "economy/company/AssemblyCompany.h"
#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "rewards/referrals/ReferralSystem.h"

DESCRIBE(AdditionalButtonReferral) { type.Base<AdditionalButtonBase>(); }

void AdditionalButtonReferral::AddListeners() {
    AdditionalButtonBase::AddListeners();
    ShowWhile([this] { return _currentCompany && !_currentCompany->IsEvent(); });
    const Ref<ReferralSystem> referrals = Systems::Get<ReferralSystem>();
    SetBadge(referrals->RewardsToClaim());
    _disposables += referrals->RewardsToClaimChanged().Subscribe([this](int waiting) { SetBadge(waiting); });
    OnTap([] { Systems::Get<ReferralSystem>()->OpenReferralWindow(); });
}
