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

namespace {

// The counts of a board's players by value band, at three widths: a band of the first holds 2^22 values, of the
// second 2^11, of the third one. A value's key is its distance from the lowest 32-bit value.
constexpr std::int64_t Lowest = 2'147'483'648;
constexpr int WideShift = 22, NarrowShift = 11;

void Bump(Storage::Transaction& transaction, const std::string& name, std::int64_t run, std::int64_t value,
          std::int64_t delta) {
    const std::int64_t key = value + Lowest;
    for (const auto& [level, bucket] :
         {std::pair{1, key >> WideShift}, std::pair{2, key >> NarrowShift}, std::pair{3, key}})
        transaction.Execute(
            "INSERT INTO lb_counts (name, run, level, bucket, players) VALUES (?, ?, ?, ?, ?) ON CONFLICT (name, run, "
            "level, bucket) DO UPDATE SET players = lb_counts.players + excluded.players",
            {name, run, std::int64_t{level}, bucket, delta});
}

std::int64_t Combined(EventBoards::Aggregation aggregation, std::int64_t stored, std::int64_t value) {
    switch (aggregation) {
        case EventBoards::Aggregation::Last: return value;
        case EventBoards::Aggregation::Minimum: return std::min(stored, value);
        case EventBoards::Aggregation::Maximum: return std::max(stored, value);
        // Statistics are 32-bit: a sum stops at their bounds.
        case EventBoards::Aggregation::Sum: return std::clamp<std::int64_t>(stored + value, -Lowest, Lowest - 1);
    }
    return value;
}

std::int64_t StoredPlayers(Storage::Transaction& transaction, const std::string& name, std::int64_t run) {
    return Storage::AsInteger(
        transaction
            .QueryValue("SELECT COALESCE(SUM(players), 0) FROM lb_counts WHERE name = ? AND run = ? AND level = 1",
                        {name, run})
            .value());
}

EventBoards::Row RowOf(const Storage::Row& row) {
    return {.id = Storage::AsText(row[0]),
            .displayName = TextOrEmpty(row[2]),
            .avatarUrl = TextOrEmpty(row[3]),
            .value = Storage::AsInteger(row[1])};
}

// Up to `count` stored rows next to (value, id) on one side, the nearest first: ties of the value by id, then the
// values beyond it; on the worse side the row of (value, id) itself leads when `itself`. Each is a range of the board's
// index, and only the rows it gives meet their accounts.
std::vector<EventBoards::Row> Beside(Storage::Transaction& transaction, const std::string& name, std::int64_t run,
                                     std::int64_t value, const std::string& id, std::int64_t count, bool better,
                                     bool itself = false) {
    constexpr const char* Columns =
        "SELECT v.account, v.value, a.display_name, a.avatar_url FROM lb_values v LEFT JOIN pf_accounts a ON a.id = "
        "v.account WHERE v.name = ? AND v.run = ? AND ";
    std::vector<EventBoards::Row> rows;
    for (const auto& row :
         transaction.Query(fmt::format("{} v.value = ? AND v.account {} ? ORDER BY v.account {} LIMIT ?", Columns,
                                       better ? "<" : (itself ? ">=" : ">"), better ? "DESC" : "ASC"),
                           {name, run, value, id, count}))
        rows.push_back(RowOf(row));
    if (static_cast<std::int64_t>(rows.size()) < count)
        for (const auto& row :
             transaction.Query(fmt::format("{} v.value {} ? ORDER BY v.value {}, v.account {} LIMIT ?", Columns,
                                           better ? ">" : "<", better ? "ASC" : "DESC", better ? "DESC" : "ASC"),
                               {name, run, value, count - static_cast<std::int64_t>(rows.size())}))
            rows.push_back(RowOf(row));
    return rows;
}

bool Before(const EventBoards::Row& a, const EventBoards::Row& b) {
    return a.value != b.value ? a.value > b.value : a.id < b.id;
}

}  // namespace

