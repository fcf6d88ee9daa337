#pragma once

#include <cstdint>
#include <string>

#include "server/storage/Storage.h"

// The game-services side of the phone's sign-in: a player id is claimed by the first secret that asks for a code for
// it, and only that secret gets codes for it later. Each code is good for one login within ten minutes, and stands
// for its player id alone, so no one can log in as another's.
namespace ServerAuthCodes {

inline constexpr std::int64_t LifetimeSeconds = 600;

void CreateTables(Storage::Transaction& transaction);
bool IsValidPlayerId(std::string_view id);
// Refused (Accounts::Refusal) for a bad id or secret, or an id that another secret holds.
std::string Mint(Storage::Transaction& transaction, const std::string& playerId, const std::string& displayName,
                 const std::string& secret, std::int64_t now);
// The player id of a code, which is spent by it; refused when it is unknown, spent or late.
std::string Redeem(Storage::Transaction& transaction, const std::string& code, std::int64_t now);
std::string DisplayNameOf(Storage::Transaction& transaction, const std::string& playerId);

}  // namespace ServerAuthCodes
