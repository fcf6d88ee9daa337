#pragma once

#include "rewards/IRewardDisplayData.h"

// "Rare", and "Rare manager".
std::string CardRarityName(ManagerRarity rarity);
std::string CardRarityLongName(ManagerRarity rarity);

// The cards of one rarity that a closed chest or pack promises.
class ManagerCardChanceRewardVisuals : public IRewardDisplayData, public IRewardWithRarity {
public:
    ManagerCardChanceRewardVisuals(ManagerRarity rarity, float chance);

    // The expected number of cards.
    float Chance() const { return _chance; }

    std::string Name() const override { return CardRarityName(_rarity); }
    std::string Quantity() const override;
    bool HasQuantity() const override { return true; }
    RewardLook Look() const override { return _look; }
    ManagerRarity Rarity() const override { return _rarity; }
    // The cards that are certain.
    int QuantityOfRarity() const override;
    Color RarityColor() const override { return _look.Color; }

private:
    ManagerRarity _rarity;
    float _chance;
    RewardLook _look;
};

// How many cards a closed chest or pack holds in all.
class TotalManagerCardsRewardVisuals : public IRewardDisplayData, public IRewardWithRarity {
public:
    TotalManagerCardsRewardVisuals(int quantity, ManagerRarity rarity) : _quantity(quantity), _rarity(rarity) {}

    // A text key.
    std::string Name() const override { return "managers"; }
    std::string Quantity() const override { return std::to_string(_quantity); }
    bool HasQuantity() const override { return true; }
    RewardLook Look() const override;
    ManagerRarity Rarity() const override { return _rarity; }
    int QuantityOfRarity() const override { return _quantity; }
    Color RarityColor() const override { return GetColor(); }

private:
    int _quantity;
    ManagerRarity _rarity;
};
