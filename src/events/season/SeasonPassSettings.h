#pragma once

#include "engine/render/Sprite.h"
#include "events/SerializableDateTime.h"
#include "events/season/MedalsBasedRewardContainer.h"
#include "framework/settings/ASetting.h"
#include "rewards/objectives/ObjectiveData.h"

struct RemoteConfigDto;
struct SeasonPassRewardsDto;

// A ladder, and the name and look of the seasons that use it.
struct SeasonPassRewardSet {
    REFLECTED_RECORD(SeasonPassRewardSet);

    void SetRewards(SeasonLadder ladder, int advertisedValue);

    // What the balance knows it by.
    std::string battlePassId;
    std::string localizationKey;
    std::string descriptionLocalizationKey;
    Sprite banner;
    Sprite purchaseWindowBanner;
    Sprite scrollingPattern;
    // How many times its price the premium side is advertised to be worth.
    int value = 0;
    SeasonLadder rewards;
};

// The calendar, ladders and missions of the season pass. Content gives the looks; the balance fills in the rest.
class SeasonPassSettings : public ASetting {
    REFLECTED(SeasonPassSettings);

    // The first seasons use the default set; from then on the cycling sets take turns.
    struct SeasonPassRewardsSets {
        REFLECTED_RECORD(SeasonPassRewardsSets);

        const SeasonPassRewardSet& GetCurrentRewardSet(int id) const;
        const SeasonLadder& GetRewardsForCurrentInstance(int id) const { return GetCurrentRewardSet(id).rewards; }
        std::string GetNameForCurrentInstance(int id) const;
        std::string GetDescriptionForCurrentInstance(int id) const;
        Sprite GetScrollingPatternForCurrentInstance(int id) const { return GetCurrentRewardSet(id).scrollingPattern; }
        int GetValueForCurrentInstance(int id) const { return GetCurrentRewardSet(id).value; }

        int FirstSeasonToStartCycling() const { return firstSeasonToStartCycling; }
        void SetFirstSeasonToStartCycling(int id) { firstSeasonToStartCycling = id; }

        int firstSeasonToStartCycling = 0;
        SeasonPassRewardSet defaultRewardSet;
        std::vector<SeasonPassRewardSet> cyclingRewardsSets;
    };

    // A missing section is logged and leaves its values as they are.
    void LoadRemoteConfig(const std::string& company, const RemoteConfigDto& dto);

    int RequiredRank() const { return _requiredRank; }
    int RefillPrice() const { return _refillPrice; }
    DateTime FirstSeasonStart() const;
    SeasonPassRewardsSets& RewardsSets() { return _rewardsSets; }
    const std::vector<ObjectiveData>& Objectives() const { return _objectives.Objectives; }

private:
    void LoadLadders(const std::string& company, const SeasonPassRewardsDto& dto);

    int _requiredRank = 0;
    // The balance carries these three, but the slots are fixed.
    int _numberOfCurrentObjectives = 0;
    int _premiumSeasonPassExtraCurrentObjectives = 0;
    int _refillTimeInHours = 0;
    SeasonPassRewardsSets _rewardsSets;
    ObjectiveList _objectives;
    SerializableDateTime _firstSeasonStart;
    int _refillPrice = 0;
};
