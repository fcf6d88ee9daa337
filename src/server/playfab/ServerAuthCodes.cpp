/*
 * Issues and redeems login codes for player ids, storing secrets and codes only as SHA-256
 * digests. Mint ties an id to a secret in gs_players and puts a new code in gs_codes; Redeem takes
 * that code out again and gives back the id, which DisplayNameOf can turn into a name. All of it
 * runs in the caller's transaction and needs CreateTables to have run first. Mint and Redeem take
 * the time as `now`, in seconds, and must be given the same clock.
 */
#include "server/playfab/ServerAuthCodes.h"

#include <algorithm>

#include "engine/core/codec/Hash.h"
#include "server/playfab/Accounts.h"

namespace ServerAuthCodes {
namespace {

constexpr int InvalidParams = 1000;
constexpr int InvalidServerAuthCode = 1400;
constexpr int PlayerIdClaimed = 1402;

// True for empty text too, so callers check the length themselves. The cast matters because
// std::isalnum is undefined for most negative values, which a plain char can hold.
bool IsAlphanumeric(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Compares digests without stopping at the first difference.
bool SameDigest(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

void CreateTables(Storage::Transaction& transaction) {
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS gs_players (player_id TEXT PRIMARY KEY, secret_digest TEXT NOT NULL, "
        "display_name TEXT NOT NULL)");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS gs_codes (digest TEXT PRIMARY KEY, player_id TEXT NOT NULL, expires BIGINT NOT "
        "NULL)");
}

bool IsValidPlayerId(std::string_view id) {
    // The length check keeps a bare "g_" out, since all_of accepts an empty rest. At most 38
    // characters may follow the prefix.
    return id.size() > 2 && id.size() <= 40 && id.starts_with("g_") &&
           std::ranges::all_of(id.substr(2), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

std::string Mint(Storage::Transaction& transaction, const std::string& playerId, const std::string& displayName,
                 const std::string& secret, std::int64_t now) {
    if (!IsValidPlayerId(playerId))
        throw Accounts::Refusal(400, InvalidParams, "InvalidParams", "A player id is g_ and capitals or digits.");
    if (secret.size() < 16 || secret.size() > 64 || !IsAlphanumeric(secret))
        throw Accounts::Refusal(400, InvalidParams, "InvalidParams", "The secret is 16 to 64 letters or digits.");
    if (displayName.size() > 64)
        throw Accounts::Refusal(400, InvalidParams, "InvalidParams", "The display name is too long.");
    const std::string digest = Hash::Sha256(secret);
    const auto held = transaction.QueryValue("SELECT secret_digest FROM gs_players WHERE player_id = ?", {playerId});
    // The display name is stored only with the first claim; a later call with the same secret
    // leaves it as it was.
    if (!held) {
        transaction.Execute("INSERT INTO gs_players (player_id, secret_digest, display_name) VALUES (?, ?, ?)",
                            {playerId, digest, displayName.empty() ? playerId : displayName});
    } else if (!SameDigest(Storage::AsText(*held), digest)) {
        throw Accounts::Refusal(403, PlayerIdClaimed, "PlayerIdClaimed", "Another player holds this id.");
    }
    // Uses the same comparison as Redeem, so only codes that it would refuse anyway are removed.
    transaction.Execute("DELETE FROM gs_codes WHERE expires < ?", {now});
    // Redeem accepts only letters and digits, so what NewSecret makes has to stay within them.
    std::string code = Accounts::NewSecret(16);
    transaction.Execute("INSERT INTO gs_codes (digest, player_id, expires) VALUES (?, ?, ?)",
                        {Hash::Sha256(code), playerId, now + LifetimeSeconds});
    return code;
}

std::string Redeem(Storage::Transaction& transaction, const std::string& code, std::int64_t now) {
    if (code.empty() || code.size() > 128 || !IsAlphanumeric(code))
        throw Accounts::Refusal(400, InvalidServerAuthCode, "InvalidServerAuthCode", "The code is not one of ours.");
    const std::string digest = Hash::Sha256(code);
    // Spent in the statement that finds it, so that two logins with one code never both find it.
    const auto rows = transaction.Query("DELETE FROM gs_codes WHERE digest = ? RETURNING player_id, expires", {digest});
    // A code minted at 1000 expires at 1600: it still works at 1600 and is late at 1601.
    if (rows.empty() || Storage::AsInteger(rows[0][1]) < now)
        throw Accounts::Refusal(400, InvalidServerAuthCode, "InvalidServerAuthCode",
                                "The code is unknown, spent or late.");
    return Storage::AsText(rows[0][0]);
}

std::string DisplayNameOf(Storage::Transaction& transaction, const std::string& playerId) {
    const auto name = transaction.QueryValue("SELECT display_name FROM gs_players WHERE player_id = ?", {playerId});
    // Empty means an unknown id, because Mint stores the id itself in place of an empty name.
    return name ? Storage::AsText(*name) : std::string();
}

}  // namespace ServerAuthCodes
