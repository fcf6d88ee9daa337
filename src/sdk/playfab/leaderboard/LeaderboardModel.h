#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/playfab/PlayFabModels.h"

// The rows the SDK keeps of a board, and the settings that every cached read of the boards shares.
namespace Helvanta::PlayFabLeaderboard {

enum class LeaderboardAggregationMethod : int { Default = 0, Last = 1, Minimum = 2, Maximum = 3, Sum = 4 };
enum class AzureServerVersion : int { None = 0, Stable = 1, Update = 2 };

// As the cloud functions take them: by name.
std::string_view NameOf(LeaderboardAggregationMethod method);
std::string_view NameOf(AzureServerVersion version);

// One row of a character board as the cloud function answers it. Only the fields the reader fills are ever set.
struct CharacterStatisticDBRecord {
    std::optional<std::string> id;
    std::optional<std::string> character_name;
    std::optional<std::string> player_id;
    std::optional<std::string> display_name;
    int stat_value = 0;
    std::optional<std::string> avatar_url;
    std::optional<std::string> stat_name;
    std::optional<std::string> country_code;
    int position = 0;
};

// One cached row. Position is as the source gave it until the service's read adds one.
class LeaderboardEntry {
public:
    explicit LeaderboardEntry(const ::PlayFab::PlayerLeaderboardEntry& entry);
    explicit LeaderboardEntry(const ::PlayFab::CharacterLeaderboardEntry& entry);
    explicit LeaderboardEntry(const CharacterStatisticDBRecord& record);
    LeaderboardEntry(std::string id, int value, std::string characterId, std::optional<std::string> characterName);

    const std::string& DisplayName() const { return _displayName; }
    const std::string& Id() const { return _id; }
    int Position() const { return _position; }
    int Value() const { return _value; }
    const std::string& CharacterId() const { return _characterId; }
    const std::optional<std::string>& CharacterName() const { return _characterName; }
    const std::optional<std::string>& Avatar() const { return _avatar; }

    void SetValue(int value) { _value = value; }
    void SetPosition(int position) { _position = position; }

private:
    std::string _displayName;
    std::string _id;
    int _position = 0;
    int _value = 0;
    std::string _characterId;
    std::optional<std::string> _characterName;
    std::optional<std::string> _avatar;
};

// How long cached rows stay fresh, shared by the service and all its queries.
class LeaderboardsCacheSettings {
public:
    static constexpr float MIN_INVALIDATE_TIMEOUT = 1.0f;
    static constexpr float MAX_INVALIDATE_TIMEOUT = 900.0f;
    static constexpr float DEFAULT_INVALIDATE_TIMEOUT = 60.0f;

    // Every read fetches anew.
    bool InvalidateAlways = false;

    float InvalidateAfterTimeout() const { return _invalidateAfterTimeout; }
    // Kept within [MIN_INVALIDATE_TIMEOUT, MAX_INVALIDATE_TIMEOUT] seconds.
    void SetInvalidateAfterTimeout(float seconds);

private:
    float _invalidateAfterTimeout = DEFAULT_INVALIDATE_TIMEOUT;
};

// What goes with every read and push.
struct LeaderboardRequestSettings {
    std::optional<std::map<std::string, std::string>> CustomTags;
    std::optional<int> Version;
    LeaderboardAggregationMethod AggregationMethod = LeaderboardAggregationMethod::Default;
};

namespace LeaderboardUtils {
// Base64 of a gzip stream of UTF-8 text, back to the text. Throws std::invalid_argument when it is neither.
std::string UncompressStringFromBase64Gzip(const std::string& valueCompressed);
}  // namespace LeaderboardUtils

}  // namespace Helvanta::PlayFabLeaderboard
