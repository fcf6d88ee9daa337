#pragma once

#include <optional>

#include "rewards/IRewardDisplayData.h"
#include "ui/tooltips/Tooltip.h"

class TooltipObjectChest;

// What a chest may hold. A row without a number is not shown.
struct TooltipChestData {
    using Number = std::optional<std::string>;

    std::string nameKey;
    Number allManagersNumber, researchPointsNumber;
    Number atLeastLegendaryNumber, atLeastEpicNumber, atLeastRareNumber;
    Number chanceForLegendaryNumber, chanceForEpicNumber, chanceForRareNumber;
};

namespace TooltipChestParser {

// A chest of the main company at its present rank, or any preview list.
void Parse(std::string_view boxTypeId, std::string_view rewardTypeName, TooltipChestData& outputData);
void Parse(const RewardDisplayList& content, std::string_view rewardTypeName, TooltipChestData& outputData);
// Whatever is no whole number counts as 0.
std::string Add(const TooltipChestData::Number& a, const TooltipChestData::Number& b);
std::string Add(const TooltipChestData::Number& a, int b);
// Drops the chance of each rarity that is certain anyway.
void RemoveDuplicateChance(TooltipChestData& data);

}  // namespace TooltipChestParser

// A chest's contents in a bubble. Without a template it uses the company's.
class TooltipChest : public PooledTooltip {
public:
    TooltipChest(TooltipChestData tooltipChestData, float time, const Template<TooltipObjectChest>& tooltipPrefab = {});

    TooltipChestData data;

private:
    void Fill(TooltipObjectBase& bubble) const override;
};
