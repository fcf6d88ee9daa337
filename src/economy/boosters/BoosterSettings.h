#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/boosters/Booster.h"
#include "engine/core/async/Task.h"
#include "engine/core/reflection/Enum.h"
#include "framework/settings/ASetting.h"

struct RemoteConfigDto;

// The variants of the company booster's offer, and of the line panel's.
enum class BoosterVersion { Old = 0, New = 1 };
DESCRIBE_ENUM(BoosterVersion, Old, New);
enum class AssemblyPanelType { A = 0, B = 1, C = 2, Old = 3 };
DESCRIBE_ENUM(AssemblyPanelType, A, B, C, Old);

// A product that makes the boosters of these lines permanent.
struct LineInAppsDataEntry {
    REFLECTED_RECORD(LineInAppsDataEntry);

    std::string inAppId;
    std::vector<std::string> lines;
};

// The booster tiers, and the player's line boosters: one per production type, in a save document of their own.
class BoosterSettings : public ASetting {
    REFLECTED(BoosterSettings);

    const BoosterLevelsData& GetConfig(Booster::BoosterType type) const;
    // The balance's tiers of the company booster.
    const std::vector<BoosterLevelData>& GetLevels() const { return globalConfigData.levels; }
    void LoadRemoteConfig(const std::string& company, const RemoteConfigDto& remoteConfig);

    // `key` is the name of a production type. Made on first use.
    std::shared_ptr<Booster> GetLineBooster(std::string_view key);
    void AddLineBooster(std::string key, std::shared_ptr<Booster> booster);
    // The id of the product that sells that line's permanent booster.
    std::optional<std::string> GetInApp(std::string_view lineId) const;
    // Ends every line booster, permanent ones too.
    void ResetAllBoosters();

    BoosterVersion GetDefaultGlobalMode() const { return defaultGlobalMode; }
    AssemblyPanelType GetDefaultLineMode() const { return defaultLineMode; }
    const std::string& GetAdBoostWindowPrefabName(BoosterVersion version) const;

    void ClearAllBoostersData() { _lineBoosters.clear(); }
    void UseDefaultData() override { ClearAllBoostersData(); }
    void HardReset() { ClearAllBoostersData(); }
    Task<> SaveData();
    // Before the company loads: lines take their boosters when they start.
    void LoadData();

    BoosterVersion defaultGlobalMode = BoosterVersion::New;
    AssemblyPanelType defaultLineMode = AssemblyPanelType::A;
    bool forceNewAdBoostPopup = false;
    std::string oldAdBoostPrefabName;
    std::string newAdBoostPrefabName;
    bool FirstGlobalBoostTierFreeInTutorial = false;
    bool forceRemoteGlobalConfigData = false;
    BoosterLevelsData defaultGlobalConfigData;
    // Product ids; with returnAnyInApp the first serves every line that has none of its own.
    std::vector<std::string> lineInApps;
    bool returnAnyInApp = false;

    // From the balance.
    BoosterLevelsData lineConfigData;
    BoosterLevelsData globalConfigData;
    std::vector<LineInAppsDataEntry> lineInAppsData;

private:
    struct LineBoostersDictEntry {
        std::string key;
        std::shared_ptr<Booster> booster;
    };

    std::vector<LineBoostersDictEntry> _lineBoosters;
};
