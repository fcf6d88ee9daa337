#pragma once

#include <vector>

#include "engine/core/Object.h"

struct RemoteConfigDto;

// What a company pays for the ranks that a rank code skips: research points for each rank, from the first on.
class RedeemCodeSettings : public Object {
    REFLECTED(RedeemCodeSettings);

    // Takes the balance's list when it has one.
    void LoadRemoteConfig(const RemoteConfigDto& dto);
    // The research points of the ranks before that one; 0 before the second.
    int CalculateResearchCompensation(int rank) const;

    std::vector<int> _researchCodeCompensation;
};
