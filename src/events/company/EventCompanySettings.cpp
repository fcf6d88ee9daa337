/*
 * Describes an event company's texts, pictures and prizes to reflection, and prepares the prizes
 * before handing them out. Both list getters run InitializeRewards first, so callers receive
 * rewards that already have the main company's settings. The lists are returned by reference and
 * belong to this object.
 */
#include "events/company/EventCompanySettings.h"

#include "economy/company/AssemblyCompanyConfigs.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "rewards/Reward.h"
#include "ui/localization/Localize.h"
#include "world/assets/AssetContainer.h"

DESCRIBE(EventCompanySettings) {
    using Settings = EventCompanySettings;
    // These strings are the keys that content uses, uneven underscores included. Renaming one
    // would cut existing content off from its field.
    type.Base<ASetting>()
        .Field("milestoneRewards", &Settings::_milestoneRewards)
        .Field("leaderboardRewards", &Settings::_leaderboardRewards)
        .Field("_companyTitleKey", &Settings::_companyTitleKey)
        .Field("_companyDescriptionLocKey", &Settings::_companyDescriptionLocKey)
        .Field("championTitleLocalizationKey", &Settings::_championTitleLocalizationKey)
        .Field("_companyWelcomeTextKey", &Settings::_companyWelcomeTextKey)
        .Field("_eventCompanyBanner", &Settings::_eventCompanyBanner)
        .Field("_eventIcon", &Settings::_eventIcon);
}

Sprite EventCompanySettings::GetSprite(const std::string& assetName) {
    return assetName.empty() ? Sprite() : AssetContainer::GetSprite(assetName);
}

const std::vector<MilestoneRewardContainer>& EventCompanySettings::MilestoneRewards() const {
    InitializeRewards();
    return _milestoneRewards;
}

const std::vector<LeaderboardRewardContainer>& EventCompanySettings::LeaderboardRewards() const {
    InitializeRewards();
    return _leaderboardRewards;
}

void EventCompanySettings::InitializeRewards() const {
    AssemblyCompanySettings* main = GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetMainCompanySettings();
    // GetReward gives a mutable Reward even from a const container, which is why this method can
    // be const. It throws DataError for a prize without a reward, so one such milestone also stops
    // the leaderboard list from being read.
    for (const auto& milestone : _milestoneRewards) milestone.GetReward().SetTemplateSettings(main);
    for (const auto& bracket : _leaderboardRewards) bracket.GetReward().SetTemplateSettings(main);
}

std::string EventCompanySettings::TranslatedChampionTitle() const {
    return Localize::TextOrItself(_championTitleLocalizationKey);
}
