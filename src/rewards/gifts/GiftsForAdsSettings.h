#pragma once

#include "framework/settings/ASetting.h"
#include "rewards/RewardData.h"

struct RemoteConfigDto;

// The row of gifts for videos and its main prize, which the balance fills.
class GiftsForAdsSettings : public ASetting {
    REFLECTED(GiftsForAdsSettings);

    struct RewardWithMedals {
        REFLECTED_RECORD(RewardWithMedals);

        ::RewardData RewardData;
        int Medals = 0;
    };

    void LoadRemoteConfig(const std::string& company, const RemoteConfigDto& remoteConfigDto);

    // The hours after which the row starts over.
    float Cooldown() const { return _cooldown; }
    const RewardWithMedals& MainPrizeChest() const { return _mainPrizeChest; }
    const std::vector<RewardWithMedals>& SubRewards() const { return _subRewards; }

private:
    float _cooldown = 24;
    RewardWithMedals _mainPrizeChest;
    std::vector<RewardWithMedals> _subRewards;
    // A chest to give in place of the one that the balance names.
    bool _overrideBoxTypeId = false;
    std::string _boxTypeId;
};
