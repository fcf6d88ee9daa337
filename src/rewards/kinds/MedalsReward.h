#pragma once

#include "rewards/kinds/CurrencyRewards.h"

// Medals, which climb the season pass. They look the same in every company.
class MedalsReward : public CountedReward {
    REFLECTED(MedalsReward);

    static std::shared_ptr<MedalsReward> CreateReward(int amount) { return Create<MedalsReward>(amount); }

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    ResourceType GetResourceType() const override { return ResourceType::Medals; }
    std::string Name() const override;
    RewardLook Look() const override;
    // Reports have always filed medals under this prefix.
    std::string ItemId() const override { return "research_points_" + Quantity(); }
    ItemCategory Category() const override { return ItemCategory::Trophy; }

protected:
    void Grant(GainType gainType) override;
};
