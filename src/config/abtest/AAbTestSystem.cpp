/*
 * Keeps a table from test type to the configuration object that handles it, and joins it with the
 * current tests list and the user's groups to describe the running setup. AwakeSystem fills the
 * table, and the lookups for save keys, analytics and validation go through Configuration.
 * Analytics gets a callback into this object, which RemoveSystem takes back. The list of
 * initialized tests is kept apart from the table and changes only through MarkInitialized and
 * MarkCleaned in the code here.
 */
#include "config/abtest/AAbTestSystem.h"

#include <fmt/format.h>

#include "analytics/AnalyticsSystem.h"
#include "config/abtest/AbTestSettings.h"
#include "config/abtest/TestConfigurations.h"
#include "economy/company/PartialCompanyJson.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowEvents.h"
#include "framework/events/EventsManager.h"
#include "framework/extensions/TaskExtensions.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"

namespace AbTest {

DESCRIBE(AAbTestSystem) { type.Base<GameSystem>(); }

void AAbTestSystem::AwakeSystem() {
    // The table owns the configurations; the other methods hand out plain pointers to them.
    const auto add = [this](AbTestType type, std::unique_ptr<ITestConfiguration> configuration) {
        _testsConfiguration.emplace_back(type, std::move(configuration));
    };
    add(AbTestType::BottomHudBoosterButton, std::make_unique<BoosterButtonTestConfiguration>());
    add(AbTestType::InAppPrices, std::make_unique<InAppPricesTestConfiguration>());
    add(AbTestType::RewardClaimInterstitial, std::make_unique<RewardClaimInterstitialTestConfiguration>());
    add(AbTestType::RewardedInterstitialsRatio, std::make_unique<RewardedInterstitialTestConfiguration>());
    add(AbTestType::ThreeSubscriptionsWindow, std::make_unique<ThreeSubscriptionsWindowTestConfiguration>());
    add(AbTestType::LiveOps, std::make_unique<LiveOpsTestConfiguration>());
    add(AbTestType::AllowInterstitials, std::make_unique<AllowInterstitialsAdTestConfiguration>());
    add(AbTestType::VipOfferVersion, std::make_unique<VipOfferVersionTestConfiguration>());
    add(AbTestType::SeasonPassOfferVersion, std::make_unique<SeasonPassOfferVersionTestConfiguration>());
    add(AbTestType::LuckyWheel, std::make_unique<LuckyWheelTestConfiguration>());
    add(AbTestType::Gadsme, std::make_unique<GadsmeTestConfiguration>());
    add(AbTestType::ProductionBoost, std::make_unique<ProductionBoostTestConfiguration>());
    add(AbTestType::LineBoost, std::make_unique<LineBoostTestConfiguration>());
    // The second round of a boost test reuses the class of the first but has an object of its own,
    // so the two types are found separately.
    add(AbTestType::ProductionBoost2, std::make_unique<ProductionBoostTestConfiguration>());
    add(AbTestType::LineBoost2, std::make_unique<LineBoostTestConfiguration>());
    // Called now in case analytics already exists, and again once gameplay has loaded. Setting the
    // source twice just replaces the callback with an equal one.
    TellAnalytics();
    _subscriptions += EventsManager::AddListener<GameplayLoadedGameEvent>([this] { TellAnalytics(); });
    // Comes last, when the tests registered above can already be found.
    TryGetRemoteTestConfiguration();
}

// Find is used because analytics may not exist at this point. An empty source keeps it from
// calling into a system that has been removed.
void AAbTestSystem::RemoveSystem() {
    _subscriptions.Clear();
    if (const Ref<Analytics::AnalyticsSystem> analytics = Systems::Find<Analytics::AnalyticsSystem>())
        analytics->SetAbTestConfigurationSource({});
}

// Analytics is made later than the tests are read, and names the setup in most of its events.
void AAbTestSystem::TellAnalytics() {
    // A callback is passed rather than the key itself, so the key is worked out at each request
    // and reflects groups assigned in the meantime.
    if (const Ref<Analytics::AnalyticsSystem> analytics = Systems::Find<Analytics::AnalyticsSystem>())
        analytics->SetAbTestConfigurationSource(
            [self = Ref<AAbTestSystem>(this)] { return self ? self->GetAbTestConfigurationKey() : std::string(); });
}

AbTestSettings& AAbTestSystem::Settings() { return AbTestSettings::Current(); }

TestsList& AAbTestSystem::CurrentTests() { return Settings().AvailableTestEntries(); }

// Null for a type that was not registered, which callers have to check. The pointer is good only
// as long as the table keeps the object.
ITestConfiguration* AAbTestSystem::Configuration(AbTestType type) const {
    const auto found = std::ranges::find(_testsConfiguration, type, &Registry::value_type::first);
    return found == _testsConfiguration.end() ? nullptr : found->second.get();
}

void AAbTestSystem::LoadRemoteJsonConfiguration(const std::string& testsJson) {
    if (testsJson.empty()) return;
    try {
        // A list that cannot be read must not stop the game, so the exception ends here as a log
        // entry.
        Settings().LoadActiveTests(testsJson);
    } catch (const std::exception& error) {
        BridgeLog::LogError(
            fmt::format("The remote tests list cannot be read, the current one stays: {}", error.what()),
            LogMessageType::AB_TESTS);
    }
}

// When it returns false, saveKey is left as the caller had it.
bool AAbTestSystem::GetUserGroupPrefsKey(AbTestType testType, PrefsKeysEnum& saveKey) const {
    const ITestConfiguration* configuration = Configuration(testType);
    if (!configuration) return false;
    saveKey = configuration->PrefsSaveKey();
    return true;
}

// Reads the rank from the saved text without loading the company. A missing, empty or unreadable
// save counts as rank 1, so callers cannot tell these from a company that really is at rank 1.
int AAbTestSystem::GetCompanyRank(PrefsKeysEnum saveKey) {
    std::string saved;
    if (!Systems::Get<SaveSystem>()->LoadString(saveKey, saved) || saved.empty()) return 1;
    try {
        const std::optional<PartialCompanyJson> company = PartialCompanyJson::Parse(saved);
        return company ? company->PrestigeLevel() : 1;
    } catch (const std::exception& error) {
        BridgeLog::LogError(error.what(), LogMessageType::FILELOADING);
        return 1;
    }
}

std::vector<std::string> AAbTestSystem::GetEnabledTestAnalyticsKeys() {
    std::vector<std::string> keys;
    for (const AbTestEntry& entry : CurrentTests().Entries()) {
        if (Strings::Trim(entry.testConfigurationKey).empty()) continue;
        const int group = GetUserGroup(entry.key);
        const ITestConfiguration* configuration = Configuration(entry.key);
        // A negative group means that the user takes no part, so the test is left out of the
        // analytics name.
        if (group < 0 || !configuration) continue;
        keys.push_back(configuration->GetAnalyticsKey(entry.testConfigurationKey, group));
    }
    return keys;
}

// Joins the keys in the order of the tests list: "a" and "b" give "a_b". NOT_ASSIGNED stands in
// when no test contributes a key.
std::string AAbTestSystem::GetAbTestConfigurationKey() {
    const std::vector<std::string> keys = GetEnabledTestAnalyticsKeys();
    return keys.empty() ? NOT_ASSIGNED : Strings::Join("_", keys);
}

// The group is passed on as it is, even when negative, unlike in GetEnabledTestAnalyticsKeys; the
// letter is up to the configuration.
std::string AAbTestSystem::GetAbTestConfigurationCode() {
    std::string code;
    for (const AbTestEntry& entry : CurrentTests().Entries())
        if (const ITestConfiguration* configuration = Configuration(entry.key);
            configuration && !entry.testConfigurationKey.empty())
            code += configuration->GetCodeLetter(entry.testConfigurationKey, GetUserGroup(entry.key));
    return code;
}

std::string AAbTestSystem::GetAbTestValidationString() {
    std::string text;
    // Follows the order of initialization, not that of the tests list. A test that is no longer in
    // the list still appears, without its name.
    for (const AbTestType type : _initializedTests) {
        text += "TEST KEY " + Enum::Name(type) + "\n";
        if (const AbTestEntry* entry = CurrentTests().Find(type))
            text += "TEST NAME: " + entry->testConfigurationKey + "\n";
        if (const ITestConfiguration* configuration = Configuration(type)) {
            // 65 is the character code of "A", so group 0 is shown as A and group 1 as B.
            text += fmt::format("GROUP: {}\n", static_cast<char>(GetUserGroup(type) + 65));
            text += "VALIDATION STRING:\n" + configuration->SetupValidationString() + "\n";
        }
        text += "\n";
    }
    return text;
}

// Picks the keys by their declared online type, so a new key declared as AbTests is cleared along
// with the others without a change here.
std::vector<PrefsKeysEnum> AAbTestSystem::AbTestKeys() {
    std::vector<PrefsKeysEnum> keys;
    for (const PrefsKeysEnum key : PrefsKeys::All())
        if (const std::optional<OnlineDataAttribute> online = PrefsKeys::OnlineData(key);
            online && online->KeyType == PrefsTypeEnum::AbTests)
            keys.push_back(key);
    return keys;
}

// Nothing is awaited, so the tests and their saved data may still be in the middle of clearing
// when this returns. Code that needs the keys gone should await ClearAllTestsSavedData.
void AAbTestSystem::ClearAllTests() {
    for (const auto& [type, configuration] : _testsConfiguration) configuration->CleanTest().Forget();
    ClearAllTestsSavedData().Forget();
}

Task<> AAbTestSystem::ClearAllTestsSavedData() {
    std::vector<Task<>> clearing;
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    for (const PrefsKeysEnum key : AbTestKeys()) {
        EngineLog::Info("Clear key " + std::string(PrefsKeys::Name(key)));
        clearing.push_back(save->ClearKeyAsync(key));
    }
    // Waits for all the keys together, so the task completes only once the last of them is
    // cleared.
    co_await WhenAll(std::move(clearing));
}

std::vector<std::pair<AbTestType, ITestConfiguration*>> AAbTestSystem::InInitializationOrder() const {
    std::vector<std::pair<AbTestType, ITestConfiguration*>> ordered;
    for (const auto& [type, configuration] : _testsConfiguration) ordered.emplace_back(type, configuration.get());
    // The sort is stable, so tests of equal order keep the sequence of AwakeSystem: orders 1, 0, 1
    // give the second, the first, then the third.
    std::ranges::stable_sort(ordered, {}, [](const auto& each) { return each.second->InitializationOrder(); });
    return ordered;
}

// Looks only at the main company's key; saves of other companies do not count.
bool AAbTestSystem::HasAnyAssemblySave() { return Systems::Get<SaveSystem>()->KeyExists(PrefsKeysEnum::CompanyMain); }

// Adding a type again changes nothing, so it keeps its first place and is listed once in the
// validation text.
void AAbTestSystem::MarkInitialized(AbTestType type) {
    if (std::ranges::find(_initializedTests, type) == _initializedTests.end()) _initializedTests.push_back(type);
}

// Does nothing for a type that is not in the list.
void AAbTestSystem::MarkCleaned(AbTestType type) { std::erase(_initializedTests, type); }

}  // namespace AbTest
