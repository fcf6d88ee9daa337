/*
 * Decides from Firebase Remote Config and the save which A/B tests the player is in, and applies
 * them or takes them back. GetTestConfiguration reads the tests list and then the active types,
 * where a saved set wins over the remote one; the outcome is stored again and kept in
 * _activeTestsKeys. InitializeAvailableTests walks the registry, asks TestInitCondition about each
 * listed test and awaits its configuration. Forced tests have a map of their own, which mirrors
 * the save and goes before the active set. IsTestEnabled and GetUserGroup compute their answers
 * from these members on each call.
 */
#include "config/abtest/FirebaseAbTestSystem.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "analytics/SimplifiedAnalyticsUtils.h"
#include "config/abtest/AbTestSettings.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"

using namespace AbTest;
namespace Versions = Analytics::SimplifiedAnalyticsUtils;

DESCRIBE(FirebaseAbTestSystem) { type.Base<AAbTestSystem>(); }

namespace {

void Log(std::string_view message, LogMessageType type = LogMessageType::AB_TESTS) { BridgeLog::Log(message, type); }

std::string Names(const std::set<AbTestType>& types) {
    std::vector<std::string> names;
    // A set is ordered by the enum's numbers, so the same tests give the same text whatever order
    // they were listed in.
    for (const AbTestType type : types) names.push_back(Enum::Name(type));
    return Strings::Join(",", names);
}

std::string Yes(bool value) { return value ? "True" : "False"; }

void SendAssignError(AbTestType type, const char* value) {
    Analytics::AbTestAssignError error;
    error.assign_error_value = value;
    error.test_id = type;
    EventsManager::SendEvent(error);
}

}  // namespace

Helvanta::Firebase::IFirebaseRemoteConfigService* FirebaseAbTestSystem::Service() {
    // May be null; the methods here check the pointer before they use it.
    return Core::GetService<Helvanta::Firebase::IFirebaseRemoteConfigService>().Get();
}

std::optional<std::string> FirebaseAbTestSystem::Parameter(const char* key) {
    const auto* service = Service();
    // No service and no such key give the same answer. Callers turn it into an empty text, which
    // for the tests list means that the current one is kept.
    if (!service) return std::nullopt;
    const auto& parameters = service->RemoteConfig();
    const auto found = parameters.find(key);
    if (found == parameters.end()) return std::nullopt;
    return found->second;
}

void FirebaseAbTestSystem::TryGetRemoteTestConfiguration() {
    auto* service = Service();
    if (!service) return;
    // The handlers capture this, so their subscriptions are held in _serviceEvents, which
    // RemoveSystem clears.
    _serviceEvents += service->RemoteConfigLoadingSucceeded().Subscribe([this](const auto& parameters) {
        Log(fmt::format("FirebaseABTestSystem OnLoadSucceeded - load success {}", parameters.size()),
            LogMessageType::NETWORK);
        GetTestConfiguration();
    });
    _serviceEvents += service->RemoteConfigUpdated().Subscribe([this](const auto& parameters, const auto& changed) {
        Log(fmt::format("FirebaseABTestSystem OnConfigUpdated - configuration updated:\n arg1: {}, \n arg2: {}",
                        parameters.size(), Strings::Join(",", changed)),
            LogMessageType::NETWORK);
        GetTestConfiguration();
    });
    Log("FirebaseABTestSystem RemoteConfigUpdate Registered");
    // A load that ended before the subscriptions above were made is not announced to them, so its
    // values are read here directly.
    if (service->IsRemoteConfigInitialized() && service->IsRemoteConfigLoaded()) GetTestConfiguration();
}

void FirebaseAbTestSystem::RemoveSystem() {
    // Cleared before the base class takes the system down, so that no remote event runs a handler
    // on a system that is being removed.
    _serviceEvents.Clear();
    AAbTestSystem::RemoveSystem();
}

// ---- Reading the remote values

void FirebaseAbTestSystem::GetTestConfiguration() {
    _activeTestsKeys.clear();
    Log("FirebaseABTestSystem GetTestConfiguration", LogMessageType::NETWORK);
    // The list has to come before the active types: these are checked against the minimal versions
    // of the entries in it, and a type without an entry is dropped.
    LoadRemoteJsonConfiguration(Parameter(AbTestSettings::AbTestAvailableWebConfigKey).value_or(""));
    GetActiveAbTestTypes();
}

