/*
 * Models rewards that are a plain amount of one resource. A kind names its resource type, from
 * which the base class finds the look, and implements Grant, which the base class calls in the
 * middle of a claim. Kinds with an int amount share storage, text and creation through
 * CountedReward, whereas cash keeps a BigValue of its own. Item ids are built from a prefix and
 * Quantity, so the text of the amount is part of the id.
 */
#pragma once

#include "framework/values/BigValue.h"
#include "rewards/Reward.h"

// An amount of one resource, shown with that resource's icons.
class CurrencyReward : public Reward {
    REFLECTED(CurrencyReward);

    // Look picks the icon entry by this, so it must name the same resource that Grant pays.
    virtual ResourceType GetResourceType() const = 0;

    void ClaimReward(const ClaimVisuals& visualsData, GainType gainType) override;
    bool HasQuantity() const override { return true; }
    RewardLook Look() const override;

protected:
    // Does the crediting alone; ClaimReward wraps it with the counters and the popup.
    virtual void Grant(GainType gainType) = 0;
};

// A currency that is counted in whole numbers.
class CountedReward : public CurrencyReward {
    REFLECTED(CountedReward);

    int Value() const { return _value; }
    std::string Quantity() const override { return std::to_string(_value); }

protected:
    // Protected, so callers go through each kind's CreateReward and get a pointer of the exact
    // type. The value is stored as given, zero and negatives included.
    template <class T>
    static std::shared_ptr<T> Create(int value) {
        auto reward = std::make_shared<T>();
        reward->_value = value;
        return reward;
    }

    int _value = 0;
};

// Holds a BigValue, so it cannot share the int storage of CountedReward and brings its own Value,
// Quantity and factory.
class CashReward : public CurrencyReward {
    REFLECTED(CashReward);

    static std::shared_ptr<CashReward> CreateReward(BigValue value);

    BigValue Value() const { return _rewardValue; }
    ResourceType GetResourceType() const override { return ResourceType::SoftCurrency; }
    std::string Name() const override;
    std::string Quantity() const override { return _rewardValue.ToString(); }
    std::string ItemId() const override { return "cash_" + Quantity(); }
    ItemCategory Category() const override { return ItemCategory::Cash; }

protected:
    void Grant(GainType gainType) override;

private:
    BigValue _rewardValue;
};

class HardCurrencyReward : public CountedReward {
    REFLECTED(HardCurrencyReward);

    static std::shared_ptr<HardCurrencyReward> CreateReward(int value) { return Create<HardCurrencyReward>(value); }

    ResourceType GetResourceType() const override { return ResourceType::HardCurrency; }
    std::string Name() const override;
    Sprite TryGetSpecificIcon(IconType type) const override;
    // The prefix differs from the hard_currency text key: 50 gives "gold_50".
    std::string ItemId() const override { return "gold_" + Quantity(); }
    ItemCategory Category() const override { return ItemCategory::Gold; }

protected:
    void Grant(GainType gainType) override;
};

class ResearchReward : public CountedReward {
    REFLECTED(ResearchReward);

    static std::shared_ptr<ResearchReward> CreateReward(int amount) { return Create<ResearchReward>(amount); }

    ResourceType GetResourceType() const override { return ResourceType::ResearchPoints; }
    std::string Name() const override;
    Sprite TryGetSpecificIcon(IconType type) const override;
    // Quantity is virtual, so a subclass that shows a range puts that range into the id, as in
    // "research_points_10-15".
    std::string ItemId() const override { return "research_points_" + Quantity(); }
    ItemCategory Category() const override { return ItemCategory::Research; }

protected:
    void Grant(GainType gainType) override;
};

class TrophyReward : public CountedReward {
    REFLECTED(TrophyReward);

    static std::shared_ptr<TrophyReward> CreateReward(int amount) { return Create<TrophyReward>(amount); }

    ResourceType GetResourceType() const override { return ResourceType::Trophies; }
    std::string Name() const override;
    // Reports have always filed trophies under this prefix.
    std::string ItemId() const override { return "research_points_" + Quantity(); }
    ItemCategory Category() const override { return ItemCategory::Trophy; }

protected:
    void Grant(GainType gainType) override;
};

// Chips for the wheel of fortune.
class TokenReward : public CountedReward {
    REFLECTED(TokenReward);

    static std::shared_ptr<TokenReward> CreateReward(int value) { return Create<TokenReward>(value); }

    ResourceType GetResourceType() const override { return ResourceType::Tokens; }
    std::string Name() const override;
    std::string ItemId() const override { return "chips_" + Quantity(); }
    ItemCategory Category() const override { return ItemCategory::Token; }

protected:
    void Grant(GainType gainType) override;
};
