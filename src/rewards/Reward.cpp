/*
 * Holds what the kinds of reward share: the choice of company settings, the steps around a visible
 * claim, and the claiming of contents. A claim with visuals freezes the counters before it grants
 * and queues its popup afterwards. A container claims its contents without visuals, so only its
 * own popup appears.
 */
#include "rewards/Reward.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/stats/PlayerStats.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/CurrentCompany.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/currency/AnimatedCurrencyContainer.h"
#include "windows/chest/ChestAnimationCommand.h"

DESCRIBE(Reward) { type.Base<Object>(); }

AssemblyCompanySettings& Reward::TemplateSettings() const {
    // The fallback is looked up at each call, so a reward without settings of its own follows the
    // current company.
    return _templateSettings ? *_templateSettings : AssemblyCompanySettings::Of(CurrentCompany::Get().Name());
}

void Reward::SetTemplateSettings(AssemblyCompanySettings* settings) { _templateSettings = settings; }

void Reward::FreezeCounters(const ClaimVisuals& visualsData) {
    if (visualsData) AnimatedCurrencyContainer::SetAllowAnimation(false);
}

void Reward::ShowPopup(const ClaimVisuals& visuals, bool isRankUpChest) {
    if (!visuals) return;
    // IsRankUpReward in the visuals is not read here; a caller that heeds it passes it as
    // isRankUpChest.
    Systems::Get<AnimationSystem>()->Animate(std::make_shared<ChestAnimationCommand>(
        RewardDisplayData(), visuals->ChestAnimationData, visuals->ShowInterstitialAfterClaim, visuals->OnFinished,
        visuals->EnableDoubleRewards, isRankUpChest));
}

void IRewardWithContent::ClaimContents(GainType gainType) {
    for (const auto& reward : Rewards()) {
        // Must precede the claim, during which a nested container reads the flag. A chest holding
        // two chests thus adds 1 to the count, not 3.
        if (auto* container = dynamic_cast<IRewardWithContent*>(reward.get()))
            container->SetCountAsChestInPlayerStats(false);
        reward->ClaimReward(std::nullopt, gainType);
    }
    if (CountAsChestInPlayerStats())
        GameSettings::GetSetting<PlayerStats>()->UpdateValue(CollectedValueType::CollectChests, 1);
}