void FirebaseAbTestSystem::GetActiveAbTestTypes() {
    Log("FirebaseABTestSystem GetActiveAbTestTypes", LogMessageType::NETWORK);
    LoadRemoteActiveTest();
    // Empty when nothing usable was saved. The clearing below may also empty the set; both cases
    // lead to the remote keys.
    std::optional<std::set<AbTestType>> saved = LoadActiveTestsFromSave();
    if (saved) {
        Log("FirebaseABTestSystem TryClearSavedTestBackup", LogMessageType::NETWORK);
        TryClearSavedTestBackup(*saved);
    }
    const std::set<AbTestType>* source = &_remoteTestsKeys;
    // A saved set shuts out tests that are added remotely later: with 17 saved and "17,20" remote,
    // only 17 is a candidate. The remote keys count when the saved set is absent or empty.
    if (saved && !saved->empty()) {
        source = &*saved;
    } else {
        Log(fmt::format("FirebaseABTestSystem try assign RemoteTestsKeys: {}", Names(_remoteTestsKeys)),
            LogMessageType::NETWORK);
    }
    std::set<AbTestType> kept;
    for (const AbTestType type : *source)
        if (type != AbTestType::BaseLine && MinimalVersionCheck(type)) kept.insert(type);
    // Stored on each pass, even when nothing was kept: that writes "[]", which reads back as no
    // saved set, so the next pass starts from the remote keys again.
    TryStoreActiveTests(kept);
    _activeTestsKeys = std::move(kept);
    Log("FirebaseABTestSystem - GetActiveAbTestTypes - ActiveTestsKeys: " + Names(_activeTestsKeys));
}

void FirebaseAbTestSystem::LoadRemoteActiveTest() {
    Log("FirebaseABTestSystem InitializeAvailable Tests");
    const std::string active = Parameter(AbTestSettings::AbTestActiveListKey).value_or("");
    if (active.empty()) {
        BridgeLog::LogWarning("FirebaseABTestSystem - load remote key, active list TESTS_ACTIVE is empty",
                              LogMessageType::AB_TESTS);
        // The keys of an earlier read must not outlive an empty remote value, or they would still
        // be taken as candidates and count in the analytics key.
        _remoteTestsKeys.clear();
        return;
    }
    Log("FirebaseABTestSystem - Loaded remote active Test string " + active + " ");
    const std::vector<AbTestType> parsed = ParseAbTestKeysString(active);
    _remoteTestsKeys = {parsed.begin(), parsed.end()};
}

// A list such as [7] is as good as a longer one: only a blank, unreadable or empty one means that none was saved.
std::optional<std::set<AbTestType>> FirebaseAbTestSystem::LoadActiveTestsFromSave() {
    const std::string saved = Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::StoredActiveAbTestsIds);
    Log("Loaded saved storedActiveTestIds: " + saved + " ");
    if (Strings::Trim(saved).empty()) return std::nullopt;
    // A damaged list is kept aside, as every damaged entry is, and the player is then in no saved test.
    const auto unreadable = [] {
        Systems::Get<SaveSystem>()->SetAsideUnreadable(PrefsKeysEnum::StoredActiveAbTestsIds,
                                                       std::runtime_error("not a list of test numbers"));
        return std::nullopt;
    };
    // With exceptions off, a broken text gives a discarded value, which is no array and so ends in
    // the same branch as valid JSON of another kind.
    const nlohmann::json json = nlohmann::json::parse(saved, nullptr, false);
    if (!json.is_array()) return unreadable();
    std::set<AbTestType> types;
    for (const nlohmann::json& each : json) {
        // One element that is not an integer rejects the whole list, while an integer that names
        // no test is merely skipped: [7, 99] gives 7, [7, "a"] gives nothing.
        if (!each.is_number_integer()) return unreadable();
        const auto type = static_cast<AbTestType>(each.get<int>());
        if (IsDefined(type) && type != AbTestType::BaseLine) types.insert(type);
    }
    // Returned as empty so that "[]", or a list of unknown numbers, counts as never saved.
    if (types.empty()) return std::nullopt;
    return types;
}

