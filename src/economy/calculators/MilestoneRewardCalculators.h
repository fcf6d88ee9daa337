#pragma once

#include <vector>

#include "economy/elements/AssemblyElementId.h"

struct RemoteConfigDto;

// The research points that each line's milestones pay; 1 for a line that is not listed.
struct MilestoneRewardLineCalculator {
    REFLECTED_RECORD(MilestoneRewardLineCalculator);

    struct Entry {
        REFLECTED_RECORD(Entry);

        int factoryIdx = 0;
        int lineIdx = 0;
        int reward = 0;
    };

    int GetReward(int factoryIdx, int lineIdx) const;
    void LoadRemoteConfig(const RemoteConfigDto& remoteConfig);

    std::vector<Entry> rewards;
};

// The same for each site's train, or its cranes.
struct MilestoneRewardTransportCalculator {
    REFLECTED_RECORD(MilestoneRewardTransportCalculator);

    struct Entry {
        REFLECTED_RECORD(Entry);

        int factoryIdx = 0;
        int reward = 0;
    };

    int GetReward(int factoryIdx) const;
    void LoadRemoteConfig(const RemoteConfigDto& remoteConfig, AssemblyType assemblyType);

    std::vector<Entry> rewards;
};
