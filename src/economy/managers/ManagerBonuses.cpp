/*
 * Stores one float per bonus kind and combines such sets. A kind is a single bit flag whose bit
 * position is its index in the values, and the additive mask decides its default, its format and
 * how * treats it. A set built for a manager begins with the defaults and then takes the
 * calculator's value for each flag in the manager's type. Zero, combined or out-of-range flags
 * have no slot: reading them gives a default and writing them does nothing.
 */
#include "economy/managers/ManagerBonuses.h"

#include <bit>

#include "economy/calculators/ManagerCalculator.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/ManagerConfig.h"
#include "engine/core/Strings.h"
#include "framework/values/BigValue.h"

namespace {

using enum ManagerBonusType;

// Must list the flags from the lowest bit up, because operator* pairs Types[i] with _values[i]
// while GetBonus finds the slot by bit position. A flag out of order would be combined by the
// wrong rule. A new kind also needs a larger TypeCount.
constexpr std::array<ManagerBonusType, ManagerBonuses::TypeCount> Types = {
    ProductionBoost,       Capacity,       Discount,      LoadingSpeed,      CriticalChance,     BonusCardWood,
    CriticalValue,         BonusCardStone, BonusCardIron, BonusResearchWood, BonusResearchStone, BonusResearchIron,
    OfflineProductionBoost};

constexpr ManagerBonusType AdditiveTypes = CriticalChance | BonusCardWood | BonusCardStone | BonusCardIron |
                                           BonusResearchWood | BonusResearchStone | BonusResearchIron;

// The flag 0b1000 gives 3. For 0 the result is the full bit width, so callers check IsSingleType
// before they index.
std::size_t IndexOf(ManagerBonusType type) { return std::countr_zero(static_cast<unsigned>(type)); }

bool IsSingleType(ManagerBonusType type) {
    return std::has_single_bit(static_cast<unsigned>(type)) && IndexOf(type) < Types.size();
}

ManagerBonuses Uniform(float value) {
    ManagerBonuses bonuses;
    for (const ManagerBonusType type : Types) bonuses.SetBonus(type, value);
    return bonuses;
}

}  // namespace

const std::array<ManagerBonusType, ManagerBonuses::TypeCount>& ManagerBonuses::AllBonusTypes() { return Types; }

bool ManagerBonuses::IsAdditive(ManagerBonusType type) {
    // The first test turns away combinations, so two additive flags joined together count as not
    // additive and default to 1.
    return IsSingleType(type) && Enum::HasFlag(AdditiveTypes, type);
}

float ManagerBonuses::GetDefault(ManagerBonusType type) { return IsAdditive(type) ? 0 : 1; }

std::string ManagerBonuses::Format(ManagerBonusType type, float value) {
    // A share such as 0.05 is shown as 5.00%.
    if (IsAdditive(type)) return Strings::Format("{0:F2}%", value * 100);
    if (IsSingleType(type)) return "x" + BigValue(value).ToString();
    // Reached by combined flags and by 0, which show a whole number.
    return Strings::Format("x{0:F0}", value);
}

const ManagerBonuses& ManagerBonuses::None() {
    static const ManagerBonuses none;
    return none;
}

ManagerBonuses::ManagerBonuses() {
    // The array has no initializer of its own, so this loop has to reach all slots.
    for (const ManagerBonusType type : Types) SetBonus(type, GetDefault(type));
}

ManagerBonuses::ManagerBonuses(ManagerBonusType type, ManagerRarity rarity, int level, const std::string& companyName)
    : ManagerBonuses() {
    const ManagerCalculator& calculator = AssemblyCompanySettings::Of(companyName).GetManagerCalculator();
    for (const ManagerBonusType each : Types) {
        // A type may hold several flags, and each gets its own value; kinds that are not in it
        // keep their default.
        if (Enum::HasFlag(type, each)) SetBonus(each, calculator.GetBonus(each, rarity, level));
    }
}

ManagerBonuses::ManagerBonuses(const ManagerConfig& config)
    : ManagerBonuses(config.BonusType(), config.Rarity, config.Level, config.Company()) {}

float ManagerBonuses::GetBonus(ManagerBonusType type) const {
    return IsSingleType(type) ? _values[IndexOf(type)] : GetDefault(type);
}

void ManagerBonuses::SetBonus(ManagerBonusType type, float value) {
    if (IsSingleType(type)) _values[IndexOf(type)] = value;
}

ManagerBonuses ManagerBonuses::operator*(const ManagerBonuses& other) const {
    ManagerBonuses result = *this;
    for (std::size_t i = 0; i < TypeCount; ++i)
        result._values[i] = IsAdditive(Types[i]) ? _values[i] + other._values[i] : _values[i] * other._values[i];
    return result;
}

ManagerBonuses ManagerBonuses::operator+(const ManagerBonuses& other) const {
    ManagerBonuses result = *this;
    // Adds the multiplying kinds too, so production boosts of 2 and 3 give 5 here, and adding None
    // raises them by 1.
    for (std::size_t i = 0; i < TypeCount; ++i) result._values[i] += other._values[i];
    return result;
}

// The number fills a whole set first, so the additive kinds are not scaled: times 2 turns a
// production boost of 3 into 6 but adds 2 to a critical chance.
ManagerBonuses ManagerBonuses::operator*(float number) const { return *this * Uniform(number); }
ManagerBonuses ManagerBonuses::operator+(float number) const { return *this + Uniform(number); }
