#pragma once

#include <array>
#include <string>

#include "economy/managers/ManagerId.h"

class ManagerConfig;

// A value for every kind of bonus. Chances and chest bonuses add up from 0; all others multiply from 1.
class ManagerBonuses {
public:
    static constexpr std::size_t TypeCount = 13;
    static const std::array<ManagerBonusType, TypeCount>& AllBonusTypes();
    static bool IsAdditive(ManagerBonusType type);
    static float GetDefault(ManagerBonusType type);
    // "x4" or "12.50%".
    static std::string Format(ManagerBonusType type, float value);

    // Every bonus at its default: changes nothing when multiplied in.
    static const ManagerBonuses& None();
    ManagerBonuses();
    // What one manager gives, by the company's manager calculator.
    ManagerBonuses(ManagerBonusType type, ManagerRarity rarity, int level, const std::string& companyName);
    explicit ManagerBonuses(const ManagerConfig& config);

    float GetBonus(ManagerBonusType type) const;
    void SetBonus(ManagerBonusType type, float value);

    float ProductionBoostMultiplier() const { return GetBonus(ManagerBonusType::ProductionBoost); }
    float CapacityMultiplier() const { return GetBonus(ManagerBonusType::Capacity); }
    float DiscountMultiplier() const { return GetBonus(ManagerBonusType::Discount); }
    float LoadingSpeedMultiplier() const { return GetBonus(ManagerBonusType::LoadingSpeed); }
    float CriticalChance() const { return GetBonus(ManagerBonusType::CriticalChance); }
    float CriticalValueMultiplier() const { return GetBonus(ManagerBonusType::CriticalValue); }
    float BonusCardWoodMultiplier() const { return GetBonus(ManagerBonusType::BonusCardWood); }
    float BonusCardStoneMultiplier() const { return GetBonus(ManagerBonusType::BonusCardStone); }
    float BonusCardIronMultiplier() const { return GetBonus(ManagerBonusType::BonusCardIron); }
    float BonusResearchWoodMultiplier() const { return GetBonus(ManagerBonusType::BonusResearchWood); }
    float BonusResearchStoneMultiplier() const { return GetBonus(ManagerBonusType::BonusResearchStone); }
    float BonusResearchIronMultiplier() const { return GetBonus(ManagerBonusType::BonusResearchIron); }

    // * combines: it adds the additive kinds and multiplies the rest. + adds all kinds.
    ManagerBonuses operator*(const ManagerBonuses& other) const;
    ManagerBonuses operator*(float number) const;
    ManagerBonuses operator+(const ManagerBonuses& other) const;
    ManagerBonuses operator+(float number) const;
    bool operator==(const ManagerBonuses& other) const = default;

private:
    // Indexed by the position of the type's bit.
    std::array<float, TypeCount> _values;
};
