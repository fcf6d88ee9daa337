/*
 * Brings leaderboard rows from different sources into the one LeaderboardEntry form that queries
 * cache. It also names the enum values for cloud function arguments, bounds the cache timeout and
 * unpacks the compressed text in which a cloud function returns rows.
 */
#include "sdk/playfab/leaderboard/LeaderboardModel.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/codec/Base64.h"
#include "engine/core/codec/Compression.h"

namespace Helvanta::PlayFabLeaderboard {

std::string_view NameOf(LeaderboardAggregationMethod method) {
    switch (method) {
        case LeaderboardAggregationMethod::Last: return "Last";
        case LeaderboardAggregationMethod::Minimum: return "Minimum";
        case LeaderboardAggregationMethod::Maximum: return "Maximum";
        case LeaderboardAggregationMethod::Sum: return "Sum";
        // Leaves the switch, so a number cast to the enum that matches no enumerator is also named
        // "Default".
        case LeaderboardAggregationMethod::Default: break;
    }
    return "Default";
}

std::string_view NameOf(AzureServerVersion version) {
    switch (version) {
        case AzureServerVersion::Stable: return "Stable";
        case AzureServerVersion::Update: return "Update";
        case AzureServerVersion::None: break;
    }
    return "None";
}

// A player row has no character: the id stays empty and the name is an empty text, not an absent
// one. Without a profile the avatar is likewise an empty text.
LeaderboardEntry::LeaderboardEntry(const ::PlayFab::PlayerLeaderboardEntry& entry)
    : _displayName(entry.DisplayName),
      _id(entry.PlayFabId),
      _position(entry.Position),
      _value(entry.StatValue),
      _characterName(std::string()),
      _avatar(entry.Profile ? entry.Profile->AvatarUrl : std::string()) {}

LeaderboardEntry::LeaderboardEntry(const ::PlayFab::CharacterLeaderboardEntry& entry)
    : _displayName(entry.DisplayName),
      _id(entry.PlayFabId),
      _position(entry.Position),
      _value(entry.StatValue),
      _characterId(entry.CharacterId),
      _characterName(entry.CharacterName),
      _avatar(std::string()) {}

// The record has no character id, so _characterId stays empty; UpdateCachedStatistic in
// LeaderboardQuery compares against that. Missing display names and player ids become empty texts,
// while a missing character name or avatar stays absent.
LeaderboardEntry::LeaderboardEntry(const CharacterStatisticDBRecord& record)
    : _displayName(record.display_name.value_or("")),
      _id(record.player_id.value_or("")),
      _position(record.position),
      _value(record.stat_value),
      _characterName(record.character_name),
      _avatar(record.avatar_url) {}

LeaderboardEntry::LeaderboardEntry(std::string id, int value, std::string characterId,
                                   std::optional<std::string> characterName)
    : _id(std::move(id)),
      _value(value),
      _characterId(std::move(characterId)),
      _characterName(std::move(characterName)) {}

// Out-of-range values are moved to the nearest bound, not refused: 0.2 becomes 1 and 5000 becomes
// 900.
void LeaderboardsCacheSettings::SetInvalidateAfterTimeout(float seconds) {
    _invalidateAfterTimeout = std::clamp(seconds, MIN_INVALIDATE_TIMEOUT, MAX_INVALIDATE_TIMEOUT);
}

std::string LeaderboardUtils::UncompressStringFromBase64Gzip(const std::string& valueCompressed) {
    const std::optional<std::string> bytes = Base64::Decode(valueCompressed);
    if (!bytes) throw std::invalid_argument("The rows are not Base64.");
    std::optional<std::string> text = Compression::Gunzip(*bytes);
    if (!text) throw std::invalid_argument("The rows are not a gzip stream.");
    return std::move(*text);
}

}  // namespace Helvanta::PlayFabLeaderboard
