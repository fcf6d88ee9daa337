/*
 * Keeps an element's figures in step with its level and its managers. SetLevel runs the derived
 * class's RecalculateStats and then tells the listeners, and a new manager goes through the same
 * path. SetId must come before InitUpgrades and CompanySettings, because both take the company
 * from the id.
 */
#include "economy/elements/AssemblyElement.h"

#include "economy/calculators/ManagerCalculator.h"
#include "economy/calculators/UpgradableExtensions.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/Manager.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"

DESCRIBE(AssemblyElement) { type.Base<Object>(); }

AssemblyElement::AssemblyElement(AssemblyType type, int level) : _type(type), _level(level) {}

// Drops the cached settings, since the new id may name another company; CompanySettings looks them
// up again on its next call.
void AssemblyElement::SetId(const AssemblyElementId& id) {
    _managerConfigCollection.ReassignId(id);
    _idText = id.ToString();
    _settings = nullptr;
}

const AssemblyCompanySettings& AssemblyElement::CompanySettings() const {
    if (!_settings) _settings = &AssemblyCompanySettings::Of(ManageableID().company);
    return *_settings;
}

const IUpgradeCalculator& AssemblyElement::UpgradeCalculator() const {
    return *CompanySettings().GetUpgradeCalculator(_type);
}

void AssemblyElement::InitUpgrades() {
    _rawUpgradeCostsSum = UpgradableExtensions::CacheRawUpgradeCostsSum(*this);
    _upgradeSteps = UpgradeSteps(_type, ManageableID().company);
}

// The multiplier and the level are stored before RecalculateStats so that it can read both. The
// event fires last, so its listeners find the new figures.
void AssemblyElement::SetLevel(int level, float multiplier) {
    _multiplier = multiplier;
    _level.SetValue(level);
    RecalculateStats(level);
    _upgraded(level);
}

float AssemblyElement::DiscountMultiplier() const { return CombinedBonuses().DiscountMultiplier(); }

bool AssemblyElement::IsAutomated() const { return _manager && _manager->IsAutomated; }

const ManagerBonuses& AssemblyElement::CombinedBonuses() const {
    return _manager ? _manager->CombinedBonuses : ManagerBonuses::None();
}

// Sets the same level again because the stats may depend on the manager's bonuses, so _upgraded
// fires here without any level gained.
void AssemblyElement::SetActiveManager(std::shared_ptr<Manager> manager) {
    _manager = std::move(manager);
    SetLevel(_level.Value(), _multiplier);
    EventsManager::SendEvent(NewManagerActiveGameEvent(this));
}

void AssemblyElement::RecalculateManagerBonuses(const ManagerBonuses& siteBonuses,
                                                const ManagerCalculator& calculator) {
    const ManagerBonusType mainType = ManagerConfigCollection::MainBonusType(_type);
    // The balance may have dropped the main manager; the element then stays manual.
    const ManagerConfig* main = _managerConfigCollection.GetManagerConfig(mainType);
    const auto manager =
        _manager ? _manager : std::make_shared<Manager>(ManageableID(), mainType, main ? main->Name : "");

    // The manager must be filled in before SetActiveManager, which recalculates the stats from it.
    manager->CombinedBonuses = _managerConfigCollection.CombineBonuses(siteBonuses);
    if (main) {
        manager->OwnBonuses = ManagerBonuses(*main);
        manager->IsAutomated = main->Level > 0;
        manager->SetLevel(main->Level, calculator.GetDisplayedLevel(main->Level, main->Rarity));
    }
    SetActiveManager(manager);
    // Sent after SetActiveManager, because until then a first manager is not in _manager and the
    // multiplier would be the neutral one.
    _discountChanged(DiscountMultiplier());
}
