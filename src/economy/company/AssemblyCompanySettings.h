/*
 * Holds one company's calculators, its manager config and links to its optional settings files.
 * The calculators belong to this object and are lent out by reference, so a caller must not keep
 * one after the settings are gone. The getters are const but return objects that can be changed,
 * so a change made through one holds for everybody who reads the same settings.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "economy/elements/AssemblyElementId.h"
#include "engine/core/Content.h"
#include "engine/core/DateTime.h"

// Declarations are enough because the members hold these types through pointers or Asset. Code
// that calls into one of them must include its header itself.
class ADailyDealsSettings;
class AirdropSettings;
class AssemblyCraneCalculator;
class AssemblyLineCalculator;
class AssemblyTrainCalculator;
class CompanyManagerConfig;
class EventCompanySettings;
class FreeGiftsSettings;
class GatchaSettings;
class IconsSettings;
class IslandCalculator;
class IUpgradeCalculator;
class ManagerCalculator;
class ObjectivesCollection;
class PrestigeCalculator;
class RedeemCodeSettings;
class RemoteConfigSettings;
class RemoteConfigVehicleTypesOverrideSettings;
class StoreItemSettings;
class UIWindowContainer;

// All that a company is configured with besides its template. The balance document fills in most of the numbers.
class AssemblyCompanySettings : public Object {
    REFLECTED(AssemblyCompanySettings);

    // The longest span that offline gain or a time warp pays for.
    static TimeSpan MaxOfflineGainTime() { return TimeSpan::FromDays(7); }
    // Throws when the company has no settings.
    static AssemblyCompanySettings& Of(std::string_view companyName);

    AssemblyCompanySettings();
    ~AssemblyCompanySettings() override;

    const std::string& Name() const { return _name; }
    // No flag is stored: linking TimedEventSettings in the content is all that makes a company an
    // event, and leaving it unset makes it an ordinary one.
    bool IsEvent() const { return static_cast<bool>(TimedEventSettings); }

    AssemblyLineCalculator& GetAssemblyLineCalculator() const { return *_assemblyLineCalculator; }
    AssemblyTrainCalculator& GetAssemblyTrainCalculator() const { return *_assemblyTrainCalculator; }
    AssemblyCraneCalculator& GetAssemblyCraneCalculator() const { return *_assemblyCraneCalculator; }
    const IUpgradeCalculator* GetUpgradeCalculator(AssemblyType type) const;
    IslandCalculator& GetIslandCalculator() const { return *_islandCalculator; }
    PrestigeCalculator& GetPrestigeCalculator() const { return *_prestigeCalculator; }
    ManagerCalculator& GetManagerCalculator() const { return *_managerCalculator; }
    CompanyManagerConfig& GetCompanyManagerConfig() const { return *_companyManagerConfig; }

    // Each is a file of its own, named in the company's Settings.json; any may be unset.
    Asset<EventCompanySettings> TimedEventSettings;
    Asset<GatchaSettings> Gatcha;
    Asset<StoreItemSettings> StoreItemsSettings;
    Asset<ADailyDealsSettings> DailyDealsSettings;
    Asset<RedeemCodeSettings> RedeemCodeConfig;
    Asset<ObjectivesCollection> Objectives;
    Asset<RemoteConfigSettings> RemoteConfig;
    Asset<AirdropSettings> Airdrop;
    Asset<UIWindowContainer> UiWindowContainer;
    Asset<IconsSettings> Icons;
    Asset<RemoteConfigVehicleTypesOverrideSettings> RemoteConfigVehicleTypesOverride;
    Asset<FreeGiftsSettings> FreeGifts;

private:
    // The full name with its suffix, such as "MainCompSettings" for the company "MainComp".
    // AssemblyCompanyConfigs::GetSettings matches on it, so renaming one side alone breaks the
    // pairing.
    std::string _name;
    std::unique_ptr<AssemblyLineCalculator> _assemblyLineCalculator;
    std::unique_ptr<AssemblyTrainCalculator> _assemblyTrainCalculator;
    std::unique_ptr<AssemblyCraneCalculator> _assemblyCraneCalculator;
    std::unique_ptr<IslandCalculator> _islandCalculator;
    std::unique_ptr<PrestigeCalculator> _prestigeCalculator;
    std::unique_ptr<ManagerCalculator> _managerCalculator;
    // Shared, unlike the calculators, because content may replace the default with an asset that
    // has other holders. It must never become null, as its getter does not check.
    std::shared_ptr<CompanyManagerConfig> _companyManagerConfig;
};
