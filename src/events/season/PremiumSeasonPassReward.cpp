/*
 * Grants the premium pass by storing the running season's id as the last premium one, and passes
 * the same visuals and gain type on to a reward that removes ads.
 */
#include "events/season/PremiumSeasonPassReward.h"

#include "engine/core/reflection/Describe.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/systems/Systems.h"
#include "ui/localization/Localize.h"

DESCRIBE(PremiumSeasonPassReward) {
    type.Base<EntitlementReward>()
        .Field("icon", &PremiumSeasonPassReward::_icon)
        .Field("color", &PremiumSeasonPassReward::_color);
}

void PremiumSeasonPassReward::ClaimReward(const ClaimVisuals& visualsData, GainType gainType) {
    const Ref<SeasonPassSystem> seasons = Systems::Get<SeasonPassSystem>();
    // Without a running season no id is stored, but the ads are still removed below.
    if (const auto& season = seasons->CurrentInstance()) seasons->SetLastPremiumSeason(season->Id());
    // The pass lasts a season; the end of interstitials lasts.
    std::make_shared<RemoveAdsReward>()->ClaimReward(visualsData, gainType);
}

std::string PremiumSeasonPassReward::Description() const { return Localize::Text("season_pass_description"); }

std::string PremiumSeasonPassReward::DescriptionMovingText() const {
    return Localize::Text("season_pass_description_movingtext");
}
