#pragma once

#include "rewards/Reward.h"

// A main reward and some extras in one popup, such as a gift with its medals. It goes by the main reward's name and
// look. It lives only at run time: nothing of it is stored.
class CompositeReward : public Reward, public IRewardWithContent {
    REFLECTED(CompositeReward);

    // A chest among them is drawn now, and stands in the list as its contents.
    static std::shared_ptr<CompositeReward> CreateReward(std::shared_ptr<Reward> mainReward, const RewardList& rewards);

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    void ReassignAssemblyCompany(const AssemblyCompany& newCompany) override;
    std::string Name() const override { return _mainReward->Name(); }
    std::string Quantity() const override { return _mainReward->Quantity(); }
    bool HasQuantity() const override { return _mainReward->HasQuantity(); }
    RewardLook Look() const override { return _mainReward->Look(); }
    std::string ItemId() const override { return _mainReward->ItemId(); }
    ItemCategory Category() const override { return _mainReward->Category(); }

    RewardDisplayList Content(int) override { return {_allRewards.begin(), _allRewards.end()}; }
    RewardList Rewards() override { return _allRewards; }
    std::string RewardBoxTypeId() const override;
    std::optional<BoxRarity> Rarity() const override;
    bool CountAsChestInPlayerStats() const override;
    void SetCountAsChestInPlayerStats(bool count) override { _countAsChestInStats = count; }

private:
    void Add(const std::shared_ptr<Reward>& reward);
    const IRewardWithContent* MainContainer() const;

    std::shared_ptr<Reward> _mainReward;
    RewardList _allRewards;
    std::optional<bool> _countAsChestInStats;
};
