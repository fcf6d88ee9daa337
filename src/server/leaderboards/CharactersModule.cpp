/*
 * Keeps players' characters in one table and their statistics in another, one value for each board
 * and character, and ranks the boards by query rather than storing positions. Calls reach it in
 * two ways: as routes, which name a character by its id, and as functions, which name it by its
 * character name; both write through WriteStatistics. Reads join the values with the character and
 * its account, pass through Rows and leave as JSON. Positions count from 0, and ties go to the
 * lower character id, an order that the queries, PositionOf and the index must share.
 */
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/ServiceModule.h"
#include "server/leaderboards/FunctionResults.h"
#include "server/leaderboards/LeaderboardLimits.h"
#include "server/playfab/Accounts.h"
#include "server/playfab/PlayFabCall.h"

namespace {

using nlohmann::json;
using PlayFabCall::Call;
using PlayFabCall::Field;
using PlayFabCall::Integer;
using PlayFabCall::Invalid;
using PlayFabCall::ShownName;
using PlayFabCall::Text;

// One character's row on a character board.
struct CharacterRow {
    std::string characterId;
    std::string characterName;
    std::string characterType;
    std::string account;
    // Empty when the account has no row or no name, as is the address below.
    std::string displayName;
    std::string avatarUrl;
    // Wider than what is written: WriteStatistics holds each value to the 32-bit range.
    std::int64_t value = 0;
};

// The account's columns come from a LEFT JOIN, so they are null when the account has no row; that
// becomes an empty string here.
std::string TextOrEmpty(const Storage::Value& value) {
    return std::holds_alternative<std::string>(value) ? Storage::AsText(value) : std::string();
}

// A character board: every character that has the statistic, best first (ties by character id), read along the
// index of its order, so that a page or a standing costs what it shows rather than the whole board. Character boards
// belong to no event run: their values stand until they are written again.
constexpr std::string_view RowColumns = "SELECT c.id, c.name, c.type, c.account, a.display_name, a.avatar_url, v.value";

// Reads the columns by number, so `found` must come from a query that begins with RowColumns, and
// a change in the order there must be made here too.
std::vector<CharacterRow> Rows(const std::vector<Storage::Row>& found) {
    std::vector<CharacterRow> rows;
    for (const Storage::Row& row : found)
        rows.push_back({.characterId = Storage::AsText(row[0]),
                        .characterName = Storage::AsText(row[1]),
                        .characterType = Storage::AsText(row[2]),
                        .account = Storage::AsText(row[3]),
                        .displayName = TextOrEmpty(row[4]),
                        .avatarUrl = TextOrEmpty(row[5]),
                        .value = Storage::AsInteger(row[6])});
    return rows;
}

// At most `count` rows from `start` on.
std::vector<CharacterRow> BoardPage(Storage::Transaction& transaction, const std::string& statistic, std::size_t start,
                                    std::size_t count) {
    // The inner query cuts the page out of the values alone, so only the rows of that page are
    // joined. The outer query sorts again, as a join need not keep the order of its subquery. It
    // must use the aliases c, a and v, which RowColumns names.
    return Rows(transaction.Query(
        std::string(RowColumns) +
            " FROM (SELECT character, value FROM ch_values WHERE name = ? ORDER BY value DESC, character LIMIT ? "
            "OFFSET ?) v JOIN ch_characters c ON c.id = v.character LEFT JOIN pf_accounts a ON a.id = c.account "
            "ORDER BY v.value DESC, v.character",
        {statistic, static_cast<std::int64_t>(count), static_cast<std::int64_t>(start)}));
}

std::size_t BoardSize(Storage::Transaction& transaction, const std::string& statistic) {
    // A COUNT without GROUP BY gives one row even for a board that nobody is on, so a value is
    // there to take, and an unknown statistic has size 0.
    return static_cast<std::size_t>(Storage::AsInteger(
        transaction.QueryValue("SELECT COUNT(*) FROM ch_values WHERE name = ?", {statistic}).value()));
}

// Where the character with that value stands: the rows ahead of it.
std::size_t PositionOf(Storage::Transaction& transaction, const std::string& statistic, const std::string& characterId,
                       std::int64_t value) {
    const auto count = [&](const char* sql, std::vector<Storage::Value> values) {
        return Storage::AsInteger(transaction.QueryValue(sql, values).value());
    };
    // First the higher values, then the equal ones with a lower id. With a at 90, b and c at 80
    // and d at 70, c has one above it and one tie before it, and so stands at 2. The comparison
    // must match the ORDER BY of BoardPage, or a character's standing would differ from its place
    // on the page.
    return static_cast<std::size_t>(
        count("SELECT COUNT(*) FROM ch_values WHERE name = ? AND value > ?", {statistic, value}) +
        count("SELECT COUNT(*) FROM ch_values WHERE name = ? AND value = ? AND character < ?",
              {statistic, value, characterId}));
}

// A row does not know its place, so the caller gives it: Page counts on from its start, while the
// list of a player's own characters asks PositionOf for each.
json Entry(const CharacterRow& row, std::size_t position) {
    return {
        {"CharacterId", row.characterId}, {"CharacterName", row.characterName}, {"CharacterType", row.characterType},
        {"DisplayName", row.displayName}, {"PlayFabId", row.account},           {"Position", position},
        {"StatValue", row.value}};
}

json Page(Storage::Transaction& transaction, const std::string& statistic, std::size_t start, std::size_t count) {
    json page = json::array();
    // The first row has the position `start` itself, as positions count from 0. PlayerCount below
    // is the size of the whole board, not of the page, so a start past the end gives no rows but
    // still the full count.
    std::size_t position = start;
    for (const CharacterRow& row : BoardPage(transaction, statistic, start, count))
        page.push_back(Entry(row, position++));
    return {{"Leaderboard", std::move(page)}, {"PlayerCount", BoardSize(transaction, statistic)}};
}

// The first position of a page of `count` that holds the character near its middle; 0 for one not on the board.
std::size_t Around(Storage::Transaction& transaction, const std::string& statistic, const std::string& characterId,
                   std::size_t count) {
    // The value is looked up first because PositionOf needs it and does not check that the
    // character is on the board.
    const auto value = transaction.QueryValue("SELECT value FROM ch_values WHERE name = ? AND character = ?",
                                              {statistic, characterId});
    if (!value) return 0;
    const std::size_t at = PositionOf(transaction, statistic, characterId, Storage::AsInteger(*value));
    const std::size_t size = BoardSize(transaction, statistic);
    // `count` must be at least 1, or the subtraction would wrap round. For an even count the
    // character stands just before the middle: with 10 there are 4 rows ahead of it and 5 behind.
    const std::size_t half = (count - 1) / 2;
    const std::size_t last = size > count ? size - count : 0;
    // Both ends are clamped so that a page stays full where the board allows it. With a count of
    // 10 on a board of 30, position 12 starts the page at 8, position 2 starts it at 0, and
    // position 27 would start it at 23 but is held to 20. A board shorter than the page starts at
    // 0.
    return std::min(at > half ? at - half : 0, last);
}

// The caller's character of that id; refused when it is another's or nobody's.
void RequireOwn(Call& call, const std::string& characterId) {
    const auto owner = call.transaction.QueryValue("SELECT account FROM ch_characters WHERE id = ?", {characterId});
    if (!owner)
        throw Accounts::Refusal(404, BoardRefusals::CharacterNotFound, "CharacterNotFound", "No such character.");
    if (Storage::AsText(*owner) != call.account)
        throw Accounts::Refusal(403, BoardRefusals::NotOwn, "NotOwnCharacter", "The character is another player's.");
}

std::string GrantCharacter(Call& call, const std::string& name, const std::string& type) {
    constexpr std::int64_t MaxCharacters = 100;
    // Comes before the count, as both the limit and the new ordinal rest on that number.
    Accounts::HoldForCount(call.transaction, call.account);
    const auto owned =
        call.transaction.QueryValue("SELECT COUNT(*) FROM ch_characters WHERE account = ?", {call.account});
    // With 99 characters the call goes on and makes the hundredth, with the ordinal 99; with 100
    // it is refused.
    if (owned && Storage::AsInteger(*owned) >= MaxCharacters) throw Invalid("A player holds at most 100 characters.");
    const std::string id = Accounts::NewSecret(8);
    // The ordinal keeps the order of characters made within one second.
    call.transaction.Execute(
        "INSERT INTO ch_characters (id, account, name, type, created, ordinal) VALUES (?, ?, ?, ?, ?, ?)",
        {id, call.account, name, type, call.now, owned ? Storage::AsInteger(*owned) : 0});
    return id;
}

// The statistics of one of the caller's characters. The boards that a player's characters post on together are
// bounded as the player's own are.
void WriteStatistics(Call& call, const std::string& characterId, const json& statistics) {
    // Checked before anything is written, so an oversized call costs no queries.
    if (statistics.size() > LeaderboardLimits::MaxUpdates) throw Invalid("Too many statistics in one call.");
    Accounts::HoldForCount(call.transaction, call.account);
    for (const auto& [name, value] : statistics.items()) {
        // The length is in bytes, not letters. The character is taken as unsigned so that the
        // bytes of UTF-8 past ASCII do not count as negative and fall below 0x20. Refusing control
        // characters also rules out a NUL, which would cut the name short when it is passed on as
        // a C string below.
        if (name.empty() || name.size() > LeaderboardLimits::MaxStatisticName ||
            std::ranges::any_of(name, [](unsigned char c) { return c < 0x20; }))
            throw Invalid("A statistic's name is empty, too long or holds a control character.");
        // A second write replaces the first even when the new value is lower: the board shows the
        // last value, not the best. The conflict rests on the table's primary key of name and
        // character.
        call.transaction.Execute(
            "INSERT INTO ch_values (name, character, value, updated) VALUES (?, ?, ?, ?) ON CONFLICT (name, "
            "character) DO UPDATE SET value = excluded.value, updated = excluded.updated",
            {name, characterId,
             Integer(statistics, name.c_str(), LeaderboardLimits::Int32Min, LeaderboardLimits::Int32Max), call.now});
    }
    // Counted after the writes, so that new boards are included and an update of a known one adds
    // nothing. DISTINCT counts a board once however many of the player's characters are on it:
    // with a limit of 3, one character on A and B and another on B and C pass, and a post on D
    // makes 4 and is refused. By then the rows are written, so the refusal must undo the
    // transaction to leave no trace. An empty list writes nothing and skips the count.
    const std::int64_t most = call.context.limits->storage.statistics;
    if (!statistics.empty() &&
        Storage::AsInteger(call.transaction
                               .QueryValue("SELECT COUNT(DISTINCT v.name) FROM ch_values v JOIN ch_characters c ON "
                                           "c.id = v.character WHERE c.account = ?",
                                           {call.account})
                               .value()) > most)
        throw Accounts::TooMuch(fmt::format("A player's characters post on at most {} boards.", most));
}

// The caller's first character of that name, made when they have none. Aggregation is always the last value.
std::string OwnCharacterNamed(Call& call, const std::string& name) {
    // Names are not unique within an account, since GrantCharacterToUser makes a new character on
    // each call. The oldest is taken, with the ordinal deciding within one second, so that
    // repeated calls by name keep writing to the same character.
    const auto found = call.transaction.QueryValue(
        "SELECT id FROM ch_characters WHERE account = ? AND name = ? ORDER BY created, ordinal LIMIT 1",
        {call.account, name});
    // A character made this way has its name as its type too, as the function's call gives no item
    // to take one from.
    return found ? Storage::AsText(*found) : GrantCharacter(call, name, name);
}

// "GetCharacterStatistics": the board of the characters of that name, each row with its player.
json GetCharacterStatistics(Call& call, const json& parameter) {
    if (!parameter.is_object()) throw Invalid("The function takes an object.");
    const std::string statistic = Text(parameter, "StatisticName", LeaderboardLimits::MaxStatisticName);
    const std::string characterName = Text(parameter, "CharacterName", LeaderboardLimits::MaxCharacterName);
    json result = json::array();
    // If the board holds a Knight at 90, a Mage at 80 and a Knight at 70, a call for Knight gives
    // the two Knights 0 and 1, while GetCharacterLeaderboard shows them at 0 and 2.
    std::size_t position = 0;
    // Positions count among the characters of that name alone.
    for (const CharacterRow& row : Rows(call.transaction.Query(
             std::string(RowColumns) +
                 " FROM ch_values v JOIN ch_characters c ON c.id = v.character LEFT JOIN pf_accounts a ON a.id = "
                 "c.account WHERE v.name = ? AND c.name = ? ORDER BY v.value DESC, v.character LIMIT ?",
             {statistic, characterName, static_cast<std::int64_t>(LeaderboardLimits::MaxRows)})))
        result.push_back({{"player_id", row.account},
                          {"display_name", row.displayName},
                          {"position", position++},
                          {"stat_value", row.value},
                          {"avatar_url", row.avatarUrl}});
    return PackedRows(result);
}

// "UpdateCharacterStatistics": the caller's character of CharacterName (made when missing) takes the statistics. A
// PlayFabId of anyone but the caller is refused.
json UpdateCharacterStatistics(Call& call, const json& parameter) {
    if (!parameter.is_object()) throw Invalid("The function takes an object.");
    const std::string player = Text(parameter, "PlayFabId", 64, false);
    // An empty PlayFabId stands for the caller; the writes below go to the caller's account in
    // either case.
    if (!player.empty() && player != call.account)
        throw Accounts::Refusal(403, BoardRefusals::NotOwn, "NotOwnStatistics",
                                "A player writes their own statistics only.");
    const std::string characterName = ShownName(parameter, "CharacterName", LeaderboardLimits::MaxCharacterName);
    // Needs no RequireOwn, as the character is looked up or made under the caller's own account.
    WriteStatistics(call, OwnCharacterNamed(call, characterName),
                    Field(parameter, "StatisticsList", json::value_t::object));
    return json();
}

const PlayFabCall::Function getCharacterStatistics("GetCharacterStatistics", GetCharacterStatistics);
// Shares its name with a route below but not its way of finding the character: this one goes by
// name and makes a missing one, while the route goes by id and refuses an unknown one.
const PlayFabCall::Function updateCharacterStatistics("UpdateCharacterStatistics", UpdateCharacterStatistics);

// The players' characters and the boards of their statistics.
class CharactersModule final : public ServiceModule {
public:
    explicit CharactersModule(ServiceContext& context) : _context(context) {}