void FirebaseAbTestSystem::TryClearSavedTestBackup(std::set<AbTestType>& saved) {
    Log(fmt::format("Clear Saved Test backup {} ", Names(saved)));
    const std::string cleared = Parameter(AbTestSettings::ABTEST_CLEAR_SAVED_TEST).value_or("");
    if (cleared.empty()) return;
    // Erases from the saved set alone. With 17 and 20 saved and "17" to clear, 20 remains and
    // still shuts out the remote keys; with 17 alone the set becomes empty and the remote keys
    // take over, 17 among them if it is listed there.
    for (const AbTestType type : ParseAbTestKeysString(cleared)) saved.erase(type);
}

void FirebaseAbTestSystem::TryStoreActiveTests(const std::set<AbTestType>& kept) {
    nlohmann::json numbers = nlohmann::json::array();
    // Written as numbers, in the form LoadActiveTestsFromSave accepts: LuckyWheel and LineBoost
    // become [17,20].
    for (const AbTestType type : kept) numbers.push_back(static_cast<int>(type));
    Log("Store StoredActiveAbTestsIds: " + numbers.dump());
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::StoredActiveAbTestsIds, PrefsTypeEnum::AbTests,
                                           numbers.dump());
}

// ---- Forced tests

void FirebaseAbTestSystem::InitForcedTestConfig() {
    const std::string saved = Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::ForcedAbTests);
    // A blank entry returns before the clear, so the map in memory stays as it is. Any other text
    // replaces the map, and one that is no JSON object leaves it empty.
    if (Strings::Trim(saved).empty()) return;
    _forcedTests.clear();
    const nlohmann::json json = nlohmann::json::parse(saved, nullptr, false);
    if (json.is_object())
        for (const auto& [name, group] : json.items()) {
            const std::optional<AbTestType> type = Enum::Parse<AbTestType>(name);
            // Entries with an unknown name or a group that is no integer are passed over one by
            // one; the others still count.
            if (type && IsDefined(*type) && group.is_number_integer()) _forcedTests[*type] = group.get<int>();
        }
    std::vector<std::string> forced;
    for (const auto& [type, group] : _forcedTests) forced.push_back(fmt::format("[{}, {}]", Enum::Name(type), group));
    Log("Forcing AB tests enabled " + Strings::Join(", ", forced) + " ");
}

void FirebaseAbTestSystem::SaveForcedTests() {
    nlohmann::json json = nlohmann::json::object();
    // Keyed by the test's name, unlike the active tests, which are saved by number;
    // InitForcedTestConfig parses these names back.
    for (const auto& [type, group] : _forcedTests) json[Enum::Name(type)] = group;
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::ForcedAbTests, PrefsTypeEnum::AbTests, json.dump());
}

void FirebaseAbTestSystem::AddForceAbTests(AbTestType abTestType, int abTestGroup) {
    // A forced test is not moved to another group in place: it has to be released first. The throw
    // comes before anything is changed or saved.
    if (_forcedTests.contains(abTestType)) throw std::invalid_argument(Enum::Name(abTestType) + " is forced already");
    _forcedTests[abTestType] = abTestGroup;
    // Has to come before the run below, which rebuilds the map from the save; a group held only in
    // memory could be lost there.
    SaveForcedTests();
    _runs += InitializeAvailableTests().AsSubscription();
}

void FirebaseAbTestSystem::RemoveForceAbTests(AbTestType abTestType) {
    // Releasing the last forced test writes "{}", which is not blank, so the next
    // InitForcedTestConfig does clear the map. A test that was not forced writes nothing, but the
    // tests are applied again all the same.
    if (_forcedTests.erase(abTestType) > 0) SaveForcedTests();
    _runs += InitializeAvailableTests().AsSubscription();
}

// ---- Applying the tests

