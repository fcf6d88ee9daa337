#pragma once

#include "config/abtest/AAbTestSystem.h"

namespace AbTest {

// Takes the tests from the remote parameter "TESTS" and draws each group on the device, from a digest of the
// player's base id and the test's name, weighted by the test's chances. A group once drawn is kept.
class WebConfigAbTestSystem : public AAbTestSystem {
    REFLECTED(WebConfigAbTestSystem);

    Task<> InitializeAvailableTests() override;
    void TryCleanTestsAfterRankUp() override;
    // The kept group, without drawing one.
    int GetUserGroup(AbTestType testType) override;
    bool SaveUserGroup(AbTestType testType, int newGroup) override;
    // This way of assigning has no forced tests: both log an error.
    void AddForceAbTests(AbTestType abTestType, int abTestGroup) override;
    void RemoveForceAbTests(AbTestType abTestType) override;

    // The group of that name for that base id: the first three hexadecimal digits of the MD5 of the two, read as a
    // share of 4095, fall into one of the weights. -1 for no weights.
    static int GetNewUserGroup(const std::string& baseId, const std::string& testName,
                               const std::vector<float>& chances);
    static std::string Md5Sum(const std::string& text);
    static bool CanAssignNewUser(bool isNewUser, const AbTestEntry& entry, bool isInABTestGroup);
    static Platform GetCurrentPlatform() { return Platform::Android; }
    static std::string GetLegacyUserGroupPrefsKey(const std::string& testName) { return "user_group_" + testName; }

protected:
    void TryGetRemoteTestConfiguration() override;
    bool IsTestEnabled(const AbTestEntry& entry) override { return entry.isEnabled; }

private:
    // The kept group; a new one is drawn and kept when there is none.
    int GetUserGroup(const AbTestEntry& entry);
    int SavedGroup(const AbTestEntry& entry) const;
    // The kept base id, else the player's data point; before the first login, one of his own, kept.
    static std::string BaseId();
    static constexpr int BaseIdLength = 32;
    Task<> InitializeTest(bool isNewUser, AbTestEntry entry, AbTestType type, ITestConfiguration* configuration);
};

}  // namespace AbTest
