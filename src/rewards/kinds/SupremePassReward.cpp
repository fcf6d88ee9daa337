/*
 * Claims the pass by running the interstitial removal, and fills its benefits into the store
 * texts. The descriptions and carousel entries go through GetTranslatedDescription, which passes
 * the configured numbers as placeholder values, except that the active booster variant may
 * override the multiplier. Claiming reads none of these numbers.
 */
#include "rewards/kinds/SupremePassReward.h"

#include "config/variants/BoosterVersionSystem.h"
#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "ui/localization/Localize.h"

DESCRIBE(SupremePassReward) {
    type.Base<EntitlementReward>()
        .Field("multiplier", &SupremePassReward::multiplier)
        .Field("warpLengthInHours", &SupremePassReward::warpLengthInHours)
        .Field("regenerationMultiplier", &SupremePassReward::regenerationMultiplier)
        .Field("gold", &SupremePassReward::gold);
}

void SupremePassReward::ClaimReward(const ClaimVisuals& visualsData, GainType gainType) {
    // A temporary is enough, since that claim writes a saved flag and keeps nothing in the reward
    // object.
    RemoveAdsReward().ClaimReward(visualsData, gainType);
}

std::string SupremePassReward::Description() const { return GetTranslatedDescription("supreme_pass_description"); }

std::string SupremePassReward::DescriptionMovingText() const {
    return GetTranslatedDescription("supreme_pass_description_movingtext");
}

std::string SupremePassReward::LocalizeCarouselEntry(const std::string& entry) const {
    return GetTranslatedDescription(entry);
}

std::string SupremePassReward::GetTranslatedDescription(const std::string& key) const {
    return Localize::Text(key, {{"MULTIPLIER", std::to_string(MultiplierWithTest())},
                                {"WARPTIME", std::to_string(warpLengthInHours)},
                                {"REGENERATION", std::to_string(regenerationMultiplier)},
                                {"GOLD", std::to_string(gold)}});
}

int SupremePassReward::MultiplierWithTest() const {
    constexpr int NewBoosterMultiplier = 2;
    // Find may give nothing, and the configured value then stands. With multiplier 3, the New
    // variant yields 2 and the other cases yield 3.
    const auto variants = Systems::Find<BoosterVersionSystem>();
    return variants && variants->CurrentMode() == BoosterVersion::New ? NewBoosterMultiplier : multiplier;
}