Task<> FirebaseAbTestSystem::InitializeAvailableTests() {
    auto* service = Service();
    const bool initialized = service && service->IsRemoteConfigInitialized();
    const bool loaded = service && service->IsRemoteConfigLoaded();
    const std::string flags = fmt::format("FirebaseABTestSystem initialized:{} - loaded:{}- InitializeAvailable Tests",
                                          Yes(initialized), Yes(loaded));
    Log(flags);
    if (!initialized || !loaded) {
        Log(flags);
        // This method runs again from the very handlers it registers, so the flag keeps it from
        // subscribing a second time.
        if (service && !_waitsForParameters) {
            _waitsForParameters = true;
            _serviceEvents += service->RemoteConfigUpdated().Subscribe(
                [this](const auto&, const auto&) { _runs += InitializeAvailableTests().AsSubscription(); });
            // The first load of a run is told as a load, not as an update: the tests are applied then as well.
            _serviceEvents += service->RemoteConfigLoadingSucceeded().Subscribe([this](const auto&) {
                // exchange returns the old value, so the first load goes on and later ones stop
                // here.
                if (std::exchange(_appliedLateParameters, true)) return;
                GetTestConfiguration();
                _runs += InitializeAvailableTests().AsSubscription();
            });
        }
        // Without the parameters the tests that the player was already in go on; a new player enters none.
        GetActiveAbTestTypes();
    }
    // Has to precede the loop: TestInitCondition and GetUserGroup both look at the forced tests.
    InitForcedTestConfig();
    const double startedAt = Time::RealTime();
    // New means that no main company was saved and that the game was first launched in the version
    // now running. A player who installed an earlier version and updated is not new, even without
    // a save.
    const bool isNewUser =
        !HasAnyAssemblySave() && Versions::GetFirstLaunchVersion() == Versions::GetCurrentVersionInt();
    // Each test is awaited before the next begins, so one with a lower InitializationOrder has
    // finished before a later one starts. Registered tests without an entry in the current list
    // are passed over, neither applied nor cleaned.
    for (const auto& [type, configuration] : InInitializationOrder())
        if (const AbTestEntry* entry = CurrentTests().Find(type))
            co_await InitializeTest(isNewUser, *entry, type, configuration);
    Log(fmt::format("FirebaseABTestSystem - Initialize AB tests time {}", Time::RealTime() - startedAt),
        LogMessageType::LOADING_TIMES);
    // Sent at the end of each run, including one that had no remote parameters and worked from
    // saved tests.
    EventsManager::SendEvent<ABTestSetupGameEvent>();
}

// The entry is taken by value: the coroutine can be suspended while another tests list is loaded,
// and a reference into the old list would then dangle.
Task<> FirebaseAbTestSystem::InitializeTest(bool isNewUser, AbTestEntry entry, AbTestType type,
                                            ITestConfiguration* configuration) {
    // Stays true for the other policies, where TestInitCondition does not let it count.
    bool ranksAreSame = true;
    int currentRank = 0;
    if (entry.CleanAfterRankUp()) {
        // A rank never saved reads as 0, while GetCompanyRank gives 1 without a company, so such a
        // test does not pass as having the same rank on its first run. Once 5 is saved, the ranks
        // match until the company reaches 6.
        const int lastRank = Systems::Get<SaveSystem>()->GetInt(entry.lastPlayerRankKey, 0);
        currentRank =
            GetCompanyRank(entry.isEventCompanyTest ? PrefsKeysEnum::CompanyEvent : PrefsKeysEnum::CompanyMain);
        ranksAreSame = lastRank == currentRank;
    }
    if (TestInitCondition(isNewUser, entry, ranksAreSame)) {
        const int group = GetUserGroup(type);
        Log(fmt::format("FirebaseABTestSystem - Initialize AB test {} group {}", Enum::Name(type), group),
            LogMessageType::GAME_FLOW);
        // Noted only when the test is let in, so the next run compares with the rank at which it
        // was last applied.
        if (entry.CleanAfterRankUp())
            Systems::Get<SaveSystem>()->SaveInt(entry.lastPlayerRankKey, PrefsTypeEnum::AbTests, currentRank);
        MarkInitialized(type);
        co_await configuration->InitializeTest(entry, group);
    } else if (entry.testDisablePolicy == TestDisablePolicy::CleanTest) {
        Log("Clean AB test " + Enum::Name(type), LogMessageType::GAME_FLOW);
        MarkCleaned(type);
        co_await configuration->CleanTest();
    }
}

