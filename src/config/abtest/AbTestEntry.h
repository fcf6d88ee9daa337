#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/reflection/Enum.h"
#include "save/PrefsKeysEnum.h"

namespace AbTest {

// The tests that remote configuration can put a player in. The numbers reach saves and remote values.
enum class AbTestType {
    BaseLine = -1,
    RewardClaimInterstitial = 7,
    BottomHudBoosterButton = 8,
    InAppPrices = 9,
    RewardedInterstitialsRatio = 11,
    ThreeSubscriptionsWindow = 12,
    LiveOps = 13,
    AllowInterstitials = 14,
    VipOfferVersion = 15,
    SeasonPassOfferVersion = 16,
    LuckyWheel = 17,
    Gadsme = 18,
    ProductionBoost = 19,
    LineBoost = 20,
    ProductionBoost2 = 21,
    LineBoost2 = 22
};
DESCRIBE_ENUM(AbTestType, BaseLine, RewardClaimInterstitial, BottomHudBoosterButton, InAppPrices,
              RewardedInterstitialsRatio, ThreeSubscriptionsWindow, LiveOps, AllowInterstitials, VipOfferVersion,
              SeasonPassOfferVersion, LuckyWheel, Gadsme, ProductionBoost, LineBoost, ProductionBoost2, LineBoost2);

enum class Platform { Android = 1, iOS = 2, Other = 4, All = 2147483647 };
DESCRIBE_ENUM(Platform, Android, iOS, Other, All);
FLAG_OPERATORS(Platform);

// What becomes of a player who is in a test that is no longer enabled for him.
enum class TestDisablePolicy { CleanTest = 0, StayInTest = 1, CleanTestAfterRankUp = 2 };
DESCRIBE_ENUM(TestDisablePolicy, CleanTest, StayInTest, CleanTestAfterRankUp);

// Where the tests and their groups come from.
enum class ABTRemoteSource { WebConfig = 0, Firebase = 1 };
DESCRIBE_ENUM(ABTRemoteSource, WebConfig, Firebase);

// A group: -1 is outside the test, 0, 1, 2 ... are its groups.
constexpr int NoGroup = -1;

// One test of a tests list, as remote configuration or the shipped settings give it.
struct AbTestEntry {
    REFLECTED_RECORD(AbTestEntry);

    bool CleanAfterRankUp() const { return testDisablePolicy == TestDisablePolicy::CleanTestAfterRankUp; }
    // Whether the weights of the hashed groups add up to one, give or take a hundredth.
    static bool ValidateGroupsChanceSum(const std::vector<float>& chances);

    std::optional<Platform> platform;
    // The lowest first-launch version that may enter; empty for any.
    std::string minimalVersion;
    AbTestType key = static_cast<AbTestType>(0);
    std::string uniqueTestName;
    bool isEnabled = true;
    bool isForNewUsers = false;
    TestDisablePolicy testDisablePolicy = TestDisablePolicy::CleanTest;
    std::string testConfigurationKey;
    PrefsKeysEnum lastPlayerRankKey = static_cast<PrefsKeysEnum>(0);
    bool isEventCompanyTest = false;
    int group = NoGroup;
    std::optional<std::vector<float>> groupChances;
};

// The tests in list order, keyed by their type. A type listed twice keeps its first place and its last entry.
class TestsList {
public:
    TestsList() = default;
    explicit TestsList(const std::vector<AbTestEntry>& entries);
    // {"tests": [...]}, enums as numbers or names. Throws DataError for text that is no tests list.
    static TestsList Parse(std::string_view json);
    std::string ToJson() const;

    const AbTestEntry* Find(AbTestType type) const;
    AbTestEntry* Find(AbTestType type);
    bool Contains(AbTestType type) const { return Find(type) != nullptr; }
    const std::vector<AbTestEntry>& Entries() const { return _entries; }
    bool Empty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }

private:
    std::vector<AbTestEntry> _entries;
};

// Sent once the tests that came from remote configuration have been applied.
struct ABTestSetupGameEvent {};

// Test types written as remote values do: names in exact case or numbers, separated by commas, blanks ignored.
// Anything that names no test is left out.
std::vector<AbTestType> ParseAbTestKeysString(std::string_view text);
bool IsDefined(AbTestType type);

}  // namespace AbTest

namespace Analytics {

// A test that the player entered against its rules, or could not enter: analytics reports it.
struct AbTestAssignError {
    static constexpr const char* OLD_USER = "old_user";
    static constexpr const char* FORCED_TESTS = "forced_tests";

    std::string assign_error_value;
    AbTest::AbTestType test_id{};
};

}  // namespace Analytics
