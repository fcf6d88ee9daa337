/*
 * Works out the research points owed for the ranks that a rank code skips, from a list that the
 * remote config may replace.
 */
#include "rewards/codes/RedeemCodeSettings.h"

#include <numeric>

#include "config/RemoteConfigDto.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(RedeemCodeSettings) { type.Field("researchCodeCompensation", &RedeemCodeSettings::_researchCodeCompensation); }

void RedeemCodeSettings::LoadRemoteConfig(const RemoteConfigDto& dto) {
    if (dto.RedeemCodes) _researchCodeCompensation = dto.RedeemCodes->RankResearchCompensation;
}

int RedeemCodeSettings::CalculateResearchCompensation(int rank) const {
    if (rank < 2 || _researchCodeCompensation.empty()) return 0;
    // The cap keeps the sum inside the list: with {10, 20, 30}, rank 3 gives 30 and rank 9 gives
    // 60.
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(rank - 1), _researchCodeCompensation.size());
    return std::accumulate(_researchCodeCompensation.begin(), _researchCodeCompensation.begin() + count, 0);
}
