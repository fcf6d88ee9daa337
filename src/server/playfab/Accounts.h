#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "server/storage/Storage.h"

// The accounts of the account service: who each is, by which identities it is reached, and the tickets of its logins.
// Every operation works inside the caller's transaction. Tickets and codes are kept as digests only.
namespace Accounts {

// The account service's refusal of a request, as the client reads it.
struct Refusal : std::runtime_error {
    Refusal(int status, int code, std::string name, const std::string& message)
        : std::runtime_error(message), status(status), code(code), name(std::move(name)) {}
    int status;
    int code;
    std::string name;
    // What the service keeps of a refused call: written in a transaction of its own once the call's is undone.
    std::function<void(Storage::Transaction&)> kept;
    // For a refusal of pace: the seconds until a try may pass.
    std::optional<std::int64_t> retryAfter;
};

// The codes of the account service's refusals that a bound gives: too many calls for now, too much kept, and the
// service unable to write at all.
inline constexpr int ServiceUnavailable = 1123;
inline constexpr int RateLimitExceeded = 1199;
inline constexpr int OverLimit = 1214;
Refusal TooFast(std::int64_t seconds);
Refusal TooMuch(const std::string& message);

// Kinds of identity. A device may reach one account; an account holds any number of devices but one of the others.
inline constexpr std::string_view Device = "device";
inline constexpr std::string_view GamesPlayer = "games";
inline constexpr std::string_view GoogleAccount = "google";

void CreateTables(Storage::Transaction& transaction);

// Empty when no account has it.
std::string OwnerOf(Storage::Transaction& transaction, std::string_view kind, const std::string& identity);
// The identity of that kind that the account holds; empty when none.
std::string IdentityOf(Storage::Transaction& transaction, const std::string& account, std::string_view kind);
std::string Create(Storage::Transaction& transaction, std::int64_t now);
bool Exists(Storage::Transaction& transaction, const std::string& account);
// Holds the account's row until the transaction ends. A write that counts what its player keeps takes it first, so
// that two such writes of one player run one after the other on a server database as on SQLite, and never both fit
// a bound that only one of them fits beside the other.
void HoldForCount(Storage::Transaction& transaction, const std::string& account);
std::int64_t CreatedAt(Storage::Transaction& transaction, const std::string& account);

// Attaches the identity to the account. When another account owns it, only `force` takes it over; otherwise the
// refusal carries `claimedCode`. An identity that is already the account's is fine.
void Link(Storage::Transaction& transaction, const std::string& account, std::string_view kind,
          const std::string& identity, bool force, int claimedCode);
// Refused with AccountNotLinked when the account holds no such identity (of that value, when one is given).
void Unlink(Storage::Transaction& transaction, const std::string& account, std::string_view kind,
            const std::optional<std::string>& identity = std::nullopt);

// How long the proof of a refused link lets its account merge into the other: the player's choice in between.
inline constexpr std::int64_t MergeProofSeconds = 10 * 60;
// A refused link proved at `now` that the player of `account` holds an identity that `holder` owns: for a while a
// merge of `account` into `holder` is allowed (see MayMergeInto).
void AllowMerge(Storage::Transaction& transaction, const std::string& account, const std::string& holder,
                std::int64_t now);
// Whether `account` may give itself to `holder` now.
bool MayMergeInto(Storage::Transaction& transaction, const std::string& account, const std::string& holder,
                  std::int64_t now);
// The merge settled: no proof of `account`, nor for it, is left.
void ForgetMerges(Storage::Transaction& transaction, const std::string& account);

// A new ticket for the account; the caller hands it out once. In a transaction that may not write (a full disk), the
// ticket is one that the service signs instead of keeping, good for as long as an unseen ticket is.
std::string StartSession(Storage::Transaction& transaction, const std::string& account, std::int64_t now,
                         bool readOnly = false);
// The account of a ticket; refused when it is unknown or has not been seen for `idleSeconds`. A kept ticket counts
// as seen from then on: in a writing transaction at once, else through `seen` when it is given.
std::string AccountOfTicket(Storage::Transaction& transaction, std::string_view ticket, std::int64_t now,
                            std::int64_t idleSeconds, bool writes = false, bool* seen = nullptr);
// Marks the ticket seen now, in a transaction of its own (after a reading call that found it stale).
void SeeTicket(Storage::Transaction& transaction, std::string_view ticket, std::int64_t now);

// Random letters and digits from a source fit for secrets.
std::string NewSecret(std::size_t bytes);

}  // namespace Accounts