    void CreateTables(Storage::Transaction& transaction) override {
        transaction.Execute(
            "CREATE TABLE IF NOT EXISTS ch_characters (id TEXT PRIMARY KEY, account TEXT NOT NULL, name TEXT NOT "
            "NULL, type TEXT NOT NULL, created BIGINT NOT NULL, ordinal BIGINT NOT NULL DEFAULT 0)");
        // CREATE TABLE IF NOT EXISTS leaves a table that is already there as it is, so one without
        // the column gets it here. Its existing rows take the ordinal 0 and are then ordered by
        // their creation time alone.
        if (!transaction.HasColumn("ch_characters", "ordinal"))
            transaction.Execute("ALTER TABLE ch_characters ADD COLUMN ordinal BIGINT NOT NULL DEFAULT 0");
        transaction.Execute("CREATE INDEX IF NOT EXISTS ch_characters_account ON ch_characters (account, name)");
        // The primary key keeps one value for each character on a board and is what the upsert in
        // WriteStatistics conflicts on.
        transaction.Execute(
            "CREATE TABLE IF NOT EXISTS ch_values (name TEXT NOT NULL, character TEXT NOT NULL, value BIGINT NOT "
            "NULL, updated BIGINT NOT NULL, PRIMARY KEY (name, character))");
        // A board's order, which its pages and standings are read along.
        transaction.Execute("CREATE INDEX IF NOT EXISTS ch_values_order ON ch_values (name, value DESC, character)");
    }

