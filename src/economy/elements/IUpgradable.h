#pragma once

#include <vector>

#include "economy/elements/AssemblyElementId.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "framework/values/BigValue.h"

class IUpgradeCalculator;
class UpgradeSteps;

// A line, a train or the cranes as the upgrade panel sees them. Prices and buying are in UpgradableExtensions.
class IUpgradable {
public:
    virtual ~IUpgradable() = default;

    virtual ReactiveProperty<int>& Level() = 0;
    virtual const ReactiveProperty<int>& Level() const = 0;
    // `multiplier` is the site's TotalSiteMultiplier.
    virtual void SetLevel(int level, float multiplier) = 0;

    // Which of the UpgradeSteps the player has chosen.
    virtual ReactiveProperty<int>& UpgradeAmountStep() = 0;
    virtual const ReactiveProperty<int>& UpgradeAmountStep() const = 0;
    virtual const UpgradeSteps& GetUpgradeSteps() const = 0;

    // Prices are divided by this.
    virtual float DiscountMultiplier() const = 0;
    // Entry k is the sum of the undiscounted prices at levels 1 to k.
    virtual const std::vector<BigValue>& RawUpgradeCostsSum() const = 0;
    virtual const IUpgradeCalculator& UpgradeCalculator() const = 0;

    virtual AssemblyType GetAssemblyType() const = 0;
    virtual const AssemblyElementId& ManageableID() const = 0;
};
