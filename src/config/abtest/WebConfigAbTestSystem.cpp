/*
 * Decides at each start which tests apply to the player and hands each one to its configuration.
 * The path runs from the remote text through the list of current tests to a group, which is read
 * from the save or drawn from a hash and then saved. InitializeTest then either applies the group
 * or takes the test back. After a rank up, TryCleanTestsAfterRankUp repeats the decision without
 * drawing groups. What ties these steps together is the save, which holds the base id, the groups
 * and the last rank seen.
 */
#include "config/abtest/WebConfigAbTestSystem.h"

#include <fmt/format.h>

#include "backend/game/DataPointSystem.h"
#include "backend/plugins/PluginManagerFacade.h"
#include "config/abtest/AbTestSettings.h"
#include "engine/core/Time.h"
#include "engine/core/codec/Hash.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"
#include "sdk/core/system/SimpleGuid.h"

namespace AbTest {

DESCRIBE(WebConfigAbTestSystem) { type.Base<AAbTestSystem>(); }

// Only fetches the text and passes it to the inherited loader. A parameter that is not there goes
// on as empty text; the load is not skipped.
void WebConfigAbTestSystem::TryGetRemoteTestConfiguration() {
    const Ref<PluginManagerFacade> plugins = Systems::Get<PluginManagerFacade>();
    LoadRemoteJsonConfiguration(plugins->GetParameter(AbTestSettings::AbTestWebConfigKey).value_or(""));
}

// ---- Groups

std::string WebConfigAbTestSystem::Md5Sum(const std::string& text) { return Hash::Md5(text); }

// Depends on nothing but its arguments: the same id, name and weights give the same group again.
// The test's name is part of the hash so that a player's groups in different tests are not tied to
// each other.
int WebConfigAbTestSystem::GetNewUserGroup(const std::string& baseId, const std::string& testName,
                                           const std::vector<float>& chances) {
    const std::string digest = Md5Sum(baseId + testName);
    int drawn = 0;
    try {
        // Three hexadecimal digits give 0 to 4095, so the share below runs from 0 to 1 with both
        // ends included.
        drawn = std::stoi(digest.substr(0, 3), nullptr, 16);
    } catch (const std::exception&) {
        // Reached when the digest does not start with a hexadecimal digit, for instance when it is
        // empty.
        return 0;
    }
    const float share = static_cast<float>(drawn) / 4095.0F;
    float sum = 0;
    for (std::size_t index = 0; index < chances.size(); ++index) {
        sum += chances[index];
        // With weights 0.5 and 0.5, the digits 7ff give 2047 / 4095 = 0.4999, which is group 0;
        // 800 gives 2048 / 4095 = 0.5001, which is group 1.
        if (share < sum) return static_cast<int>(index);
    }
    // The digits fff give exactly 1, which is not below a sum of 1, so the last group takes it. It
    // also takes what is left when the weights add up to less than 1.
    return static_cast<int>(chances.size()) - 1;
}

std::string WebConfigAbTestSystem::BaseId() {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    std::string saved;
    // The saved id goes before the login id. A player who first started offline thus keeps his own
    // id after logging in, and his draws do not move.
    if (save->LoadString(PrefsKeysEnum::AbTestsBaseId, saved) && !saved.empty()) return saved;
    std::string id = Systems::Get<DataPointSystem>()->GetUserId();
    if (id != DataPointSystem::UnassignedId) return id;
    // Before the first login there is no player id to hash, and every player who starts offline would fall into one
    // group: such a player gets an id of his own, kept so that later draws agree with the first.
    id = Helvanta::Utility::SimpleGuid::NewGuid(BaseIdLength);
    save->SaveString(PrefsKeysEnum::AbTestsBaseId, PrefsTypeEnum::AbTests, id);
    return id;
}

// Reads only and never draws. The legacy keys are built from the test's name and come first, so a
// group found there wins over one under the current key.
int WebConfigAbTestSystem::SavedGroup(const AbTestEntry& entry) const {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    int group = NoGroup;
    const std::string legacy = GetLegacyUserGroupPrefsKey(entry.uniqueTestName);
    if (save->LoadIntLegacy(legacy, group, NoGroup, false)) return group;
    if (save->LoadIntLegacy(legacy, group, NoGroup, true)) return group;
    PrefsKeysEnum key{};
    if (GetUserGroupPrefsKey(entry.key, key) && save->LoadInt(key, group, NoGroup)) return group;
    return NoGroup;
}

// A test missing from the current list counts as no group, even if a group is still saved for it.
// Callers take 0 or more as being in the test.
int WebConfigAbTestSystem::GetUserGroup(AbTestType testType) {
    const AbTestEntry* entry = CurrentTests().Find(testType);
    return entry ? SavedGroup(*entry) : NoGroup;
}

int WebConfigAbTestSystem::GetUserGroup(const AbTestEntry& entry) {
    if (!CurrentTests().Contains(entry.key)) return NoGroup;
    if (const int saved = SavedGroup(entry); saved >= 0) return saved;
    const int group =
        GetNewUserGroup(BaseId(), entry.uniqueTestName, entry.groupChances.value_or(std::vector<float>{}));
    // The draw alone would repeat as long as the weights stay the same; saving it keeps the player
    // in his group when they change.
    SaveUserGroup(entry.key, group);
    return group;
}

bool WebConfigAbTestSystem::SaveUserGroup(AbTestType testType, int newGroup) {
    PrefsKeysEnum key{};
    if (!CurrentTests().Contains(testType) || !GetUserGroupPrefsKey(testType, key)) return false;
    Systems::Get<SaveSystem>()->SaveInt(key, PrefsTypeEnum::AbTests, newGroup);
    return true;
}

void WebConfigAbTestSystem::AddForceAbTests(AbTestType, int) {
    BridgeLog::LogError("ForceAbTests not implemented yet", LogMessageType::AB_TESTS);
}

void WebConfigAbTestSystem::RemoveForceAbTests(AbTestType) {
    BridgeLog::LogError("ForceAbTests not implemented yet", LogMessageType::AB_TESTS);
}

// A test for new users takes a new player, or an old one who already has a group; an old player
// without one is refused. A test not limited to new users takes everybody.
bool WebConfigAbTestSystem::CanAssignNewUser(bool isNewUser, const AbTestEntry& entry, bool isInABTestGroup) {
    return (isNewUser && entry.isForNewUsers) || isInABTestGroup || !entry.isForNewUsers;
}

// ---- Applying the tests

Task<> WebConfigAbTestSystem::InitializeAvailableTests() {
    const double startedAt = Time::RealTime();
    // Asked once before the loop, so all tests of this start get the same answer.
    const bool isNewUser = !HasAnyAssemblySave();
    for (const auto& [type, configuration] : InInitializationOrder()) {
        const AbTestEntry* entry = CurrentTests().Find(type);
        // A test without a platform, or whose platform flags lack the current one, is passed over
        // completely: neither applied nor cleaned.
        if (!entry || !entry->platform || !Enum::Number(*entry->platform & GetCurrentPlatform())) continue;
        // Awaited one by one, so a later configuration finds the settings of the earlier ones in
        // place.
        co_await InitializeTest(isNewUser, *entry, type, configuration);
    }
    BridgeLog::Log(fmt::format("Initialize AB tests time {}", Time::RealTime() - startedAt),
                   LogMessageType::LOADING_TIMES);
}

// The entry is a copy, because the coroutine may suspend and must not depend on the list of tests
// staying unchanged meanwhile.
Task<> WebConfigAbTestSystem::InitializeTest(bool isNewUser, AbTestEntry entry, AbTestType type,
                                             ITestConfiguration* configuration) {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    int currentRank = 0;
    int lastRank = 0;
    if (entry.CleanAfterRankUp()) {
        currentRank =
            GetCompanyRank(entry.isEventCompanyTest ? PrefsKeysEnum::CompanyEvent : PrefsKeysEnum::CompanyMain);
        lastRank = save->GetInt(entry.lastPlayerRankKey, 0);
    }
    // Has to use the lookup that does not draw. Drawing first would make the player count as
    // already in the test, and CanAssignNewUser would let him in.
    const bool isInTest = GetUserGroup(type) >= 0;
    // For a test cleaned after rank up, a saved rank of 5 lets the player stay at rank 5. At rank
    // 6 the two differ, and the test goes on only if one of the other conditions holds.
    const bool mayStay = (isInTest && !entry.isEnabled && entry.testDisablePolicy == TestDisablePolicy::StayInTest) ||
                         (entry.CleanAfterRankUp() && currentRank == lastRank);
    const bool mayAssign = CanAssignNewUser(isNewUser, entry, isInTest) && entry.isEnabled;
    if (mayStay || mayAssign) {
        const int group = GetUserGroup(entry);
        BridgeLog::Log(fmt::format("Initialize AB test {} group {}", Enum::Name(type), group),
                       LogMessageType::GAME_FLOW);
        if (entry.CleanAfterRankUp()) save->SaveInt(entry.lastPlayerRankKey, PrefsTypeEnum::AbTests, currentRank);
        MarkInitialized(type);
        co_await configuration->InitializeTest(entry, group);
    } else if (entry.testDisablePolicy == TestDisablePolicy::CleanTest) {
        BridgeLog::Log("Clean AB test " + Enum::Name(type), LogMessageType::GAME_FLOW);
        MarkCleaned(type);
        co_await configuration->CleanTest();
    }
}

void WebConfigAbTestSystem::TryCleanTestsAfterRankUp() {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    const bool isNewUser = !HasAnyAssemblySave();
    const int currentRank = GetCompanyRank(PrefsKeysEnum::CompanyMain);
    // Read before the loop, so that a rank saved for one test cannot change the comparison for the
    // tests after it. With nothing saved it is 0, and any higher rank counts as a rise.
    const int lastRank = save->GetInt(PrefsKeysEnum::LastRankPlayedWithAbTestConfig, 0);
    for (const auto& [type, configuration] : TestsConfiguration()) {
        const AbTestEntry* entry = CurrentTests().Find(type);
        if (!entry) continue;
        // Only read: drawing a group here would put old players into tests for new ones, and players into tests
        // that are switched off, from the next start on.
        const int saved = GetUserGroup(type);
        const bool mayAssign = CanAssignNewUser(isNewUser, *entry, saved >= 0) && entry->isEnabled;
        const bool mayStay =
            saved >= 0 && !entry->isEnabled && entry->testDisablePolicy == TestDisablePolicy::StayInTest;
        if (mayAssign || mayStay) {
            if (entry->CleanAfterRankUp()) save->SaveInt(entry->lastPlayerRankKey, PrefsTypeEnum::AbTests, currentRank);
        } else if (lastRank < currentRank && entry->CleanAfterRankUp()) {
            BridgeLog::Log("Clean AB test" + Enum::Name(type) + " after rank up", LogMessageType::GAME_FLOW);
            MarkCleaned(type);
            // This method is not a coroutine, so the cleaning is started and left to run; the loop
            // does not wait for it.
            configuration->CleanTest().Forget();
        }
    }
}

}  // namespace AbTest
