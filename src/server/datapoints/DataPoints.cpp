#include "server/datapoints/DataPoints.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/codec/Hash.h"
#include "server/api/Sessions.h"

namespace DataPoints {

namespace {

using Storage::AsInteger;
using Storage::AsText;

bool Exists(Storage::Transaction& transaction, const std::string& id) {
    return transaction.QueryValue("SELECT 1 FROM datapoints WHERE id = ?", {id}).has_value();
}

// Whether an alias ever held the data point: one that lost its aliases still belongs to its players.
bool WasAliased(Storage::Transaction& transaction, const std::string& id) {
    return transaction.QueryValue("SELECT 1 FROM datapoint_alias_history WHERE datapoint = ?", {id}).has_value();
}

void Bind(Storage::Transaction& transaction, const std::string& id, const Alias& alias) {
    transaction.Execute("INSERT INTO datapoint_aliases (type, alias, datapoint) VALUES (?, ?, ?)",
                        {alias.type, alias.id, id});
    transaction.Execute(
        "INSERT INTO datapoint_alias_history (datapoint, type, alias) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
        {id, alias.type, alias.id});
}

// Every alias that a data point holds now counts among those it ever had.
void RecordPresentAliases(Storage::Transaction& transaction) {
    transaction.Execute(
        "INSERT INTO datapoint_alias_history (datapoint, type, alias) SELECT datapoint, type, alias "
        "FROM datapoint_aliases WHERE true ON CONFLICT DO NOTHING");
}

bool IsTokenOf(Storage::Transaction& transaction, const std::string& id, const std::string& token) {
    // Only digests are kept; comparing one digest with a stored one by the database tells nothing of the token.
    return !token.empty() && transaction
                                 .QueryValue("SELECT 1 FROM datapoint_tokens WHERE datapoint = ? AND digest = ?",
                                             {id, Hash::Sha256(token)})
                                 .has_value();
}

// A session's mark is the number of saves of the data point that it last saw.
void Mark(Storage::Transaction& transaction, const std::string& id, std::int64_t session, std::int64_t saves) {
    transaction.Execute(
        "INSERT INTO datapoint_sessions (datapoint, session, saves) VALUES (?, ?, ?) "
        "ON CONFLICT (datapoint, session) DO UPDATE SET saves = excluded.saves",
        {id, session, saves});
}

}  // namespace

void CreateTables(Storage::Transaction& transaction) {
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS datapoints (id TEXT PRIMARY KEY, contents TEXT NOT NULL, "
        "last_save BIGINT NOT NULL, saves BIGINT NOT NULL)");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS datapoint_aliases (type TEXT NOT NULL, alias TEXT NOT NULL, "
        "datapoint TEXT NOT NULL, PRIMARY KEY (type, alias))");
    transaction.Execute("CREATE INDEX IF NOT EXISTS datapoint_aliases_holder ON datapoint_aliases (datapoint)");
    // The session that made each data point, for the bound on how many one makes; none for those made before it.
    if (!transaction.HasColumn("datapoints", "made_by"))
        transaction.Execute("ALTER TABLE datapoints ADD COLUMN made_by BIGINT");
    transaction.Execute("CREATE INDEX IF NOT EXISTS datapoints_maker ON datapoints (made_by)");
    // Every alias that each data point ever had, kept when the alias moves on. A database made before this table
    // knows no former aliases, so the ones held then start each data point's history.
    const bool historyIsNew = !transaction.HasColumn("datapoint_alias_history", "datapoint");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS datapoint_alias_history (datapoint TEXT NOT NULL, type TEXT NOT NULL, "
        "alias TEXT NOT NULL, PRIMARY KEY (datapoint, type, alias))");
    if (historyIsNew) RecordPresentAliases(transaction);
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS datapoint_tokens (datapoint TEXT NOT NULL, digest TEXT NOT NULL, "
        "PRIMARY KEY (datapoint, digest))");
    // The player that a token was granted to, for tokens granted on a proof of identity.
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS datapoint_token_players (digest TEXT PRIMARY KEY, player TEXT NOT NULL)");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS datapoint_readers (datapoint TEXT NOT NULL, session BIGINT NOT NULL, "
        "PRIMARY KEY (datapoint, session))");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS datapoint_sessions (datapoint TEXT NOT NULL, session BIGINT NOT NULL, "
        "saves BIGINT NOT NULL, PRIMARY KEY (datapoint, session))");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS datapoint_access_codes (digest TEXT PRIMARY KEY, datapoint TEXT NOT NULL, "
        "used BIGINT NOT NULL DEFAULT 0)");
}

