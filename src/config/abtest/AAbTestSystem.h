#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/abtest/ATestConfiguration.h"
#include "config/abtest/AbTestEntry.h"
#include "framework/systems/GameSystem.h"

namespace AbTest {

class AbTestSettings;

// The A/B tests as the rest of the game sees them: which group the player is in, what analytics and the version label
// call the setup, and what testers may change.
class IAbTestSystem {
public:
    virtual ~IAbTestSystem() = default;

    virtual Task<> ClearAllTestsSavedData() = 0;
    virtual bool SaveUserGroup(AbTestType testType, int newGroup) = 0;
    // The tests' analytics keys joined with "_", or "not_assigned".
    virtual std::string GetAbTestConfigurationKey() = 0;
    // One or two letters per test, for the version label.
    virtual std::string GetAbTestConfigurationCode() = 0;
    // Applies the tests; loading waits for it.
    virtual Task<> InitializeAvailableTests() = 0;
    virtual void TryCleanTestsAfterRankUp() = 0;
    virtual std::string GetAbTestValidationString() = 0;
    // -1 outside the test.
    virtual int GetUserGroup(AbTestType testType) = 0;
    virtual void ClearAllTests() = 0;
    virtual void RemoveForceAbTests(AbTestType abTestType) = 0;
    virtual void AddForceAbTests(AbTestType abTestType, int abTestGroup) = 0;
};

// What both ways of assigning groups share: the configuration of every test type, and the reports built from them.
class AAbTestSystem : public GameSystem, public IAbTestSystem {
    REFLECTED(AAbTestSystem);

    static constexpr const char* NOT_ASSIGNED = "not_assigned";

    using Registry = std::vector<std::pair<AbTestType, std::unique_ptr<ITestConfiguration>>>;

    void AwakeSystem() override;
    void RemoveSystem() override;

    std::string GetAbTestConfigurationKey() override;
    std::string GetAbTestConfigurationCode() override;
    std::string GetAbTestValidationString() override;
    void ClearAllTests() override;
    Task<> ClearAllTestsSavedData() override;

    ITestConfiguration* Configuration(AbTestType type) const;
    const Registry& TestsConfiguration() const { return _testsConfiguration; }
    const std::vector<AbTestType>& InitializedTests() const { return _initializedTests; }
    // The keys of every saved A/B value.
    static std::vector<PrefsKeysEnum> AbTestKeys();
    // The rank of the company saved under that key; 1 when there is none or it cannot be read.
    static int GetCompanyRank(PrefsKeysEnum saveKey);

protected:
    virtual void TryGetRemoteTestConfiguration() = 0;
    virtual bool IsTestEnabled(const AbTestEntry& entry) = 0;

    static AbTestSettings& Settings();
    static TestsList& CurrentTests();
    // An empty text keeps the current list, and so does one that cannot be read.
    void LoadRemoteJsonConfiguration(const std::string& testsJson);
    bool HasSavedUserGroup(AbTestType testType) { return GetUserGroup(testType) >= 0; }
    bool GetUserGroupPrefsKey(AbTestType testType, PrefsKeysEnum& saveKey) const;
    std::vector<std::string> GetEnabledTestAnalyticsKeys();
    // The registry, lowest InitializationOrder first, the registry's order among equals.
    std::vector<std::pair<AbTestType, ITestConfiguration*>> InInitializationOrder() const;
    // Whether the main company has been saved: a player without is new.
    static bool HasAnyAssemblySave();
    void MarkInitialized(AbTestType type);
    void MarkCleaned(AbTestType type);

private:
    void TellAnalytics();

    std::vector<AbTestType> _initializedTests;
    Registry _testsConfiguration;
    DisposableGroup _subscriptions;
};

}  // namespace AbTest

using AbTest::IAbTestSystem;
