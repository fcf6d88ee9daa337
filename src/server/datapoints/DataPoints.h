#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Salvage.h"
#include "server/storage/Storage.h"

// The cloud documents: a data point is a JSON object that a player's devices share, with the time of its last save,
// the aliases that tie it to identities (one alias leads to at most one data point) and the access tokens that its
// writers proved their right with. Writes need a token once a data point has an alias. Each session remembers which
// save of a data point it last read or wrote; a write on an older one is blocked, so that no device overwrites
// another's save without having seen it. Once a data point has had an alias, its contents go only to whoever shows one
// of its tokens or to a session that a token was granted to, and new tokens only to a player whom one of its aliases,
// present or former, names: a save whose alias moved on to another device's save stays its player's. An alias is bound
// to a data point, or moves away from the one that holds it, only for whoever proves to be the player that it names.
namespace DataPoints {

// The codes of "Err" that the data-point calls give, besides the checks of every call.
enum Error : int {
    WrongIdStructure = 800,
    AliasNotFound = 801,
    NotFound = 802,
    WrongManageAliasRequest = 803,
    UpdateBlocked = 812,
    AuthorizationFailed = 813,
    InvalidAccessToken = 814,
};

// A refused call: its code, and nothing written.
struct Refusal {
    int error;
};

struct Alias {
    std::string type;
    std::string id;
    bool operator==(const Alias&) const = default;
};

struct Document {
    std::string id;
    nlohmann::json contents = nlohmann::json::object();
    std::int64_t lastSave = 0;
    std::vector<Alias> aliases;
    // Every alias it ever had, the present ones among them.
    std::vector<Alias> everyAlias;
};

void CreateTables(Storage::Transaction& transaction);
// After a damaged database was rebuilt: the aliases held now count as had, and where former ones were lost, so do
// the players whose proofs a data point granted tokens to.
void Salvaged(Storage::Transaction& transaction, const Storage::Salvage& salvage);
// Ids are 32 lower-case hexadecimal digits.
bool IsValidId(std::string_view id);

// Whom a data point that a call makes counts against: its session (and those that take its place), which may make
// at most `most`; past it the call is refused with UpdateBlocked. A game makes its few cloud saves once, on its first
// launch, and keeps their ids.
struct Maker {
    std::int64_t session;
    std::int64_t most;
};

// A new, empty data point.
std::string Create(Storage::Transaction& transaction, const Maker& maker);
// The data point, made empty with a last save of 0 when it is absent; refused for an id of the wrong shape. With
// `session`, the session has seen this save from now on.
Document Read(Storage::Transaction& transaction, const std::string& id, std::optional<std::int64_t> session,
              const Maker& maker);
// The data point that holds the alias, if any.
std::optional<std::string> HolderOf(Storage::Transaction& transaction, const Alias& alias);
// Whether the session or the token may see what the data point holds: anyone while it never had an alias, else a
// session that a token of it was granted to, or whoever shows one of its tokens.
bool MayRead(Storage::Transaction& transaction, const std::string& id, std::int64_t session, const std::string& token);
// The game names a player in its aliases by the digest of the player id, at the end of the alias id.
bool NamesPlayer(const Alias& alias, const std::string& player);

// Refused unless the data point exists and, once it has had an alias, the token is one of its own.
void CheckWriter(Storage::Transaction& transaction, const std::string& id, const std::string& token);
// Replaces the contents, refused as CheckWriter refuses. The last save becomes the time stamp, or one more than the
// last one when that is not later; refused when another session saved since this session last read or wrote, and
// when the last save is the largest stamp, past which it cannot rise.
std::int64_t Update(Storage::Transaction& transaction, const std::string& id, const std::string& token,
                    std::int64_t session, const nlohmann::json& contents, std::int64_t timeStamp);

// Refused with InvalidAccessToken unless `token` was granted to the player that the alias names on a proof of that
// player and, with an id, for that data point. A device proves no one, so a device's token binds no alias.
void CheckBinder(Storage::Transaction& transaction, const std::string& id, const Alias& alias,
                 const std::string& token);
// Binds the alias to the data point; refused when another one holds it, and unless CheckBinder allows it.
void AddAlias(Storage::Transaction& transaction, const std::string& id, const Alias& alias, const std::string& token);
// Unbinds the alias where this data point holds it.
void RemoveAlias(Storage::Transaction& transaction, const std::string& id, const Alias& alias);
// Binds the alias to the data point, taking it from whichever held it; an empty id only unbinds it. Binding it anew
// or taking it from another data point is refused unless CheckBinder allows it. Returns the data point that held it
// before, if another one did.
std::optional<std::string> MoveAlias(Storage::Transaction& transaction, const std::string& id, const Alias& alias,
                                     const std::string& token);
// Every other session must read the data point again before it writes.
void ForgetOtherSessions(Storage::Transaction& transaction, const std::string& id, std::int64_t session);

// A new token for the data point, told to the session; only its digest is kept. `player` is the player whom the
// caller proved to be, or empty for a device, which proves no one.
std::string GrantToken(Storage::Transaction& transaction, const std::string& id, std::int64_t session,
                       const std::string& player);
// A new one-use access code for the data point; only its digest is kept.
std::string GrantAccessCode(Storage::Transaction& transaction, const std::string& id);

}  // namespace DataPoints