void Salvaged(Storage::Transaction& transaction, const Storage::Salvage& salvage) {
    RecordPresentAliases(transaction);
    if (salvage.Whole("datapoint_alias_history")) return;
    // An alias is bound only with a token that was granted on the proof of the player it names, so such a token tells
    // of a player whom a lost row may have named. That player stands in the history by the digest that alias ids end
    // with, under a type that no alias has: the data point stays closed to devices and open to that player.
    for (const Storage::Row& row : transaction.Query(
             "SELECT DISTINCT t.datapoint, p.player FROM datapoint_tokens t "
             "JOIN datapoint_token_players p ON p.digest = t.digest "
             "WHERE NOT EXISTS (SELECT 1 FROM datapoint_alias_history h WHERE h.datapoint = t.datapoint)"))
        transaction.Execute(
            "INSERT INTO datapoint_alias_history (datapoint, type, alias) VALUES (?, '', ?) ON CONFLICT DO NOTHING",
            {AsText(row.at(0)), "salvaged_" + Hash::Md5(AsText(row.at(1)))});
    EngineLog::Warning(
        "[service] Not every former alias of the cloud saves could be read back: a save whose alias had moved on "
        "before the damage, and whose player's tokens went with it, may be open again to a device");
}

bool IsValidId(std::string_view id) {
    return id.size() == 32 &&
           std::ranges::all_of(id, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

namespace {

void Make(Storage::Transaction& transaction, const std::string& id, const Maker& maker) {
    // Behind the session's row, so that parallel calls of one session count one after the other.
    transaction.Execute("UPDATE sessions SET started = started WHERE number = ?", {maker.session});
    if (AsInteger(
            transaction.QueryValue("SELECT COUNT(*) FROM datapoints WHERE made_by = ?", {maker.session}).value()) >=
        maker.most)
        throw Refusal{UpdateBlocked};
    transaction.Execute("INSERT INTO datapoints (id, contents, last_save, saves, made_by) VALUES (?, '{}', 0, 0, ?)",
                        {id, maker.session});
}

}  // namespace

std::string Create(Storage::Transaction& transaction, const Maker& maker) {
    std::string id = Sessions::NewId();
    Make(transaction, id, maker);
    return id;
}

Document Read(Storage::Transaction& transaction, const std::string& id, std::optional<std::int64_t> session,
              const Maker& maker) {
    if (!IsValidId(id)) throw Refusal{WrongIdStructure};
    if (!Exists(transaction, id)) Make(transaction, id, maker);
    const Storage::Row row =
        transaction.Query("SELECT contents, last_save, saves FROM datapoints WHERE id = ?", {id}).at(0);
    Document document{
        .id = id, .contents = nlohmann::json::parse(AsText(row[0]), nullptr, false), .lastSave = AsInteger(row[1])};
    if (!document.contents.is_object()) document.contents = nlohmann::json::object();
    for (const Storage::Row& alias :
         transaction.Query("SELECT type, alias FROM datapoint_aliases WHERE datapoint = ? ORDER BY type, alias", {id}))
        document.aliases.push_back({AsText(alias[0]), AsText(alias[1])});
    for (const Storage::Row& alias : transaction.Query(
             "SELECT type, alias FROM datapoint_alias_history WHERE datapoint = ? ORDER BY type, alias", {id}))
        document.everyAlias.push_back({AsText(alias[0]), AsText(alias[1])});
    if (session) Mark(transaction, id, *session, AsInteger(row[2]));
    return document;
}

std::optional<std::string> HolderOf(Storage::Transaction& transaction, const Alias& alias) {
    const std::optional<Storage::Value> holder = transaction.QueryValue(
        "SELECT datapoint FROM datapoint_aliases WHERE type = ? AND alias = ?", {alias.type, alias.id});
    if (!holder) return std::nullopt;
    return AsText(*holder);
}

bool MayRead(Storage::Transaction& transaction, const std::string& id, std::int64_t session, const std::string& token) {
    return !WasAliased(transaction, id) || IsTokenOf(transaction, id, token) ||
           transaction.QueryValue("SELECT 1 FROM datapoint_readers WHERE datapoint = ? AND session = ?", {id, session})
               .has_value();
}

bool NamesPlayer(const Alias& alias, const std::string& player) { return alias.id.ends_with("_" + Hash::Md5(player)); }

void CheckWriter(Storage::Transaction& transaction, const std::string& id, const std::string& token) {
    if (!IsValidId(id)) throw Refusal{WrongIdStructure};
    // Whether it exists and whether an alias holds it, in one trip to the database: a save asks this every time.
    const std::vector<Storage::Row> found = transaction.Query(
        "SELECT EXISTS (SELECT 1 FROM datapoint_alias_history WHERE datapoint = datapoints.id) FROM datapoints "
        "WHERE id = ?",
        {id});
    if (found.empty()) throw Refusal{NotFound};
    if (AsInteger(found.front().at(0)) != 0 && !IsTokenOf(transaction, id, token)) throw Refusal{InvalidAccessToken};
}

std::int64_t Update(Storage::Transaction& transaction, const std::string& id, const std::string& token,
                    std::int64_t session, const nlohmann::json& contents, std::int64_t timeStamp) {
    if (!IsValidId(id)) throw Refusal{WrongIdStructure};
    // The row is locked as its count is read, so that of two sessions on one save (in two service processes, say) the
    // second reads the count that the first wrote; whether an alias holds it comes in the same trip.
    const std::vector<Storage::Row> found = transaction.Query(
        "UPDATE datapoints SET saves = saves WHERE id = ? RETURNING last_save, saves, "
        "EXISTS (SELECT 1 FROM datapoint_alias_history WHERE datapoint = datapoints.id)",
        {id});
    if (found.empty()) throw Refusal{NotFound};
    const Storage::Row& row = found.front();
    if (AsInteger(row[2]) != 0 && !IsTokenOf(transaction, id, token)) throw Refusal{InvalidAccessToken};
    const std::int64_t lastSave = AsInteger(row[0]);
    const std::int64_t saves = AsInteger(row[1]);
    // Read after the lock: a statement of its own sees what the writer before this one committed.
    const std::optional<Storage::Value> seen = transaction.QueryValue(
        "SELECT saves FROM datapoint_sessions WHERE datapoint = ? AND session = ?", {id, session});
    // A data point that nobody saved yet may be written by anyone who knows it.
    if (saves > 0 && (!seen || AsInteger(*seen) != saves)) throw Refusal{UpdateBlocked};
    // The time of the last save rises strictly: a device whose clock runs behind moves it on by one, and one that
    // the largest stamp ends can rise no further, so that a save after it is blocked, never stamped with a number
    // that wrapped.
    if (timeStamp <= lastSave && lastSave == std::numeric_limits<std::int64_t>::max()) throw Refusal{UpdateBlocked};
    const std::int64_t saved = std::max(timeStamp, lastSave + 1);
    transaction.Execute("UPDATE datapoints SET contents = ?, last_save = ?, saves = ? WHERE id = ?",
                        {contents.dump(), saved, saves + 1, id});
    Mark(transaction, id, session, saves + 1);
    return saved;
}

void CheckBinder(Storage::Transaction& transaction, const std::string& id, const Alias& alias,
                 const std::string& token) {
    const std::optional<Storage::Value> player =
        token.empty() ? std::nullopt
                      : transaction.QueryValue("SELECT player FROM datapoint_token_players WHERE digest = ?",
                                               {Hash::Sha256(token)});
    if (!player || !NamesPlayer(alias, AsText(*player)) || (!id.empty() && !IsTokenOf(transaction, id, token)))
        throw Refusal{InvalidAccessToken};
}

void AddAlias(Storage::Transaction& transaction, const std::string& id, const Alias& alias, const std::string& token) {
    const std::optional<std::string> holder = HolderOf(transaction, alias);
    if (holder == id) return;
    if (holder) throw Refusal{WrongManageAliasRequest};
    CheckBinder(transaction, id, alias, token);
    Bind(transaction, id, alias);
}

void RemoveAlias(Storage::Transaction& transaction, const std::string& id, const Alias& alias) {
    transaction.Execute("DELETE FROM datapoint_aliases WHERE type = ? AND alias = ? AND datapoint = ?",
                        {alias.type, alias.id, id});
}

std::optional<std::string> MoveAlias(Storage::Transaction& transaction, const std::string& id, const Alias& alias,
                                     const std::string& token) {
    std::optional<std::string> holder = HolderOf(transaction, alias);
    // Knowing a player's alias is no right over it, neither to take it from where it is nor to bind it anew.
    if (holder != id && (holder || !id.empty())) CheckBinder(transaction, id, alias, token);
    transaction.Execute("DELETE FROM datapoint_aliases WHERE type = ? AND alias = ?", {alias.type, alias.id});
    if (!id.empty()) Bind(transaction, id, alias);
    if (holder == id) return std::nullopt;
    return holder;
}

void ForgetOtherSessions(Storage::Transaction& transaction, const std::string& id, std::int64_t session) {
    transaction.Execute("DELETE FROM datapoint_sessions WHERE datapoint = ? AND session != ?", {id, session});
}

std::string GrantToken(Storage::Transaction& transaction, const std::string& id, std::int64_t session,
                       const std::string& player) {
    std::string token = Sessions::NewId();
    const std::string digest = Hash::Sha256(token);
    transaction.Execute("INSERT INTO datapoint_tokens (datapoint, digest) VALUES (?, ?)", {id, digest});
    if (!player.empty())
        transaction.Execute("INSERT INTO datapoint_token_players (digest, player) VALUES (?, ?)", {digest, player});
    transaction.Execute(
        "INSERT INTO datapoint_readers (datapoint, session) VALUES (?, ?) ON CONFLICT (datapoint, session) DO NOTHING",
        {id, session});
    return token;
}

std::string GrantAccessCode(Storage::Transaction& transaction, const std::string& id) {
    // Twelve of the id's hexadecimal digits, upper-case: short enough to type, 48 bits of chance.
    std::string code = Sessions::NewId().substr(0, 12);
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return std::toupper(c); });
    transaction.Execute("INSERT INTO datapoint_access_codes (digest, datapoint) VALUES (?, ?)",
                        {Hash::Sha256(code), id});
    return code;
}

}  // namespace DataPoints
