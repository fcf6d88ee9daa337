/*
 * Holds the data side of the A/B tests: how an entry and a tests list map to JSON, and how remote
 * text becomes test types. Parse reads the JSON into a plain record and passes its entries to the
 * TestsList constructor, which merges repeated types, so a parsed list has one entry per type.
 * ToJson goes the other way with the same options.
 */
#include "config/abtest/AbTestEntry.h"

#include <cmath>
#include <numeric>

#include "engine/core/NumberFormat.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/JsonMapping.h"

namespace AbTest {

DESCRIBE(AbTestEntry) {
    type.Field("platform", &AbTestEntry::platform)
        .Field("minimalVersion", &AbTestEntry::minimalVersion)
        .Field("key", &AbTestEntry::key)
        .Field("uniqueTestName", &AbTestEntry::uniqueTestName)
        .Field("isEnabled", &AbTestEntry::isEnabled)
        .Field("isForNewUsers", &AbTestEntry::isForNewUsers)
        .Field("testDisablePolicy", &AbTestEntry::testDisablePolicy)
        .Field("testConfigurationKey", &AbTestEntry::testConfigurationKey)
        .Field("lastPlayerRankKey", &AbTestEntry::lastPlayerRankKey)
        .Field("isEventCompanyTest", &AbTestEntry::isEventCompanyTest)
        .Field("group", &AbTestEntry::group)
        .Field("groupChances", &AbTestEntry::groupChances);
}

namespace {

// The shape of a tests list on the wire.
struct AbTestsList {
    REFLECTED_RECORD(AbTestsList);
    std::vector<AbTestEntry> tests;
};

// Remote lists come from other versions of the game: a field this one does not know is no reason to drop the list.
constexpr JsonOptions ListOptions{.enumsAsNumbers = true, .unknownIsError = false};

}  // namespace

DESCRIBE(AbTestsList) { type.Field("tests", &AbTestsList::tests); }

bool AbTestEntry::ValidateGroupsChanceSum(const std::vector<float>& chances) {
    // The tolerance absorbs rounding in the weights: 0.5, 0.3 and 0.195 sum to 0.995 and pass, 0.5
    // and 0.45 sum to 0.95 and fail. An empty list sums to 0 and fails too.
    return std::abs(std::accumulate(chances.begin(), chances.end(), 0.0F) - 1.0F) < 0.01F;
}

TestsList::TestsList(const std::vector<AbTestEntry>& entries) {
    for (const AbTestEntry& entry : entries) {
        // Entries with types 17, 20, 17 give two entries: the third one overwrites the first in
        // place, so 17 still comes before 20.
        if (AbTestEntry* known = Find(entry.key)) {
            *known = entry;
        } else {
            _entries.push_back(entry);
        }
    }
}

TestsList TestsList::Parse(std::string_view json) {
    AbTestsList list;
    FromJsonText(json, list, ListOptions);
    return TestsList(list.tests);
}

std::string TestsList::ToJson() const { return ToJsonText(AbTestsList{_entries}, ListOptions); }

const AbTestEntry* TestsList::Find(AbTestType type) const {
    const auto found = std::ranges::find(_entries, type, &AbTestEntry::key);
    // The pointer leads into the vector, so it must not be kept across a call that adds entries,
    // clears the list or assigns another one.
    return found == _entries.end() ? nullptr : &*found;
}

AbTestEntry* TestsList::Find(AbTestType type) { return const_cast<AbTestEntry*>(std::as_const(*this).Find(type)); }

bool IsDefined(AbTestType type) {
    // An enum class takes any int by cast, so numbers read from text or a save have to be checked
    // against the declared values.
    const std::vector<AbTestType> types = Enum::Values<AbTestType>();
    return std::ranges::find(types, type) != types.end();
}

std::vector<AbTestType> ParseAbTestKeysString(std::string_view text) {
    std::string compact;
    // isspace is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    std::vector<AbTestType> types;
    for (const std::string& part : Strings::Split(compact, ',', Strings::Empty::Remove)) {
        std::optional<AbTestType> type;
        for (const AbTestType each : Enum::Values<AbTestType>())
            if (Enum::Name(each) == part) type = each;
        // A part is read as a number only when no name matched. "LuckyWheel, 20,17,99" gives
        // LuckyWheel and LineBoost: 17 is LuckyWheel again, and 99 is no declared type.
        if (!type)
            if (const std::optional<int> number = NumberFormat::TryParseInt(part))
                type = static_cast<AbTestType>(*number);
        if (type && IsDefined(*type) && std::ranges::find(types, *type) == types.end()) types.push_back(*type);
    }
    return types;
}

}  // namespace AbTest