void EventBoards::CreateTables(Storage::Transaction& transaction) {
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS lb_values (name TEXT NOT NULL, run BIGINT NOT NULL, account TEXT NOT NULL, "
        "value BIGINT NOT NULL, updated BIGINT NOT NULL, PRIMARY KEY (name, run, account))");
    transaction.Execute("CREATE INDEX IF NOT EXISTS lb_values_account ON lb_values (account, name, run)");
    // The board's order, which pages and ties are read along.
    transaction.Execute("CREATE INDEX IF NOT EXISTS lb_values_order ON lb_values (name, run, value DESC, account)");
    const bool countsAreNew = !transaction.HasColumn("lb_counts", "players");
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS lb_counts (name TEXT NOT NULL, run BIGINT NOT NULL, level BIGINT NOT NULL, "
        "bucket BIGINT NOT NULL, players BIGINT NOT NULL, PRIMARY KEY (name, run, level, bucket))");
    if (countsAreNew) CountAgain(transaction);
}

void EventBoards::CountAgain(Storage::Transaction& transaction) {
    transaction.Execute("DELETE FROM lb_counts WHERE true");
    for (const auto& [level, shift] : {std::pair{1, WideShift}, std::pair{2, NarrowShift}, std::pair{3, 0}})
        transaction.Execute(
            fmt::format("INSERT INTO lb_counts (name, run, level, bucket, players) SELECT name, run, "
                        "{}, (value + {}) >> {}, COUNT(*) FROM lb_values GROUP BY name, run, "
                        "(value + {}) >> {}",
                        level, Lowest, shift, Lowest, shift));
}

