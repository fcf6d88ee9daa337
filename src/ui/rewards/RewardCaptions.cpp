/*
 * Looks up the text for a reward's name, and for manager cards the name in the current company's
 * config.
 */
#include "ui/rewards/RewardCaptions.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/systems/Systems.h"
#include "rewards/cards/ManagerReward.h"
#include "ui/localization/Localize.h"

std::string RewardCaptions::Kind(const IRewardDisplayData& reward) { return Localize::TextOrItself(reward.Name()); }

std::string RewardCaptions::Title(const IRewardDisplayData& reward) {
    const auto* cards = dynamic_cast<const ManagerReward*>(&reward);
    // The site system is asked for cards only, so other rewards can be titled without it.
    const ManagerConfig* manager =
        cards ? Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->GetConfigById(cards->ManagerID())
              : nullptr;
    // A card whose manager has no config falls back to its Kind.
    return manager ? manager->Name : Kind(reward);
}
