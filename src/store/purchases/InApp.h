#pragma once

#include "store/items/AStoreItem.h"
#include "store/purchases/IInApp.h"

// A store item that is bought with money. Every one must be listed in a company's store settings.
class InApp : public AStoreItem, public virtual IInApp {
    REFLECTED(InApp);

    std::string Identifier() const override;
    void SetAbTestGroup(int group) override;
    int AbTestGroup() const override { return _abTestGroup; }
    double UsdPrice() const override { return _usdPrice; }
    bool IsConsumable() const override { return _consumable; }

    std::string FormattedPrice() const override;
    std::shared_ptr<IRewardFee> Fee() const override;

    void GrantPurchase(const std::string&) override { Claim(RewardFeeType::InApp); }
    void RestorePurchase(const std::string&) override {}

private:
    std::string _identifier;
    std::vector<std::string> _alternativeIdentifiers;
    int _abTestGroup = -1;
    double _usdPrice = 0;
    bool _consumable = true;
};

// Makes one stage's booster permanent. Tell it which before TryToClaim.
class LineBoostInApp : public InApp {
    REFLECTED(LineBoostInApp);

    // The name of the line's production type.
    void SetLine(std::string lineId) { _lineId = std::move(lineId); }

    bool IsConsumable() const override { return false; }
    std::string PurchasePayload() const override { return _lineId; }
    void GrantPurchase(const std::string& payload) override;
    void RestorePurchase(const std::string& payload) override;

protected:
    void Claim(RewardFeeType paidAs) override;

private:
    std::string _lineId;
};
