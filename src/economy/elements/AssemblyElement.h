#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/calculators/UpgradeSteps.h"
#include "economy/elements/IManageable.h"
#include "economy/elements/IUpdate.h"
#include "economy/elements/IUpgradable.h"
#include "economy/managers/ManagerConfigCollection.h"

class AssemblyCompanySettings;
class ManagerBonuses;
class ManagerCalculator;

// What lines, trains and cranes have in common: an id, a level with its prices, and managers.
// Each kind derives its own figures from those in RecalculateStats.
class AssemblyElement : public Object, public IUpdate, public IUpgradable, public IManageable {
    REFLECTED(AssemblyElement);

    const AssemblyElementId& ManageableID() const final { return _managerConfigCollection.ManagableID(); }
    // ManageableID().ToString(), kept so that a tick need not build it.
    const std::string& IdText() const { return _idText; }
    AssemblyType GetAssemblyType() const final { return _type; }
    AssemblyType ManagerType() const { return _type; }
    std::string ToString() const override { return _idText; }

    ReactiveProperty<int>& Level() final { return _level; }
    const ReactiveProperty<int>& Level() const final { return _level; }
    void SetLevel(int level, float multiplier) override;
    virtual void RecalculateStats(int level) = 0;

    ReactiveProperty<int>& UpgradeAmountStep() final { return _upgradeAmountStep; }
    const ReactiveProperty<int>& UpgradeAmountStep() const final { return _upgradeAmountStep; }
    const UpgradeSteps& GetUpgradeSteps() const final { return _upgradeSteps; }
    float DiscountMultiplier() const final;
    const std::vector<BigValue>& RawUpgradeCostsSum() const final { return _rawUpgradeCostsSum; }
    const IUpgradeCalculator& UpgradeCalculator() const final;

    ManagerConfigCollection& GetManagerConfigCollection() { return _managerConfigCollection; }
    const ManagerConfigCollection& GetManagerConfigCollection() const { return _managerConfigCollection; }
    void SetActiveManager(std::shared_ptr<Manager> manager) override;
    Manager* GetActiveManager() const final { return _manager.get(); }
    // Whether the element's main manager is hired.
    bool IsAutomated() const;
    // All that the company's, the site's and the element's managers give it; neutral without a manager.
    const ManagerBonuses& CombinedBonuses() const;
    void RecalculateManagerBonuses(const ManagerBonuses& siteBonuses, const ManagerCalculator& calculator);

    Event<int>& AssemblyElementUpgraded() final { return _upgraded; }
    Event<float>& AssemblyDiscountMultiplierChanged() final { return _discountChanged; }

protected:
    AssemblyElement(AssemblyType type, int level);

    void SetId(const AssemblyElementId& id);
    // Builds the price table; the company's balance must be in place by then.
    void InitUpgrades();
    // Throws when the company has no settings.
    const AssemblyCompanySettings& CompanySettings() const;
    // The site multiplier of the last SetLevel.
    float Multiplier() const { return _multiplier; }

private:
    AssemblyType _type;
    // Each tick asks for the level and the manager: they come before the bulky collections, near the start.
    ReactiveProperty<int> _level;
    std::shared_ptr<Manager> _manager;
    float _multiplier = 1;

    ManagerConfigCollection _managerConfigCollection;
    std::string _idText;
    mutable Ref<const AssemblyCompanySettings> _settings;

    ReactiveProperty<int> _upgradeAmountStep{0};
    UpgradeSteps _upgradeSteps;
    std::vector<BigValue> _rawUpgradeCostsSum;

    Event<int> _upgraded;
    Event<float> _discountChanged;
};