std::int64_t EventBoards::Write(Storage::Transaction& transaction, const std::string& name, const std::string& account,
                                std::int64_t value, std::int64_t now, Aggregation aggregation) const {
    const EventRun run = _runs.At(now);
    // A first post makes the row; of two first posts at once, the one that finds the other's row waits for it and
    // goes on as a later post.
    if (transaction.QueryValue(
            "INSERT INTO lb_values (name, run, account, value, updated) VALUES (?, ?, ?, ?, ?) ON CONFLICT (name, "
            "run, account) DO NOTHING RETURNING value",
            {name, run.id, account, value, now})) {
        Bump(transaction, name, run.id, value, 1);
        return value;
    }
    // The row is locked as its value is read, so that the value written next is met with the one that stands.
    const std::int64_t stored = Storage::AsInteger(
        transaction
            .QueryValue("UPDATE lb_values SET value = value WHERE name = ? AND run = ? AND account = ? RETURNING value",
                        {name, run.id, account})
            .value());
    const std::int64_t stands = Combined(aggregation, stored, value);
    transaction.Execute("UPDATE lb_values SET value = ?, updated = ? WHERE name = ? AND run = ? AND account = ?",
                        {stands, now, name, run.id, account});
    if (stands != stored) {
        Bump(transaction, name, run.id, stored, -1);
        Bump(transaction, name, run.id, stands, 1);
    }
    return stands;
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

std::vector<Rivals::Entry> EventBoards::RivalsOn(const std::string& name, const EventRun& run, std::int64_t now) const {
    std::vector<Rivals::Entry> rivals = _rivals.On(name, run, now);
    std::ranges::sort(rivals, [](const Rivals::Entry& a, const Rivals::Entry& b) {
        return a.value != b.value ? a.value > b.value : a.id < b.id;
    });
    return rivals;
}

EventBoards::Page EventBoards::Read(Storage::Transaction& transaction, const std::string& name, const EventRun& run,
                                    std::int64_t now, std::int64_t start, std::int64_t count) const {
    const std::vector<Rivals::Entry> rivals = RivalsOn(name, run, now);
    const auto rivalCount = static_cast<std::int64_t>(rivals.size());
    const std::int64_t players = StoredPlayers(transaction, name, run.id);
    Page page{.first = start, .size = players + rivalCount};
    // Of the first `start` places, rivals hold at most all of theirs: the stored rows from that far before on, and
    // enough of them to fill the page whatever the rivals take, hold the page.
    const std::int64_t skipped = std::max<std::int64_t>(0, start - rivalCount);
    const std::int64_t window = count + rivalCount;
    // The window is read along the index alone, and only the stored rows that the page shows meet their accounts:
    // a look-up of an account costs more than the index's row itself, and the rivals' share of the window mostly
    // stays off the page.
    std::vector<Row> stored;
    for (const auto& row : transaction.Query("SELECT account, value FROM lb_values WHERE name = ? AND run = ? ORDER BY "
                                             "value DESC, account LIMIT ? OFFSET ?",
                                             {name, run.id, window, skipped}))
        stored.push_back(Row{
            .id = Storage::AsText(row[0]), .displayName = {}, .avatarUrl = {}, .value = Storage::AsInteger(row[1])});
    const bool storedToTheEnd = static_cast<std::int64_t>(stored.size()) < window;
    // The rivals before the first stored row read stand before it; where no stored row was skipped, they head the
    // board.
    std::size_t rival = 0;
    std::int64_t position = skipped;
    const auto rivalRow = [&](std::size_t at) {
        return Row{
            .id = rivals[at].id, .displayName = rivals[at].displayName, .avatarUrl = {}, .value = rivals[at].value};
    };
    if (skipped > 0) {
        while (rival < rivals.size() && (stored.empty() || Before(rivalRow(rival), stored.front()))) ++rival;
        position += static_cast<std::int64_t>(rival);
    }
    // The page's stored rows follow each other in the index: where they are on the page, and the first of them.
    std::vector<std::size_t> storedOnPage;
    std::size_t firstStored = 0;
    std::size_t next = 0;
    while (position < start + count) {
        const bool haveStored = next < stored.size();
        const bool haveRival = rival < rivals.size();
        if (!haveStored && (!storedToTheEnd || !haveRival)) break;
        const bool fromStored = haveStored && (!haveRival || Before(stored[next], rivalRow(rival)));
        const std::size_t at = fromStored ? next++ : 0;
        Row row = fromStored ? stored[at] : rivalRow(rival++);
        if (position++ < start) continue;
        if (fromStored) {
            if (storedOnPage.empty()) firstStored = at;
            storedOnPage.push_back(page.rows.size());
        }
        page.rows.push_back(std::move(row));
    }
    if (storedOnPage.empty()) return page;
    // Read from the page's first stored row on, within the same transaction; should a writer's commit come between
    // the two reads (a writing transaction of PostgreSQL sees each commit as it lands), a row that moved is looked
    // up on its own.
    const std::vector<Row> named = Beside(transaction, name, run.id, stored[firstStored].value, stored[firstStored].id,
                                          static_cast<std::int64_t>(storedOnPage.size()), false, true);
    for (std::size_t k = 0; k < storedOnPage.size(); ++k) {
        Row& row = page.rows[storedOnPage[k]];
        if (k < named.size() && named[k].id == row.id) {
            row.displayName = named[k].displayName;
            row.avatarUrl = named[k].avatarUrl;
        } else if (const auto account =
                       transaction.Query("SELECT display_name, avatar_url FROM pf_accounts WHERE id = ?", {row.id});
                   !account.empty()) {
            row.displayName = TextOrEmpty(account.front()[0]);
            row.avatarUrl = TextOrEmpty(account.front()[1]);
        }
    }
    return page;
}

std::int64_t EventBoards::Standing(Storage::Transaction& transaction, const std::string& name, const EventRun& run,
                                   std::int64_t now, const std::string& player) const {
    const std::vector<Rivals::Entry> rivals = RivalsOn(name, run, now);
    std::optional<std::int64_t> value;
    if (const auto own = transaction.QueryValue(
            "SELECT value FROM lb_values WHERE name = ? AND run = ? AND account = ?", {name, run.id, player}))
        value = Storage::AsInteger(*own);
    else if (const auto rival = std::ranges::find(rivals, player, &Rivals::Entry::id); rival != rivals.end())
        value = rival->value;
    const std::int64_t players = StoredPlayers(transaction, name, run.id);
    if (!value) return players + static_cast<std::int64_t>(rivals.size());
    const std::int64_t key = *value + Lowest;
    const std::int64_t wide = key >> WideShift, narrow = key >> NarrowShift;
    // Those above in wider bands, then in the narrower ones within the player's band, then those of the same value
    // whose id comes first.
    const std::int64_t above = Storage::AsInteger(
        transaction
            .QueryValue(
                "SELECT COALESCE((SELECT SUM(players) FROM lb_counts WHERE name = ? AND run = ? AND level = 1 AND "
                "bucket > ?), 0) + COALESCE((SELECT SUM(players) FROM lb_counts WHERE name = ? AND run = ? AND level "
                "= 2 AND bucket > ? AND bucket < ?), 0) + COALESCE((SELECT SUM(players) FROM lb_counts WHERE name = ? "
                "AND run = ? AND level = 3 AND bucket > ? AND bucket < ?), 0) + (SELECT COUNT(*) FROM lb_values WHERE "
                "name = ? AND run = ? AND value = ? AND account < ?)",
                {name, run.id, wide, name, run.id, narrow, (wide + 1) << (WideShift - NarrowShift), name, run.id, key,
                 (narrow + 1) << NarrowShift, name, run.id, *value, player})
            .value());
    const Row me{.id = player, .displayName = {}, .avatarUrl = {}, .value = *value};
    const auto rivalsAbove = std::ranges::count_if(rivals, [&](const Rivals::Entry& rival) {
        return rival.id != player &&
               Before(Row{.id = rival.id, .displayName = {}, .avatarUrl = {}, .value = rival.value}, me);
    });
    return above + rivalsAbove;
}

EventBoards::Page EventBoards::Around(Storage::Transaction& transaction, const std::string& name, const EventRun& run,
                                      std::int64_t now, const std::string& player, std::int64_t count) const {
    const std::vector<Rivals::Entry> rivals = RivalsOn(name, run, now);
    const std::int64_t size = StoredPlayers(transaction, name, run.id) + static_cast<std::int64_t>(rivals.size());
    const std::int64_t at = Standing(transaction, name, run, now, player);
    if (at >= size || count <= 0) return Read(transaction, name, run, now, 0, count);
    const std::int64_t start =
        std::clamp<std::int64_t>(at - (count - 1) / 2, 0, std::max<std::int64_t>(0, size - count));

    // The player's own row, then the rows on either side of it as far as the page reaches, stored and rivals merged.
    const auto rivalRow = [](const Rivals::Entry& rival) {
        return Row{.id = rival.id, .displayName = rival.displayName, .avatarUrl = {}, .value = rival.value};
    };
    Row me;
    if (const auto stored = transaction.Query(
            "SELECT v.account, v.value, a.display_name, a.avatar_url FROM lb_values v LEFT JOIN pf_accounts a ON a.id "
            "= v.account WHERE v.name = ? AND v.run = ? AND v.account = ?",
            {name, run.id, player});
        !stored.empty())
        me = RowOf(stored.front());
    else
        me = rivalRow(*std::ranges::find(rivals, player, &Rivals::Entry::id));
    std::vector<Row> above, below;
    for (const Rivals::Entry& rival : rivals) {
        if (rival.id == player) continue;
        Row row = rivalRow(rival);
        (Before(row, me) ? above : below).push_back(std::move(row));
    }
    // Nearest first on both sides.
    std::ranges::reverse(above);
    const auto side = [&](std::vector<Row> storedSide, std::vector<Row>& rivalSide, std::int64_t wanted, bool better) {
        const bool whole = static_cast<std::int64_t>(storedSide.size()) < count;
        std::vector<Row> taken;
        std::size_t s = 0, r = 0;
        while (static_cast<std::int64_t>(taken.size()) < wanted) {
            const bool haveStored = s < storedSide.size(), haveRival = r < rivalSide.size();
            if (!haveStored && (!whole || !haveRival)) break;
            const bool storedNearer =
                haveStored &&
                (!haveRival || (better ? Before(rivalSide[r], storedSide[s]) : Before(storedSide[s], rivalSide[r])));
            taken.push_back(storedNearer ? std::move(storedSide[s++]) : std::move(rivalSide[r++]));
        }
        return taken;
    };
    std::vector<Row> before =
        side(Beside(transaction, name, run.id, me.value, me.id, count, true), above, at - start, true);
    std::vector<Row> after =
        side(Beside(transaction, name, run.id, me.value, me.id, count, false), below, start + count - at - 1, false);
    Page page{.first = at - static_cast<std::int64_t>(before.size()), .size = size};
    std::ranges::reverse(before);
    page.rows = std::move(before);
    page.rows.push_back(std::move(me));
    for (Row& row : after) page.rows.push_back(std::move(row));
    return page;
}
