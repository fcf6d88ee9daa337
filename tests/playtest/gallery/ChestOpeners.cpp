#include "economy/company/AssemblyCompany.h"
#include "playtest/gallery/Gallery.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "tools/cheats/Cheats.h"
#include "windows/managers/ManagerViewData.h"

GALLERY_OPENER(LegendaryChest) {
    const ChestAnimationData data("rankup_reward", "Legendary", BoxRarity::Legendary);
    BoxReward::CreateReward("Legendary", "")->ClaimReward(ClaimRewardVisualsData(data), GainType::Cheats);
}

GALLERY_OPENER(DoubledGold) {
    HardCurrencyReward::CreateReward(50)->ClaimReward(ClaimRewardVisualsData(ChestAnimationData(), false, {}, true),
                                                      GainType::Cheats);
}

GALLERY_OPENER(RankChest) {
    std::vector<ManagerViewDataPtr> newcomers;
    for (const auto& config : Cheats::Company().GetAllManagerConfigs()) {
        if (config->IsLineId() && newcomers.size() < 5) newcomers.push_back(ManagerViewData::Of(config->ID()));
    }
    const ChestAnimationData data(4, "Silver", BoxRarity::Silver, newcomers.at(0)->ID.ElementId, newcomers);
    BoxReward::CreateReward("Silver", "")->ClaimReward(ClaimRewardVisualsData(data), GainType::Cheats);
}
