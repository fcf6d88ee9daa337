/*
 * Pays out cash, hard currency, research points, trophies and wheel tokens. A claim runs through
 * one shared sequence in the base class, which freezes the counters, calls the kind's own Grant
 * and then shows the popup, so a kind supplies just its resource type, its texts and the place its
 * amount goes. Cash, research points and trophies are credited to the current company; hard
 * currency and tokens go to settings objects fetched at claim time.
 */
#include "rewards/kinds/CurrencyRewards.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/inventory/PlayerInventory.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "rewards/CurrentCompany.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "ui/localization/Localize.h"

DESCRIBE(CurrencyReward) { type.Base<Reward>(); }
// The amount is registered here once under "num", so the kinds built on this class add no field of
// their own.
DESCRIBE(CountedReward) { type.Base<CurrencyReward>().Field("num", &CountedReward::_value); }
DESCRIBE(CashReward) { type.Base<CurrencyReward>().Field("num", &CashReward::_rewardValue); }
DESCRIBE(HardCurrencyReward) { type.Base<CountedReward>(); }
DESCRIBE(ResearchReward) { type.Base<CountedReward>(); }
DESCRIBE(TrophyReward) { type.Base<CountedReward>(); }
DESCRIBE(TokenReward) { type.Base<CountedReward>(); }

// Freezing has to come before Grant: otherwise the counters could already have moved to the new
// total when the popup appears.
void CurrencyReward::ClaimReward(const ClaimVisuals& visualsData, GainType gainType) {
    FreezeCounters(visualsData);
    Grant(gainType);
    ShowPopup(visualsData);
}

RewardLook CurrencyReward::Look() const {
    return RewardLook::Of(TemplateSettings().Icons->GetResourceIconEntry(GetResourceType()));
}

std::shared_ptr<CashReward> CashReward::CreateReward(BigValue value) {
    auto reward = std::make_shared<CashReward>();
    reward->_rewardValue = value;
    return reward;
}

std::string CashReward::Name() const { return Localize::Text("soft_currency"); }

void CashReward::Grant(GainType) { CurrentCompany::Get().GainSoftCurrency(_rewardValue); }

std::string HardCurrencyReward::Name() const { return Localize::Text("hard_currency"); }

// Reads the icons of the company being played, while Look in the base class uses the reward's
// template settings.
Sprite HardCurrencyReward::TryGetSpecificIcon(IconType type) const {
    return RewardLook::IconOf(CurrentCompany::Icons(), ResourceType::HardCurrency, type);
}

void HardCurrencyReward::Grant(GainType gainType) {
    GameSettings::GetSetting<PlayerInventory>()->GainHardCurrency(_value, gainType);
}

std::string ResearchReward::Name() const { return Localize::Text("research_points"); }

Sprite ResearchReward::TryGetSpecificIcon(IconType type) const {
    return RewardLook::IconOf(*TemplateSettings().Icons, ResourceType::ResearchPoints, type);
}

void ResearchReward::Grant(GainType gainType) { CurrentCompany::Get().GainResearchPoints(_value, gainType); }

std::string TrophyReward::Name() const { return Localize::Text("trophies"); }

void TrophyReward::Grant(GainType) { CurrentCompany::Get().GainTrophies(_value); }

std::string TokenReward::Name() const { return Localize::Text("luckychips"); }

void TokenReward::Grant(GainType gainType) {
    GameSettings::GetSetting<WheelOfFortunePlayerData>()->GainTokenCurrency(_value, gainType);
}
