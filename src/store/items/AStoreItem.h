#pragma once

#include <vector>

#include "economy/inventory/GainType.h"
#include "rewards/ClaimRewardVisualsData.h"
#include "rewards/RewardData.h"
#include "store/items/IStoreItem.h"

// The base of all that is sold or given away for a fee. Always owned by a shared_ptr.
// A subclass names its fee; the name, the picture and the reward are content.
class AStoreItem : public Object, public virtual IStoreItem {
    REFLECTED(AStoreItem);

    // What the balance, the store window and the tutorial know it by.
    const std::string& ObjectName() const { return _objectName; }
    std::string ToString() const override { return _objectName; }

    // Where content gives none, these come from the reward and the fee.
    std::string Name() const override;
    Sprite StorePortrait() const override;
    std::string FormattedPrice() const override;

    std::shared_ptr<Reward> GetReward() const override { return _reward; }
    void SetReward(std::shared_ptr<Reward> reward) { _reward = std::move(reward); }

    // Whether the store lists it, and whether it can be had right now.
    virtual bool AvailableInStore() const;
    virtual bool IsActive() const { return true; }

    bool ClaimWithRewardWindow() const { return claimWithRewardWindow; }
    void TryToClaim(Callback successCallback = {}, Callback failCallback = {}) override;

    // A tap shows it in the claim window first.
    bool claimWithRewardWindow = false;

protected:
    // Grants the reward of an item that has been paid for.
    virtual void Claim(RewardFeeType paidAs);
    virtual ClaimVisuals Visuals() const;

    std::string _objectName;
    std::string _nameKey;
    Sprite _storePortrait;

private:
    std::shared_ptr<Reward> _reward;
    int _unlockRank = 1;
};

using StoreItemList = std::vector<std::shared_ptr<AStoreItem>>;