bool FirebaseAbTestSystem::TestInitCondition(bool isNewUser, const AbTestEntry& testEntry,
                                             bool currentAndLastRankAreSame) {
    const std::string name = Enum::Name(testEntry.key);
    // Comes first, so that a forced test skips the version, new-player and active-list checks. It
    // is still reported, as the player did not enter by the rules.
    if (_forcedTests.contains(testEntry.key)) {
        Log("FirebaseABTestSystem - Init forced ABtest: " + name + " ");
        SendAssignError(testEntry.key, Analytics::AbTestAssignError::FORCED_TESTS);
        return true;
    }
    if (!MinimalVersionCheck(testEntry)) {
        Log("FirebaseABTestSystem - ABtest Minimal version check failed: " + name + " ");
        // Only reports; the method goes on, and the last line turns the test down for the same
        // reason.
        SendAssignError(testEntry.key, Analytics::AbTestAssignError::OLD_USER);
    }
    const bool isInABTestGroup = HasSavedUserGroup(testEntry.key);
    const bool isTestEnabled = IsTestEnabled(testEntry, true);
    // Both halves are needed: being allowed in as a player does not help when the test is switched
    // off or not among the active ones.
    const bool canAssign = CanAssignNewUser(isNewUser, testEntry, isInABTestGroup) && isTestEnabled;
    const bool canStay =
        (isInABTestGroup && !isTestEnabled && testEntry.testDisablePolicy == TestDisablePolicy::StayInTest) ||
        (testEntry.CleanAfterRankUp() && currentAndLastRankAreSame);
    if (!canStay && !canAssign) {
        Log(fmt::format(
            "Abtest {} disabled: canAssignTestNewUserCondition: {}, GetUserGroup: {}, testEntry.group: {}, "
            "canStayInTestWhenDisabled: {}, isTestEnabled: {}, isInABTestGroup: {}, testDisablePolicy: "
            "{}, currentAndLastRankAreSame: {}",
            name, Yes(canAssign), GetUserGroup(testEntry.key), testEntry.group, Yes(canStay), Yes(isTestEnabled),
            Yes(isInABTestGroup), Enum::Name(testEntry.testDisablePolicy), Yes(currentAndLastRankAreSame)));
        return false;
    }
    Log("Abtest " + name + " should be enabled, if no check minimal version");
    // Asked again because a test let through by an unchanged rank has not passed the version check
    // on the way here.
    return MinimalVersionCheck(testEntry);
}

// The order of the checks sets their rank: a test without an entry is off even when forced, and a
// forced one is on whatever its version, switch or place in the active set. Callers that merely
// need the answer, such as GetUserGroup, pass false to keep the log quiet.
bool FirebaseAbTestSystem::IsTestEnabled(const AbTestEntry& entry, bool logs) {
    const std::string name = Enum::Name(entry.key);
    const auto answer = [logs](bool enabled, const std::string& line) {
        if (logs) Log(line);
        return enabled;
    };
    if (!CurrentTests().Contains(entry.key)) return answer(false, "Abtest " + name + " is disabled, config not found");
    if (_forcedTests.contains(entry.key)) return answer(true, "Abtest " + name + " is enabled, forced");
    if (!MinimalVersionCheck(entry)) return answer(false, "Abtest " + name + " is disabled, MinimalVersionCheck fail");
    if (!entry.isEnabled) return answer(false, "Abtest " + name + " is disabled, in configuration");
    if (_activeTestsKeys.contains(entry.key)) return answer(true, "Abtest " + name + " is enabled");
    std::vector<std::string> active;
    for (const AbTestType type : _activeTestsKeys) active.push_back(Enum::Name(type));
    return answer(false, "Abtest " + name + " is disabled,   -> test not found in ACTIVE_TEST [" +
                             Strings::Join(",", active) + "]");
}

// ---- Groups and checks

int FirebaseAbTestSystem::GetUserGroup(AbTestType testType) {
    const AbTestEntry* entry = CurrentTests().Find(testType);
    if (!entry) return NoGroup;
    // The forced group goes before the entry's own: with group 2 in the list and 1 forced, the
    // answer is 1. Without force it is 2 while the test is enabled and -1 otherwise. A forced test
    // that is not in the list was already answered with -1 above.
    if (const auto forced = _forcedTests.find(testType); forced != _forcedTests.end()) return forced->second;
    return IsTestEnabled(*entry, false) ? entry->group : NoGroup;
}

bool FirebaseAbTestSystem::SaveUserGroup(AbTestType testType, int newGroup) {
    AbTestEntry* entry = CurrentTests().Find(testType);
    if (!entry) return false;
    // Changes the current list in memory and writes no save, so the group lasts until another list
    // is loaded. GetUserGroup shows it only while the test is enabled, and a forced group still
    // hides it.
    entry->group = newGroup;
    return true;
}

bool FirebaseAbTestSystem::MinimalVersionCheck(const AbTestEntry& entry) {
    if (Strings::Trim(entry.minimalVersion).empty()) return true;
    // The first launch counts, not the version now running, so updating the game does not let an
    // older player in.
    return Versions::GetFirstLaunchVersion() >= Versions::GetVersionInt(entry.minimalVersion);
}

