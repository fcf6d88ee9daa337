/*
 * Answers three client calls: one posts values, two read pages of a board. A post writes through
 * `EventBoards` in the call's transaction and then checks how many boards the account is on. A
 * read first settles which run it shows, then hands that run both to the query and to `Page`, so
 * the Version sent is that of the rows. The handlers share one `EventBoards`, built from the
 * service's settings.
 */
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/ServiceModule.h"
#include "server/leaderboards/EventBoards.h"
#include "server/leaderboards/LeaderboardLimits.h"
#include "server/playfab/PlayFabCall.h"

namespace {

using nlohmann::json;
using PlayFabCall::Call;
using PlayFabCall::Field;
using PlayFabCall::Integer;
using PlayFabCall::Invalid;
using PlayFabCall::Text;

// The client's calls on the players' boards (the cloud functions of the boards live beside it).
class LeaderboardsModule final : public ServiceModule {
public:
    // The context is kept by reference, so it must outlive the module.
    explicit LeaderboardsModule(ServiceContext& context) : _context(context), _boards(context.settings) {}

    void CreateTables(Storage::Transaction& transaction) override { EventBoards::CreateTables(transaction); }
    // What the salvage reports is not looked at: the count is made again in either case.
    void Salvaged(Storage::Transaction& transaction, const Storage::Salvage&) override {
        EventBoards::CountAgain(transaction);
    }

    // The handlers capture `this`, so the module must live as long as its routes are called.
    void AddRoutes(Routes& routes) override {
        PlayFabCall::Add(routes, _context, "UpdatePlayerStatistics", true, [this](Call& call) {
            const json& updates = Field(call.body, "Statistics", json::value_t::array);
            if (updates.size() > LeaderboardLimits::MaxUpdates) throw Invalid("Too many statistics in one call.");
            // Comes before the first write, so that the account is already held when its boards
            // are counted below.
            Accounts::HoldForCount(call.transaction, call.account);
            // Entries are written in the order sent, all with the same time. A bad entry throws
            // after those before it were written in this transaction.
            for (const json& update : updates) {
                if (!update.is_object()) throw Invalid("A statistic is a JSON object.");
                const std::string name = Text(update, "StatisticName", LeaderboardLimits::MaxStatisticName);
                const std::int64_t value =
                    Integer(update, "Value", LeaderboardLimits::Int32Min, LeaderboardLimits::Int32Max);
                _boards.Write(call.transaction, name, call.account, value, call.now);
            }
            // Counted after the writes, so that boards new in this call are included. With a bound
            // of 100, a player on 99 boards may add one; adding two gives 101 and throws. DISTINCT
            // counts a name once, however many rows the account has under it.
            const std::int64_t most = call.context.limits->storage.statistics;
            if (!updates.empty() &&
                Storage::AsInteger(
                    call.transaction
                        .QueryValue("SELECT COUNT(DISTINCT name) FROM lb_values WHERE account = ?", {call.account})
                        .value()) > most)
                throw Accounts::TooMuch(fmt::format("A player posts on at most {} boards.", most));
            return json::object();
        });
        PlayFabCall::AddReading(routes, _context, "GetLeaderboard", [this](Call& call) {
            const std::string name = Text(call.body, "StatisticName", LeaderboardLimits::MaxStatisticName);
            const std::int64_t start = Integer(call.body, "StartPosition", 0, LeaderboardLimits::MaxStart, 0);
            const std::int64_t count = Integer(call.body, "MaxResultsCount", 1, LeaderboardLimits::MaxRows, 10);
            const EventRun run = _boards.Latest(call.transaction, name, call.now);
            return Page(_boards.Read(call.transaction, name, run, call.now, start, count), run);
        });
        PlayFabCall::AddReading(routes, _context, "GetLeaderboardAroundPlayer", [this](Call& call) {
            const std::string name = Text(call.body, "StatisticName", LeaderboardLimits::MaxStatisticName);
            // The id may be left out; an empty one stands for the caller.
            std::string player = Text(call.body, "PlayFabId", 64, false);
            if (player.empty()) player = call.account;
            const std::int64_t count = Integer(call.body, "MaxResultsCount", 1, LeaderboardLimits::MaxRows, 10);
            // The player's own board is that of the run they last posted in, also after it ended.
            const std::optional<EventRun> own = _boards.Own(call.transaction, name, player);
            if (!own) {
                // A player with no run on this board has no place to centre on, so zero rows of
                // the current run are asked for. The answer still has its PlayerCount and Version.
                const EventRun now = _boards.At(call.now);
                return Page(_boards.Read(call.transaction, name, now, call.now, 0, 0), now);
            }
            return Page(_boards.Around(call.transaction, name, *own, call.now, player, count), *own);
        });
    }

private:
    // Rows must come in board order without gaps, because positions are only counted up from
    // `first`: three rows from 40 get 40, 41 and 42, even where values are equal.
    static json Page(const EventBoards::Page& rows, const EventRun& run) {
        json page = json::array();
        std::int64_t position = rows.first;
        for (const EventBoards::Row& row : rows.rows) {
            json entry = {{"PlayFabId", row.id}, {"StatValue", row.value}, {"Position", position++}};
            json profile = {{"PlayerId", row.id}};
            // An empty name is left out, not sent as "". A name that is there goes into both the
            // entry and its profile.
            if (!row.displayName.empty()) entry["DisplayName"] = profile["DisplayName"] = row.displayName;
            if (!row.avatarUrl.empty()) profile["AvatarUrl"] = row.avatarUrl;
            // Moved in last, once every field of the profile is set.
            entry["Profile"] = std::move(profile);
            page.push_back(std::move(entry));
        }
        return {{"Leaderboard", std::move(page)}, {"PlayerCount", rows.size}, {"Version", run.id}};
    }

    ServiceContext& _context;
    EventBoards _boards;
};

// Registers the module while static objects are constructed, before the service asks for it by
// name; nothing else here refers to the class.
const ServiceModules::Registration registration("leaderboards", [](ServiceContext& context) {
    return std::make_unique<LeaderboardsModule>(context);
});

}  // namespace