    void AddRoutes(Routes& routes) override {
        PlayFabCall::Add(routes, _context, "GetAllUsersCharacters", true, [](Call& call) {
            std::string player = Text(call.body, "PlayFabId", 64, false);
            // An empty id means the caller. The query needs no LIMIT, as GrantCharacter holds each
            // account to 100 characters.
            if (player.empty()) player = call.account;
            json characters = json::array();
            for (const auto& row : call.transaction.Query(
                     "SELECT id, name, type FROM ch_characters WHERE account = ? ORDER BY created, ordinal", {player}))
                characters.push_back({{"CharacterId", Storage::AsText(row[0])},
                                      {"CharacterName", Storage::AsText(row[1])},
                                      {"CharacterType", Storage::AsText(row[2])}});
            return json{{"Characters", std::move(characters)}};
        });
        // The catalogue's item names the character's type; this service sells nothing, so any item will do.
        PlayFabCall::Add(routes, _context, "GrantCharacterToUser", true, [](Call& call) {
            // Makes a new character on every call, even when the player has one of that name
            // already.
            const std::string name = ShownName(call.body, "CharacterName", LeaderboardLimits::MaxCharacterName);
            const std::string item = Text(call.body, "ItemId", LeaderboardLimits::MaxCharacterName);
            const std::string id = GrantCharacter(call, name, item);
            return json{{"CharacterId", id}, {"CharacterType", item}, {"Result", true}};
        });
        PlayFabCall::Add(routes, _context, "UpdateCharacterStatistics", true, [](Call& call) {
            const std::string characterId = Text(call.body, "CharacterId", 64);
            // Must come before the write, which trusts the id it is given.
            RequireOwn(call, characterId);
            WriteStatistics(call, characterId, Field(call.body, "CharacterStatistics", json::value_t::object));
            return json::object();
        });
        PlayFabCall::AddReading(routes, _context, "GetCharacterLeaderboard", [](Call& call) {
            const std::string statistic = Text(call.body, "StatisticName", LeaderboardLimits::MaxStatisticName);
            // Taken as a position from 0, so 0 begins with the best. The lower bounds here keep
            // the casts to an unsigned size below from turning a negative number into a huge one.
            const auto start = Integer(call.body, "StartPosition", 0, LeaderboardLimits::MaxStart, 0);
            const auto count = Integer(call.body, "MaxResultsCount", 1, LeaderboardLimits::MaxRows, 10);
            return Page(call.transaction, statistic, static_cast<std::size_t>(start), static_cast<std::size_t>(count));
        });
        PlayFabCall::Add(routes, _context, "GetLeaderboardAroundCharacter", true, [](Call& call) {
            const std::string characterId = Text(call.body, "CharacterId", 64);
            const std::string statistic = Text(call.body, "StatisticName", LeaderboardLimits::MaxStatisticName);
            // The lower bound of 1 is what Around relies on when it subtracts one from the count.
            const auto count =
                static_cast<std::size_t>(Integer(call.body, "MaxResultsCount", 1, LeaderboardLimits::MaxRows, 10));
            // The character may be anyone's, as this only reads. One that is not on the board gets
            // the first page.
            return Page(call.transaction, statistic, Around(call.transaction, statistic, characterId, count), count);
        });
        PlayFabCall::Add(routes, _context, "GetLeaderboardForUserCharacters", true, [](Call& call) {
            const std::string statistic = Text(call.body, "StatisticName", LeaderboardLimits::MaxStatisticName);
            json own = json::array();
            // Begins with the caller's characters and joins their values, so a character without
            // the statistic is left out. The positions are those on the whole board, 4 and 17 say,
            // not 0 and 1, and cost two counts for each row.
            for (const CharacterRow& row : Rows(call.transaction.Query(
                     std::string(RowColumns) +
                         " FROM ch_characters c JOIN ch_values v ON v.name = ? AND v.character = c.id LEFT JOIN "
                         "pf_accounts a ON a.id = c.account WHERE c.account = ? ORDER BY v.value DESC, v.character",
                     {statistic, call.account})))
                own.push_back(Entry(row, PositionOf(call.transaction, statistic, row.characterId, row.value)));
            return json{{"Leaderboard", std::move(own)}, {"PlayerCount", BoardSize(call.transaction, statistic)}};
        });
    }

private:
    // Held by reference and used by the routes' calls, so the context must outlive the module.
    ServiceContext& _context;
};

// Set up with the file's other statics; the module itself is made only when the function is called
// with a context.
const ServiceModules::Registration registration("characters", [](ServiceContext& context) {
    return std::make_unique<CharactersModule>(context);
});

}  // namespace
