#pragma once

#include <string>
#include <vector>

#include "economy/elements/AssemblyElementId.h"
#include "framework/values/BigValue.h"

class IUpgradable;

enum class UpgradeStepsType { Fixed = 0, MilestoneBased = 1, CurrencyPercentage = 2 };

// The choices of the upgrade panel: how many levels one tap buys.
class UpgradeSteps {
public:
    struct Step {
        int amount = 0;
        std::string label;
    };

    // One set of choices serves the whole game.
    static UpgradeStepsType CurrentUpgradeStepsType();
    static void SetCurrentUpgradeStepsType(UpgradeStepsType type);

    UpgradeSteps() = default;
    UpgradeSteps(AssemblyType type, std::string companyName) : _type(type), _companyName(std::move(companyName)) {}

    int Length() const;
    // These throw std::out_of_range for an index outside Length().
    Step Item(int index, const IUpgradable& upgradable) const;
    bool CanUpgrade(int index, const IUpgradable& upgradable, BigValue softCurrency) const;
    std::vector<Step> AllSteps(const IUpgradable& upgradable) const;

private:
    // Past the last milestone, the maximum level takes its place.
    int LevelsToMilestone(const IUpgradable& upgradable) const;

    AssemblyType _type = AssemblyType::Line;
    std::string _companyName;
};
