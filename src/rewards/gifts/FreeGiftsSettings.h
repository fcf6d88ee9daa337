#pragma once

#include "rewards/RewardData.h"

struct RemoteConfigDto;

// The free gifts of a range of ranks.
struct FreeGiftConfig {
    REFLECTED_RECORD(FreeGiftConfig);

    int rankFrom = 0;
    int rankTo = 0;
    int cycle = 0;
    int cooldownHours = 0;
    std::vector<RewardData> gifts;
    // The medals that come with each gift.
    int points = 0;
};

// A company's table of free gifts, which the balance fills.
class FreeGiftsSettings : public Object {
    REFLECTED(FreeGiftsSettings);

    void LoadRemoteConfig(const std::string& company, const RemoteConfigDto& remoteConfigDto);
    // Null when no set covers the rank. Cycles beyond the table's last wrap round.
    const FreeGiftConfig* GetCurrentGifts(int rank, int cycle) const;
    const std::vector<FreeGiftConfig>& GiftsCollection() const { return _giftsCollection; }

private:
    std::vector<FreeGiftConfig> _giftsCollection;
};