bool FirebaseAbTestSystem::MinimalVersionCheck(AbTestType type) {
    const AbTestEntry* entry = CurrentTests().Find(type);
    // A type without an entry fails, which is how GetActiveAbTestTypes drops active tests that
    // have no configuration.
    return entry && MinimalVersionCheck(*entry);
}

bool FirebaseAbTestSystem::CanAssignNewUser(bool isNewUser, const AbTestEntry& entry, bool isInABTestGroup) {
    Log(fmt::format("Abtest {} CanAssignNewUser: isNewUser: {}, testEntry.isForNewUsers: {}, isInABTestGroup: {}, ",
                    Enum::Name(entry.key), Yes(isNewUser), Yes(entry.isForNewUsers), Yes(isInABTestGroup)));
    // isForNewUsers keeps out only players who are neither new nor in a group already; a test
    // without that flag is open to all.
    return isNewUser || isInABTestGroup || !entry.isForNewUsers;
}

std::vector<AbTestEntry> FirebaseAbTestSystem::GetConfigured_Tests() {
    std::vector<AbTestEntry> configured;
    for (const AbTestEntry& entry : CurrentTests().Entries())
        if (IsTestEnabled(entry, false) && !Strings::Trim(entry.testConfigurationKey).empty() && entry.group >= 0 &&
            Configuration(entry.key))
            configured.push_back(entry);
    return configured;
}

void FirebaseAbTestSystem::TryCleanTestsAfterRankUp() {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    const int currentRank = GetCompanyRank(PrefsKeysEnum::CompanyMain);
    const int lastRank = save->GetInt(PrefsKeysEnum::LastRankPlayedWithAbTestConfig, 0);
    for (const auto& [type, configuration] : TestsConfiguration()) {
        const AbTestEntry* entry = CurrentTests().Find(type);
        if (!entry) continue;
        const bool isInTest = HasSavedUserGroup(type);
        const bool enabled = IsTestEnabled(*entry, false);
        // Passes false for isNewUser, so a test meant for new users counts as assignable only when
        // the player already has a group in it.
        const bool mayAssign = CanAssignNewUser(false, *entry, isInTest) && enabled;
        const bool mayStay = isInTest && !enabled && entry->testDisablePolicy == TestDisablePolicy::StayInTest;
        if (mayAssign || mayStay) {
            if (entry->CleanAfterRankUp()) save->SaveInt(entry->lastPlayerRankKey, PrefsTypeEnum::AbTests, currentRank);
        } else if (lastRank < currentRank && entry->CleanAfterRankUp()) {
            Log("Clean AB test: " + Enum::Name(type) + " after rank up", LogMessageType::GAME_FLOW);
            MarkCleaned(type);
            // Not awaited, so the loop goes on to the next test while this one may still be
            // cleaning up.
            configuration->CleanTest().Forget();
        }
    }
}

std::string FirebaseAbTestSystem::GetAbTestConfigurationKey() {
    // A forced test makes the whole setup unfit for comparison, so it hides the groups of all the
    // other tests as well.
    if (!_forcedTests.empty() || _remoteTestsKeys.empty()) return NOT_ASSIGNED;
    // Only the baseline is the control group: a player left out of a test by its minimal version is in none.
    if (isBaseline())
        return !CurrentTests().Empty() && !TestsConfiguration().empty() && _remoteTestsKeys.size() == 1 ? BASELINE
                                                                                                        : NOT_ASSIGNED;
    const std::string shared = AAbTestSystem::GetAbTestConfigurationKey();
    // With fewer remote keys than active ones, at least one active test is no longer listed
    // remotely, so the loop need not run: remote 17 against active 17 and 20. The opposite is
    // allowed, as a remote test may have been refused by its minimal version.
    if (_remoteTestsKeys.size() < _activeTestsKeys.size()) return NOT_ASSIGNED;
    for (const AbTestType type : _activeTestsKeys) {
        const AbTestEntry* entry = CurrentTests().Find(type);
        // One active test that fails is enough to give up the key. A test kept from the save but
        // since dropped from the remote list ends here, so the player is not counted in a setup
        // that is no longer running.
        if (!entry || !entry->isEnabled || !MinimalVersionCheck(*entry) || !_remoteTestsKeys.contains(type))
            return NOT_ASSIGNED;
    }
    return shared;
}
