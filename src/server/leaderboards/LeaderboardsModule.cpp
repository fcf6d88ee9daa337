#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "server/ServiceModule.h"
#include "server/leaderboards/EventRuns.h"
#include "server/leaderboards/Rivals.h"
#include "server/playfab/PlayFabCall.h"

namespace {

using nlohmann::json;
using PlayFabCall::Call;
using PlayFabCall::Field;
using PlayFabCall::Integer;
using PlayFabCall::Invalid;
using PlayFabCall::Text;

constexpr std::size_t MaxStatisticName = 128;
constexpr std::size_t MaxUpdates = 25;
constexpr std::int64_t MaxRows = 100;
constexpr std::int64_t MaxStart = 1'000'000;
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

struct Row {
    std::string id;
    std::string displayName;
    std::int64_t value = 0;
};

// The statistics of the players and their boards. Every statistic is an event's board: a value belongs to the run it
// was posted in, and a board shows one run, its players and its rivals, best first. Positions are zero-based.
class LeaderboardsModule final : public ServiceModule {
public:
    explicit LeaderboardsModule(ServiceContext& context)
        : _context(context),
          _runs(context.settings.Object("eventBoards")),
          _rivals(context.settings.Object("eventBoards")) {}

    void CreateTables(Storage::Transaction& transaction) override {
        transaction.Execute(
            "CREATE TABLE IF NOT EXISTS lb_values (name TEXT NOT NULL, run INTEGER NOT NULL, account TEXT NOT NULL, "
            "value INTEGER NOT NULL, updated INTEGER NOT NULL, PRIMARY KEY (name, run, account))");
        transaction.Execute("CREATE INDEX IF NOT EXISTS lb_values_account ON lb_values (account, name, run)");
    }

    void AddRoutes(Routes& routes) override {
        PlayFabCall::Add(routes, _context, "UpdatePlayerStatistics", true, [this](Call& call) {
            const json& updates = Field(call.body, "Statistics", json::value_t::array);
            if (updates.size() > MaxUpdates) throw Invalid("Too many statistics in one call.");
            const EventRun run = _runs.At(call.now);
            for (const json& update : updates) {
                if (!update.is_object()) throw Invalid("A statistic is a JSON object.");
                const std::string name = Text(update, "StatisticName", MaxStatisticName);
                const std::int64_t value = Integer(update, "Value", Int32Min, Int32Max);
                call.transaction.Execute(
                    "INSERT INTO lb_values (name, run, account, value, updated) VALUES (?, ?, ?, ?, ?) ON CONFLICT "
                    "(name, run, account) DO UPDATE SET value = excluded.value, updated = excluded.updated",
                    {name, run.id, call.account, value, call.now});
            }
            return json::object();
        });
        PlayFabCall::Add(routes, _context, "GetLeaderboard", true, [this](Call& call) {
            const std::string name = Text(call.body, "StatisticName", MaxStatisticName);
            const std::int64_t start = Integer(call.body, "StartPosition", 0, MaxStart, 0);
            const std::int64_t count = Integer(call.body, "MaxResultsCount", 1, MaxRows, 10);
            const auto latest = call.transaction.QueryValue("SELECT MAX(run) FROM lb_values WHERE name = ?", {name});
            const EventRun run = latest && std::holds_alternative<std::int64_t>(*latest)
                                     ? _runs.WithId(Storage::AsInteger(*latest))
                                     : _runs.At(call.now);
            return Page(Board(call, name, run), start, count, run);
        });
        PlayFabCall::Add(routes, _context, "GetLeaderboardAroundPlayer", true, [this](Call& call) {
            const std::string name = Text(call.body, "StatisticName", MaxStatisticName);
            std::string player = Text(call.body, "PlayFabId", 64, false);
            if (player.empty()) player = call.account;
            const std::int64_t count = Integer(call.body, "MaxResultsCount", 1, MaxRows, 10);
            // The player's own board is that of the run they last posted in, also after it ended.
            const auto own = call.transaction.QueryValue(
                "SELECT MAX(run) FROM lb_values WHERE account = ? AND name = ?", {player, name});
            if (!own || !std::holds_alternative<std::int64_t>(*own)) {
                const EventRun now = _runs.At(call.now);
                return Page(Board(call, name, now), 0, 0, now);
            }
            const EventRun run = _runs.WithId(Storage::AsInteger(*own));
            const std::vector<Row> board = Board(call, name, run);
            const auto at = std::ranges::find(board, player, &Row::id) - board.begin();
            const std::int64_t size = static_cast<std::int64_t>(board.size());
            const std::int64_t start =
                std::clamp<std::int64_t>(at - (count - 1) / 2, 0, std::max<std::int64_t>(0, size - count));
            return Page(board, start, count, run);
        });
    }

private:
    std::vector<Row> Board(Call& call, const std::string& name, const EventRun& run) const {
        std::vector<Row> rows;
        for (const auto& row : call.transaction.Query(
                 "SELECT v.account, v.value, a.display_name FROM lb_values v LEFT JOIN pf_accounts a ON a.id = "
                 "v.account WHERE v.name = ? AND v.run = ?",
                 {name, run.id})) {
            rows.push_back({.id = Storage::AsText(row[0]),
                            .displayName = std::holds_alternative<std::string>(row[2]) ? Storage::AsText(row[2]) : "",
                            .value = Storage::AsInteger(row[1])});
        }
        for (Rivals::Entry& rival : _rivals.On(name, run, call.now))
            rows.push_back(
                {.id = std::move(rival.id), .displayName = std::move(rival.displayName), .value = rival.value});
        std::ranges::sort(
            rows, [](const Row& a, const Row& b) { return a.value != b.value ? a.value > b.value : a.id < b.id; });
        return rows;
    }

    static json Page(const std::vector<Row>& board, std::int64_t start, std::int64_t count, const EventRun& run) {
        json rows = json::array();
        const std::int64_t size = static_cast<std::int64_t>(board.size());
        for (std::int64_t position = start; position < std::min(size, start + count); ++position) {
            const Row& row = board[static_cast<std::size_t>(position)];
            json entry = {{"PlayFabId", row.id}, {"StatValue", row.value}, {"Position", position}};
            json profile = {{"PlayerId", row.id}};
            if (!row.displayName.empty()) entry["DisplayName"] = profile["DisplayName"] = row.displayName;
            entry["Profile"] = std::move(profile);
            rows.push_back(std::move(entry));
        }
        return {{"Leaderboard", std::move(rows)}, {"PlayerCount", size}, {"Version", run.id}};
    }

    ServiceContext& _context;
    EventRuns _runs;
    Rivals _rivals;
};

const ServiceModules::Registration registration("leaderboards", [](ServiceContext& context) {
    return std::make_unique<LeaderboardsModule>(context);
});

}  // namespace
