#include "server/leaderboards/EventBoards.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/ServiceSettings.h"

namespace {

std::string TextOrEmpty(const Storage::Value& value) {
    return std::holds_alternative<std::string>(value) ? Storage::AsText(value) : std::string();
}

}  // namespace

EventBoards::EventBoards(const ServiceSettings& settings)
    : _runs(settings.Object("eventBoards")), _rivals(settings.Object("eventBoards")) {}

std::int64_t EventBoards::Write(Storage::Transaction& transaction, const std::string& name, const std::string& account,
                                std::int64_t value, std::int64_t now, Aggregation aggregation) const {
    const EventRun run = _runs.At(now);
    // One statement that meets the stored value inside the database: two first posts of one player at once then both
    // count, since the one that finds the other's row waits for it and combines with what it holds.
    const char* stands = "excluded.value";
    switch (aggregation) {
        case Aggregation::Last: break;
        case Aggregation::Minimum:
            stands = "CASE WHEN excluded.value < lb_values.value THEN excluded.value ELSE lb_values.value END";
            break;
        case Aggregation::Maximum:
            stands = "CASE WHEN excluded.value > lb_values.value THEN excluded.value ELSE lb_values.value END";
            break;
        // Statistics are 32-bit: a sum stops at their bounds.
        case Aggregation::Sum:
            stands =
                "CASE WHEN lb_values.value + excluded.value > 2147483647 THEN 2147483647 "
                "WHEN lb_values.value + excluded.value < -2147483648 THEN -2147483648 "
                "ELSE lb_values.value + excluded.value END";
            break;
    }
    const auto written = transaction.QueryValue(
        fmt::format("INSERT INTO lb_values (name, run, account, value, updated) VALUES (?, ?, ?, ?, ?) ON CONFLICT "
                    "(name, run, account) DO UPDATE SET value = {}, updated = excluded.updated RETURNING value",
                    stands),
        {name, run.id, account, value, now});
    return Storage::AsInteger(written.value());
}

EventRun EventBoards::Latest(Storage::Transaction& transaction, const std::string& name, std::int64_t now) const {
    const auto latest = transaction.QueryValue("SELECT MAX(run) FROM lb_values WHERE name = ?", {name});
    return latest && std::holds_alternative<std::int64_t>(*latest) ? _runs.WithId(Storage::AsInteger(*latest))
                                                                   : _runs.At(now);
}

std::optional<EventRun> EventBoards::Own(Storage::Transaction& transaction, const std::string& name,
                                         const std::string& player) const {
    const auto own =
        transaction.QueryValue("SELECT MAX(run) FROM lb_values WHERE account = ? AND name = ?", {player, name});
    if (!own || !std::holds_alternative<std::int64_t>(*own)) return std::nullopt;
    return _runs.WithId(Storage::AsInteger(*own));
}

std::vector<EventBoards::Row> EventBoards::Rows(Storage::Transaction& transaction, const std::string& name,
                                                const EventRun& run, std::int64_t now) const {
    std::vector<Row> rows;
    for (const auto& row : transaction.Query(
             "SELECT v.account, v.value, a.display_name, a.avatar_url FROM lb_values v LEFT JOIN pf_accounts a ON "
             "a.id = v.account WHERE v.name = ? AND v.run = ?",
             {name, run.id})) {
        rows.push_back({.id = Storage::AsText(row[0]),
                        .displayName = TextOrEmpty(row[2]),
                        .avatarUrl = TextOrEmpty(row[3]),
                        .value = Storage::AsInteger(row[1])});
    }
    for (Rivals::Entry& rival : _rivals.On(name, run, now))
        rows.push_back({.id = std::move(rival.id),
                        .displayName = std::move(rival.displayName),
                        .avatarUrl = {},
                        .value = rival.value});
    std::ranges::sort(rows,
                      [](const Row& a, const Row& b) { return a.value != b.value ? a.value > b.value : a.id < b.id; });
    return rows;
}

std::int64_t EventBoards::PositionOf(const std::vector<Row>& rows, const std::string& player) {
    return std::ranges::find(rows, player, &Row::id) - rows.begin();
}

std::int64_t EventBoards::AroundStart(const std::vector<Row>& rows, const std::string& player, std::int64_t count) {
    const std::int64_t size = static_cast<std::int64_t>(rows.size());
    const std::int64_t at = PositionOf(rows, player);
    if (at == size) return 0;
    return std::clamp<std::int64_t>(at - (count - 1) / 2, 0, std::max<std::int64_t>(0, size - count));
}
