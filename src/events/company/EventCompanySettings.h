#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "events/company/EventRewardContainers.h"
#include "framework/settings/ASetting.h"

// What makes a company an event: its texts, its pictures, and what it pays into the main company when it is over.
class EventCompanySettings : public ASetting {
    REFLECTED(EventCompanySettings);

    // No sprite for an empty name.
    static Sprite GetSprite(const std::string& assetName);

    const std::vector<MilestoneRewardContainer>& MilestoneRewards() const;
    const std::vector<LeaderboardRewardContainer>& LeaderboardRewards() const;
    // Gives every reward the main company's chests and icons. Reading either list does it.
    void InitializeRewards() const;

    const std::string& CompanyTitleKey() const { return _companyTitleKey; }
    const std::string& EventDescriptionKey() const { return _companyDescriptionLocKey; }
    const std::string& ChampionTitleLocalizationKey() const { return _championTitleLocalizationKey; }
    const std::string& CompanyWelcomeTextKey() const { return _companyWelcomeTextKey; }
    std::string TranslatedChampionTitle() const;
    Sprite EventBanner() const { return GetSprite(_eventCompanyBanner); }
    Sprite EventIcon() const { return GetSprite(_eventIcon); }

private:
    std::vector<MilestoneRewardContainer> _milestoneRewards;
    std::vector<LeaderboardRewardContainer> _leaderboardRewards;
    std::string _companyTitleKey;
    std::string _companyDescriptionLocKey;
    std::string _championTitleLocalizationKey;
    std::string _companyWelcomeTextKey;
    std::string _eventCompanyBanner;
    std::string _eventIcon;
};
