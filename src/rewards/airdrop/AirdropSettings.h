#pragma once

#include <vector>

#include "engine/core/reflection/Enum.h"
#include "framework/values/RangeInt.h"

struct RemoteConfigDto;

// What a company's drones bring and how often they come. The balance replaces all of it.
class AirdropSettings : public Object {
    REFLECTED(AirdropSettings);

    enum class DropType {
        CashProductionForAd = 1,
        CashProductionForFree = 2,
        ResearchPointForAd = 4,
        ResearchPointForFree = 8,
        RandomCardForAd = 16,
        All = 0x7fffffff,
    };

    struct DropSettings {
        REFLECTED_RECORD(DropSettings);

        bool VideoAdRequired() const;
        // Seconds of production, or research points. Later ranks keep the last value; 0 without any.
        int GetDropValue(int rank) const;

        DropType dropType{};
        // A weight; they need not add up to 1.
        float probability = 0;
        std::vector<int> dropValuesPerRank;
    };

    static DropType Without(DropType mask, DropType kind);

    // A draw among the kinds of the mask; null when none of them has a chance.
    const DropSettings* GetNextReward(DropType mask) const;
    float GetTimeToAirdropAfterLaunchSeconds() const;
    float GetTimeToAirdropIfAdWatched() const;
    float GetTimeToAirdropIfAdDismissed() const;

    void LoadRemoteConfig(const RemoteConfigDto& dto);

private:
    std::vector<DropSettings> _dropSettingsCollection;
    // Seconds; the end is excluded.
    RangeInt _timeBeforeFirstDrop{60, 120};
    RangeInt _timeBetweenDropsIfAdWatched{60, 120};
    RangeInt _timeBetweenDropsIfAdDismissed{30, 90};
};

DESCRIBE_ENUM(AirdropSettings::DropType, CashProductionForAd, CashProductionForFree, ResearchPointForAd,
              ResearchPointForFree, RandomCardForAd, All);
