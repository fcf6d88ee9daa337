#include "rewards/kinds/MedalsReward.h"

#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/reflection/Describe.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/systems/Systems.h"
#include "ui/localization/Localize.h"

DESCRIBE(MedalsReward) { type.Base<CountedReward>(); }

void MedalsReward::ClaimReward(const ClaimVisuals& visualsData, GainType gainType) {
    // Medals have no counter in the HUD, so nothing is frozen.
    Grant(gainType);
    ShowPopup(visualsData);
}

std::string MedalsReward::Name() const { return Localize::Text("event_thropies"); }

RewardLook MedalsReward::Look() const {
    const auto& mainCompany = AssemblyCompanySettings::Of(AssemblyCompanyConfigs::MainCompanyName);
    return RewardLook::Of(mainCompany.Icons->GetResourceIconEntry(ResourceType::Medals));
}

void MedalsReward::Grant(GainType) {
    // Nothing is made any more while the game quits.
    if (const Ref<SeasonPassSystem> seasons = Systems::Get<SeasonPassSystem>()) seasons->GainMedals(_value);
}
