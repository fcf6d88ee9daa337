#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/abtest/AbTestEntry.h"
#include "framework/settings/ASetting.h"

namespace AbTest {

// Tests lists that testers keep ready, for a build under store review.
enum class ABTestPresetName {
    None = 0,
    ControlGroup = 1,
    GadsMe_on = 2,
    LuckyWheel1_on_v1 = 3,
    LuckyWheel2_on_v2 = 4,
    VIP_v1 = 5,
    VIP_v2 = 6,
    Line_Booster_v1 = 7
};
DESCRIBE_ENUM(ABTestPresetName, None, ControlGroup, GadsMe_on, LuckyWheel1_on_v1, LuckyWheel2_on_v2, VIP_v1, VIP_v2,
              Line_Booster_v1);

// Three lists side by side: a preset's name, its tests list and its active tests.
struct ABTestPresetData {
    REFLECTED_RECORD(ABTestPresetData);

    void setPreset(ABTestPresetName presetName, const std::string& jsonString, const std::string& activeString);
    std::optional<std::string> getPresetJson(ABTestPresetName name) const;
    std::optional<std::string> getPresetActiveString(ABTestPresetName name) const;

    std::vector<std::string> _ABTestPresetJSON;
    std::vector<ABTestPresetName> _abTestPresetNames;
    std::vector<std::string> _abTestPresetActiveString;
};

// The A/B tests as the game ships them, and which system decides the player's groups.
class AbTestSettings : public ASetting {
    REFLECTED(AbTestSettings);

    static constexpr const char* AbTestAvailableWebConfigKey = "TESTS_CONFIGURATION";
    static constexpr const char* AbTestWebConfigKey = "TESTS";
    static constexpr const char* AbTestActiveListKey = "TESTS_ACTIVE";
    static constexpr const char* ABTEST_CLEAR_SAVED_TEST = "CLEAR_SAVED_TEST";

    static AbTestSettings& Current();

    bool isFirebase() const { return Source == ABTRemoteSource::Firebase; }
    bool isWebConfig() const { return Source == ABTRemoteSource::WebConfig; }

    // The current tests: the shipped list until remote configuration gives another.
    TestsList& AvailableTestEntries();
    static TestsList ParseTestsList(const std::vector<AbTestEntry>& list) { return TestsList(list); }
    // Takes a remote tests list; under store review a tester's preset wins. Throws DataError for a broken list.
    void LoadActiveTests(std::string_view activeTestsJson);
    // Applies the selected preset, under store review only.
    void LoadCurrentCustomSetup();

    // For the editing tools: the shipped list, without what the selected source does not read.
    std::string AvailableTestsJson() const;
    std::vector<AbTestEntry> StripUnusedFields() const;
    void StoreCurrentCustomSetup();
    void LoadActiveTestsEditor(std::string_view json);

    ABTRemoteSource Source = ABTRemoteSource::Firebase;
    std::vector<AbTestEntry> availableTestsEditor;
    ABTestPresetName currentABTestsPreset = ABTestPresetName::None;
    ABTestPresetData abPresetData;

private:
    std::optional<TestsList> _availableTestsEntries;
};

}  // namespace AbTest
