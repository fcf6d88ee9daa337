/*
 * Grants a research amount drawn at random from a range, and supplies the texts and icons with
 * which such points are announced. The draw replaces the inherited amount just before the normal
 * research grant, so crediting works as for a fixed reward. Quantity keeps showing the range even
 * after the draw.
 */
#include "rewards/kinds/RandomResearchReward.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "rewards/CurrentCompany.h"

DESCRIBE(RandomResearchReward::Range) { type.Field("start", &Range::start).Field("length", &Range::length); }

DESCRIBE(RandomResearchReward) { type.Base<ResearchReward>().Field("range", &RandomResearchReward::RewardValueRange); }

std::string RandomResearchReward::Quantity() const {
    return fmt::format("{}-{}", RewardValueRange.start, RewardValueRange.End());
}

void RandomResearchReward::Grant(GainType gainType) {
    // std::exchange returns the old flag while setting it, so the first claim draws and later ones
    // pay the same amount again. With start 10 and length 5 the draw gives 10 to 14, while
    // Quantity reads "10-15".
    if (!std::exchange(_claimed, true)) _value = Random::Range(RewardValueRange.start, RewardValueRange.End());
    ResearchReward::Grant(gainType);
}

std::string RandomResearchPointsRewardVisuals::Quantity() const {
    const auto [start, end] = RewardValueRange;
    // Two equal values collapse into one number: 5 and 5 give "5", 5 and 8 give "5-8".
    return start == end ? std::to_string(start) : fmt::format("{}-{}", start, end);
}

RewardLook ResearchPointsVisuals::Look() const {
    return RewardLook::Of(CurrentCompany::Icons().GetResourceIconEntry(ResourceType::ResearchPoints));
}

Sprite ResearchPointsVisuals::TryGetSpecificIcon(IconType type) const {
    return RewardLook::IconOf(CurrentCompany::Icons(), ResourceType::ResearchPoints, type);
}
