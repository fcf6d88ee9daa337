/*
 * Provides two cloud functions on the boards, one that reads rows and one that writes the caller's
 * values. Each checks its parameter, builds an `EventBoards` from the settings for that call and
 * works in the call's transaction. Both answer with an array that `PackedRows` turns into a
 * string, so a caller must unpack it before reading any field.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/ServiceSettings.h"
#include "server/leaderboards/EventBoards.h"
#include "server/leaderboards/FunctionResults.h"
#include "server/leaderboards/LeaderboardLimits.h"
#include "server/playfab/PlayFabCall.h"

namespace {

using nlohmann::json;
using PlayFabCall::Call;
using PlayFabCall::Integer;
using PlayFabCall::Invalid;
using PlayFabCall::Text;

// Passes the same object through. The functions below call it only for the check, before any field
// is looked up.
const json& ObjectOf(const json& parameter) {
    if (!parameter.is_object()) throw Invalid("The function takes an object.");
    return parameter;
}

// Names are matched by exact case, so "sum" is refused. A missing method, "Default" and "Last" all
// mean `Last`.
EventBoards::Aggregation AggregationOf(const json& parameter) {
    const std::string method = Text(parameter, "AggregationMethod", 16, false);
    if (method == "Minimum") return EventBoards::Aggregation::Minimum;
    if (method == "Maximum") return EventBoards::Aggregation::Maximum;
    if (method == "Sum") return EventBoards::Aggregation::Sum;
    if (method.empty() || method == "Default" || method == "Last") return EventBoards::Aggregation::Last;
    throw Invalid("No such way to aggregate a statistic.");
}

// "GetPlayerStatistics": the top of a board from StartPosition, or the rows around PlayFabId on the board of the run
// they last posted in. Boards are open to every player, so the id may be anyone's. The service keeps no tournament
// groups or countries: a tournament board, or one of a country, is the whole board.
json GetPlayerStatistics(Call& call, const json& parameter) {
    ObjectOf(parameter);
    const std::string name = Text(parameter, "StatisticName", LeaderboardLimits::MaxStatisticName);
    const std::string player = Text(parameter, "PlayFabId", 64, false);
    const std::int64_t start = Integer(parameter, "StartPosition", 0, LeaderboardLimits::MaxStart, 0);
    const std::int64_t count = Integer(parameter, "MaxResultsCount", 1, LeaderboardLimits::MaxRows, 10);
    const EventBoards boards(call.context.settings);

    // Stays empty when a player is named who has no run on this board; the answer is then a packed
    // empty array. StartPosition counts only when no player is named.
    EventBoards::Page rows;
    if (player.empty()) {
        rows = boards.Read(call.transaction, name, boards.Latest(call.transaction, name, call.now), call.now, start,
                           count);
    } else if (const std::optional<EventRun> own = boards.Own(call.transaction, name, player)) {
        rows = boards.Around(call.transaction, name, *own, call.now, player, count);
    }
    json result = json::array();
    // Positions count up from the page's first, so the rows must already be in board order.
    std::int64_t position = rows.first;
    for (const EventBoards::Row& row : rows.rows) {
        // Every field is sent in each row, with an empty string for a name or avatar that is not
        // there.
        result.push_back({{"display_name", row.displayName},
                          {"play_fab_id", row.id},
                          {"position", position++},
                          {"stat_value", row.value},
                          {"profile", {{"avatar_url", row.avatarUrl}}}});
    }
    return PackedRows(result);
}

// "UpdatePlayerStatistics": writes the caller's statistics (the login's account; a PlayFabId of anyone else is
// refused) as AggregationMethod says, and answers where each then stands.
json UpdatePlayerStatistics(Call& call, const json& parameter) {
    ObjectOf(parameter);
    // An id is only compared with the login's account; the writes below use `call.account`, so
    // leaving it out changes nothing.
    const std::string player = Text(parameter, "PlayFabId", 64, false);
    if (!player.empty() && player != call.account)
        throw Accounts::Refusal(403, BoardRefusals::NotOwn, "NotOwnStatistics",
                                "A player writes their own statistics only.");
    // The object maps names to values, so a name occurs once in a call. The JSON library keeps
    // keys sorted, and the answer's rows, which carry no name, follow that order and not the order
    // sent.
    const json& statistics = PlayFabCall::Field(parameter, "StatisticsList", json::value_t::object);
    if (statistics.size() > LeaderboardLimits::MaxUpdates) throw Invalid("Too many statistics in one call.");
    // Settled before the first write, so that an unknown method is refused with nothing written.
    const EventBoards::Aggregation aggregation = AggregationOf(parameter);
    const EventBoards boards(call.context.settings);

    json result = json::array();
    for (const auto& [name, value] : statistics.items()) {
        // The names are keys here, not values that `Text` could read, so they are checked by hand.
        // The `unsigned char` matters: as a signed char, each byte of a non-ASCII UTF-8 letter
        // would be negative and pass for a control character.
        if (name.empty() || name.size() > LeaderboardLimits::MaxStatisticName ||
            std::ranges::any_of(name, [](unsigned char c) { return c < 0x20; }))
            throw Invalid("A statistic's name is empty, too long or holds a control character.");
        // The range bounds the posted number; the value answered is the one `Write` gives back
        // after aggregation.
        const std::int64_t stands =
            boards.Write(call.transaction, name, call.account,
                         Integer(statistics, name.c_str(), LeaderboardLimits::Int32Min, LeaderboardLimits::Int32Max),
                         call.now, aggregation);
        // Asked after the write, so that the position takes the new value into account, and on the
        // run that the call's time falls to.
        result.push_back(
            {{"position", boards.Standing(call.transaction, name, boards.At(call.now), call.now, call.account)},
             {"stat_value", stands}});
    }
    return PackedRows(result);
}

// These objects register the functions by name as they are constructed at start-up; the functions
// have no other caller here.
const PlayFabCall::Function getPlayerStatistics("GetPlayerStatistics", GetPlayerStatistics);
const PlayFabCall::Function updatePlayerStatistics("UpdatePlayerStatistics", UpdatePlayerStatistics);

}  // namespace
