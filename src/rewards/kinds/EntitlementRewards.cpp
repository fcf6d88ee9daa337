/*
 * Carries out claims that pay no amount: one writes a log line, the others set a flag. Neither the
 * visuals nor the gain type is used, so no counter is frozen, and the outcome does not depend on
 * where the reward came from.
 */
#include "rewards/kinds/EntitlementRewards.h"

#include "engine/core/Log.h"
#include "framework/settings/GameSettings.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "save/SaveSystem.h"
#include "ui/localization/Localize.h"

DESCRIBE(EntitlementReward) { type.Base<Reward>(); }
DESCRIBE(LineBoostReward) { type.Base<EntitlementReward>(); }
DESCRIBE(FreeVipSpinReward) { type.Base<EntitlementReward>(); }
DESCRIBE(PiggyBankBreakReward) { type.Base<EntitlementReward>(); }
DESCRIBE(RemoveAdsReward) { type.Base<EntitlementReward>(); }
DESCRIBE(RemoveAnalyticsReward) { type.Base<EntitlementReward>(); }

// The log line is the whole effect; no player data changes here.
void FreeVipSpinReward::ClaimReward(const ClaimVisuals&, GainType) { EngineLog::Info("Claiming Free Vip Spin"); }

void PiggyBankBreakReward::ClaimReward(const ClaimVisuals&, GainType) {
    GameSettings::GetSetting<WheelOfFortunePlayerData>()->SetPiggyBoughtState(true);
}

void RemoveAdsReward::ClaimReward(const ClaimVisuals&, GainType) {
    // Stored as the integer 1, so claiming again writes the same value.
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::DisableInterstitials, PrefsTypeEnum::Store, 1);
}

std::string RemoveAdsReward::Name() const { return Localize::Text("remove_ads"); }

void RemoveAnalyticsReward::ClaimReward(const ClaimVisuals&, GainType) {
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::RemoveAnalytics, PrefsTypeEnum::Analytics, 1);
}

std::string RemoveAnalyticsReward::Name() const { return Localize::Text("remove_analytics"); }
