/*
 * Ties a company's settings to their content fields, gives them working defaults and picks the
 * calculator for a type of element. The constructor creates the calculators and the manager config
 * before any content is read, because the header's getters dereference them unchecked. Of reaches
 * a company's settings through the registered AssemblyCompanyConfigs, whose lists must be loaded
 * by then.
 */
#include "economy/company/AssemblyCompanySettings.h"

#include "economy/calculators/AssemblyCraneCalculator.h"
#include "economy/calculators/AssemblyLineCalculator.h"
#include "economy/calculators/AssemblyTrainCalculator.h"
#include "economy/calculators/IslandCalculator.h"
#include "economy/calculators/ManagerCalculator.h"
#include "economy/calculators/PrestigeCalculator.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/managers/CompanyManagerConfig.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"

DESCRIBE(AssemblyCompanySettings) {
    using Settings = AssemblyCompanySettings;
    type.Base<Object>()
        .Field("name", &Settings::_name)
        .Field("AssemblyLineCalculator", &Settings::_assemblyLineCalculator)
        .Field("AssemblyTrainCalculator", &Settings::_assemblyTrainCalculator)
        .Field("AssemblyCraneCalculator", &Settings::_assemblyCraneCalculator)
        .Field("IslandCalculator", &Settings::_islandCalculator)
        .Field("PrestigeCalculator", &Settings::_prestigeCalculator)
        .Field("ManagerCalculator", &Settings::_managerCalculator)
        .Shorthand<Asset<CompanyManagerConfig>>("CompanyManagerConfig",
                                                [](Settings& settings, const Asset<CompanyManagerConfig>& managers) {
                                                    // An unset asset leaves the constructor's config in
                                                    // place, so GetCompanyManagerConfig still has an
                                                    // object to return. A set one is shared, not copied:
                                                    // a change made through that getter is seen by all
                                                    // who hold the same object.
                                                    if (managers) settings._companyManagerConfig = managers.Shared();
                                                })
        .Field("TimedEventSettings", &Settings::TimedEventSettings)
        .Field("Gatcha", &Settings::Gatcha)
        .Field("StoreItemsSettings", &Settings::StoreItemsSettings)
        .Field("DailyDealsSettings", &Settings::DailyDealsSettings)
        .Field("RedeemCodeConfig", &Settings::RedeemCodeConfig)
        .Field("Objectives", &Settings::Objectives)
        .Field("RemoteConfig", &Settings::RemoteConfig)
        .Field("Airdrop", &Settings::Airdrop)
        .Field("UiWindowContainer", &Settings::UiWindowContainer)
        .Field("Icons", &Settings::Icons)
        .Field("RemoteConfigVehicleTypesOverride", &Settings::RemoteConfigVehicleTypesOverride)
        .Field("FreeGifts", &Settings::FreeGifts);
}

// Takes the company's name without the suffix that its settings bear: "MainComp" finds
// "MainCompSettings", but passing "MainCompSettings" would look for "MainCompSettingsSettings" and
// throw.
AssemblyCompanySettings& AssemblyCompanySettings::Of(std::string_view companyName) {
    AssemblyCompanySettings* settings = GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetSettings(companyName);
    if (!settings) throw DataError("The company \"" + std::string(companyName) + "\" has no settings");
    return *settings;
}

AssemblyCompanySettings::AssemblyCompanySettings()
    : _assemblyLineCalculator(std::make_unique<AssemblyLineCalculator>()),
      _assemblyTrainCalculator(std::make_unique<AssemblyTrainCalculator>()),
      _assemblyCraneCalculator(std::make_unique<AssemblyCraneCalculator>()),
      _islandCalculator(std::make_unique<IslandCalculator>()),
      _prestigeCalculator(std::make_unique<PrestigeCalculator>()),
      _managerCalculator(std::make_unique<ManagerCalculator>()),
      _companyManagerConfig(std::make_shared<CompanyManagerConfig>()) {}

// Defined here, where the calculators' headers are included: the unique_ptr members need the
// complete types to delete them, and the class's header only declares them.
AssemblyCompanySettings::~AssemblyCompanySettings() = default;

// The pointer is lent and lives no longer than these settings. A type without a case falls through
// to null, so a new AssemblyType needs its own case here before callers can use the result.
const IUpgradeCalculator* AssemblyCompanySettings::GetUpgradeCalculator(AssemblyType type) const {
    switch (type) {
        case AssemblyType::Line: return _assemblyLineCalculator.get();
        case AssemblyType::Train: return _assemblyTrainCalculator.get();
        case AssemblyType::Crane: return _assemblyCraneCalculator.get();
    }
    return nullptr;
}
