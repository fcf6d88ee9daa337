#pragma once

#include "rewards/Reward.h"
#include "rewards/RewardData.h"

class BoxReward;
class HardCurrencyReward;
class RandomCardsSetReward;
class ResearchReward;
class StoreItemStackReward;

// What an offer sells: several parts, each with a popup of its own, and the end of interstitials.
// A part that is unset reads as null; one of the wrong class throws DataError.
class OfferBundleReward : public Reward, public IRewardWithContent {
    REFLECTED(OfferBundleReward);

    std::shared_ptr<ResearchReward> Research() const;
    std::shared_ptr<HardCurrencyReward> GetHardCurrencyReward() const;
    std::shared_ptr<StoreItemStackReward> StackItemsReward() const;

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    void ResetState() override;
    void ReassignAssemblyCompany(const AssemblyCompany& newCompany) override;
    std::string Name() const override { return Cover().Name(); }
    std::string Quantity() const override { return "1"; }
    bool HasQuantity() const override { return false; }
    RewardLook Look() const override { return Cover().Look(); }
    std::string ItemId() const override { return "special_offer"; }
    ItemCategory Category() const override { return ItemCategory::Bundle; }

    RewardDisplayList Content(int prestigeIndex) override;
    std::string RewardBoxTypeId() const override;
    std::optional<BoxRarity> Rarity() const override;
    bool CountAsChestInPlayerStats() const override { return _countAsChest; }
    void SetCountAsChestInPlayerStats(bool count) override { _countAsChest = count; }

    RewardData researchData, hardCurrencyRewardData, stackItemsRewardData;

protected:
    // The chest or card set, whose name and look the bundle borrows.
    virtual std::shared_ptr<Reward> CoverPart() const = 0;
    virtual RewardList PartsInClaimOrder() const = 0;

private:
    const Reward& Cover() const;

    bool _countAsChest = false;
};

class SpecialOfferBundleReward : public OfferBundleReward {
    REFLECTED(SpecialOfferBundleReward);

    std::shared_ptr<BoxReward> Chest() const;
    RewardList Rewards() override;

    RewardData chestData;

protected:
    std::shared_ptr<Reward> CoverPart() const override;
    RewardList PartsInClaimOrder() const override;
};

// Research, a card set, and either gold or free time warps.
class EventOfferBundleReward : public OfferBundleReward {
    REFLECTED(EventOfferBundleReward);

    enum class EventOfferRewardType { HardCurrency = 0, TimeWarpStack = 1 };

    std::shared_ptr<RandomCardsSetReward> Chest() const;
    bool HasGoldReward() const { return rewardType == EventOfferRewardType::HardCurrency; }
    bool HasTimeWarpStackReward() const { return rewardType == EventOfferRewardType::TimeWarpStack; }
    RewardList Rewards() override { return PartsInClaimOrder(); }

    EventOfferRewardType rewardType = EventOfferRewardType::HardCurrency;
    RewardData cardsSetData;

protected:
    std::shared_ptr<Reward> CoverPart() const override;
    RewardList PartsInClaimOrder() const override;
};
DESCRIBE_ENUM(EventOfferBundleReward::EventOfferRewardType, HardCurrency, TimeWarpStack);
