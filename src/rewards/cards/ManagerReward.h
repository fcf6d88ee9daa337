#pragma once

#include "framework/events/GameEvent.h"
#include "rewards/Reward.h"

class ManagerConfig;

struct ClaimManagerRewardGameEvent : GameEvent {
    ManagerId Id;
    ManagerRarity Rarity = ManagerRarity::Common;
    int ObtainedCards = 0;
    // Held after the grant.
    int CurrCards = 0;
    GainType Gain = GainType::None;
};

// A number of cards of one manager.
class ManagerReward : public Reward, public IRewardWithRarity, public IRewardWithLongName {
    REFLECTED(ManagerReward);

    static std::shared_ptr<ManagerReward> CreateReward(const ManagerId& managerID, int numElements);
    // For a manager of the main company. Throws DataError when it has none such.
    static std::shared_ptr<ManagerReward> CreateReward(std::string_view exportId, int numElements);

    const ManagerId& ManagerID() const { return _managerID; }
    void SetManagerID(const ManagerId& id);
    ResourceType GetResourceType() const { return ResourceType::ManagerCard; }

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    std::string Name() const override;
    std::string LongName() const override;
    std::string Quantity() const override { return std::to_string(NumElements); }
    bool HasQuantity() const override { return true; }
    RewardLook Look() const override;
    std::string ItemId() const override;
    ItemCategory Category() const override { return ItemCategory::ManagerCard; }

    ManagerRarity Rarity() const override;
    int QuantityOfRarity() const override { return NumElements; }
    Color RarityColor() const override { return GetColor(); }

    // The rest of the card's face: where the manager works and what they do.
    Sprite StatsFrame2() const;
    Sprite TypeIcon() const;
    Sprite BonusIcon() const;
    Sprite FactoryIcon() const;

    int NumElements = 0;

private:
    const IconsSettings& Icons() const;

    ManagerId _managerID;
    // Empty for a manager that the company does not have.
    Ref<ManagerConfig> _config;
};
