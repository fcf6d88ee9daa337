#pragma once

#include "rewards/Reward.h"

class Box;

// A chest that the player owns or is offered. Its contents are drawn once, when first needed, and kept until
// ResetState; until it is claimed it shows what it may hold.
class BoxReward : public Reward, public IRewardWithContent, public ISeasonPassReward {
    REFLECTED(BoxReward);

    static std::shared_ptr<BoxReward> CreateReward(std::string boxId, std::string company);

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    void ResetState() override;
    void ReassignAssemblyCompany(const AssemblyCompany& newCompany) override;
    ClaimRewardVisualsData DefaultVisualData() const override;
    std::string Name() const override;
    std::string Quantity() const override { return "1"; }
    bool HasQuantity() const override { return false; }
    RewardLook Look() const override;
    std::string ItemId() const override;
    ItemCategory Category() const override { return ItemCategory::Chest; }
    std::string SeasonPassQuantityText() const override { return "x1"; }
    Color SeasonPassQuantityColor() const override { return {0, 1, 0, 1}; }

    RewardDisplayList Content(int prestigeIndex) override;
    // A draw that fails is logged and gives nothing.
    RewardList Rewards() override { return GetRewardsWithGuaranteedCards({}); }
    RewardList GetRewardsWithGuaranteedCards(const std::vector<ManagerId>& guaranteedCards);
    RewardDisplayList TemplateCollectibles(int prestigeIndex) const;
    std::string RewardBoxTypeId() const override { return boxTypeId; }
    std::optional<BoxRarity> Rarity() const override;
    bool CountAsChestInPlayerStats() const override { return _countAsChest; }
    void SetCountAsChestInPlayerStats(bool count) override { _countAsChest = count; }

    std::string boxTypeId;
    // Whose catalogue has the box; empty for whichever company is being played.
    std::string company;

private:
    void BindCompany();
    const Box* FindBox() const;
    RewardList Draw(const std::vector<ManagerId>& guaranteedCards) const;

    std::optional<RewardList> _rewards;
    bool _claimed = false;
    bool _countAsChest = true;
};
