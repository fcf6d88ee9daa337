#pragma once

#include <map>
#include <set>

#include "config/abtest/AAbTestSystem.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"

// Takes the tests and the player's groups from the remote parameters. The active tests it once applied are kept, so
// that a player stays in what he started with until remote configuration clears it; testers and rewards may force a
// test into a group, which is kept too and wins over remote values.
class FirebaseAbTestSystem : public AbTest::AAbTestSystem {
    REFLECTED(FirebaseAbTestSystem);

    using AbTestType = AbTest::AbTestType;
    using AbTestEntry = AbTest::AbTestEntry;

    static constexpr const char* BASELINE = "baseline";

    void RemoveSystem() override;

    Task<> InitializeAvailableTests() override;
    void TryCleanTestsAfterRankUp() override;
    int GetUserGroup(AbTestType testType) override;
    bool SaveUserGroup(AbTestType testType, int newGroup) override;
    std::string GetAbTestConfigurationKey() override;
    // A type already forced throws std::invalid_argument.
    void AddForceAbTests(AbTestType abTestType, int abTestGroup) override;
    void RemoveForceAbTests(AbTestType abTestType) override;

    const std::set<AbTestType>& ActiveTestsKeys() const { return _activeTestsKeys; }
    const std::set<AbTestType>& RemoteTestsKeys() const { return _remoteTestsKeys; }
    const std::map<AbTestType, int>& ForcedTests() const { return _forcedTests; }
    bool isBaseline() const { return _activeTestsKeys.empty() && _remoteTestsKeys.contains(AbTestType::BaseLine); }

    static bool MinimalVersionCheck(const AbTestEntry& entry);
    static bool MinimalVersionCheck(AbTestType type);
    static bool CanAssignNewUser(bool isNewUser, const AbTestEntry& entry, bool isInABTestGroup);
    std::vector<AbTestEntry> GetConfigured_Tests();

protected:
    void TryGetRemoteTestConfiguration() override;
    bool IsTestEnabled(const AbTestEntry& entry) override { return IsTestEnabled(entry, false); }

private:
    static Helvanta::Firebase::IFirebaseRemoteConfigService* Service();
    static std::optional<std::string> Parameter(const char* key);

    void GetTestConfiguration();
    void GetActiveAbTestTypes();
    void LoadRemoteActiveTest();
    std::optional<std::set<AbTestType>> LoadActiveTestsFromSave();
    void TryClearSavedTestBackup(std::set<AbTestType>& saved);
    void TryStoreActiveTests(const std::set<AbTestType>& kept);
    void InitForcedTestConfig();
    void SaveForcedTests();
    Task<> InitializeTest(bool isNewUser, AbTestEntry entry, AbTestType type,
                          AbTest::ITestConfiguration* configuration);
    bool TestInitCondition(bool isNewUser, const AbTestEntry& testEntry, bool currentAndLastRankAreSame);
    bool IsTestEnabled(const AbTestEntry& entry, bool logs);

    std::set<AbTestType> _activeTestsKeys;
    std::map<AbTestType, int> _forcedTests;
    std::set<AbTestType> _remoteTestsKeys;
    bool _waitsForParameters = false;
    bool _appliedLateParameters = false;
    DisposableGroup _serviceEvents;
    // The runs that forced tests and late parameters start; they end with the system.
    DisposableGroup _runs;
};
